/*
 * Lets a test run a Runtime on content made in memory instead of authored files. ModuleBuilder
 * fills one shared ModuleDef: symbol() adds a timeline, span() puts an entry on one of its layers,
 * and def() hands the result out to instantiate or to place in the module cache. RuntimeFixture
 * supplies the runtime the content plays in.
 */
#pragma once
// Small builders for runtime tests: rectangles as drawings and symbols made in code.
#include <memory>
#include <string>

#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Runtime.h"

namespace rtt {

class BoxGraphic : public rt::GraphicAsset {
public:
    explicit BoxGraphic(rt::Rect r) : r_(r) {}
    rt::Rect bounds() const override { return r_; }

private:
    rt::Rect r_;
};

class BoxFactory : public rt::GraphicFactory {
public:
    rt::GraphicAssetPtr fromSvg(const std::string&, const std::string& source, std::string&) override {
        auto g = std::make_shared<BoxGraphic>(rt::Rect{0, 0, 10, 10});
        g->setSource(source);
        return g;
    }
};

inline rt::GraphicAssetPtr box(double x, double y, double w, double h) {
    return std::make_shared<BoxGraphic>(rt::Rect{x, y, w, h});
}

// A runtime with an empty asset folder, rectangles for drawings and strict lookups.
struct RuntimeFixture {
    RuntimeFixture()
        : runtime(std::make_shared<rt::FolderAssets>("/nonexistent"), std::make_shared<BoxFactory>()) {
        rt::setStrict(true);
    }
    // Strictness is set by a free function, not on the runtime, so it would outlive the fixture.
    // It goes to false whatever it was before.
    ~RuntimeFixture() { rt::setStrict(false); }
    rt::Runtime runtime;
};

// Builds a module definition in code.
class ModuleBuilder {
public:
    explicit ModuleBuilder(std::string name = "T") : def_(std::make_shared<rt::ModuleDef>()) {
        def_->name = std::move(name);
    }
    rt::Symbol& symbol(const std::string& name, int frames) {
        auto s = std::make_shared<rt::Symbol>();
        s->name = name;
        s->frames = frames;
        def_->symbols[name] = s;
        return const_cast<rt::Symbol&>(*s);
    }
    // Missing layers are added up to the index asked for. The reference points into the layer's
    // vector, so finish with it before adding another span to the same layer.
    static rt::Span& span(rt::Symbol& s, int layer, int first, int last) {
        while (static_cast<int>(s.layers.size()) <= layer) s.layers.emplace_back();
        rt::Span sp;
        sp.id = nextId_++;
        sp.first = first;
        sp.last = last;
        sp.keys.push_back(rt::Keyframe{first});
        s.layers[layer].spans.push_back(sp);
        return s.layers[layer].spans.back();
    }
    std::shared_ptr<rt::ModuleDef> def() const { return def_; }

private:
    std::shared_ptr<rt::ModuleDef> def_;
    static inline int nextId_ = 1;
};

}  // namespace rtt
