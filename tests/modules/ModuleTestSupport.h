/*
 * Tests fill a map from path to text and hand it over as an asset reader, while the factory turns
 * drawing text into bare rectangles that know their bounds and source. Two counters, reads for
 * each path and drawings asked for, show how often something was loaded or built. boxSvg writes
 * text in the form that the factory parses, so the two must keep agreeing on the viewBox.
 */
#pragma once
// An in-memory asset folder and a drawing factory that only reads the viewBox, so module
// descriptions can be tested without files or librsvg.
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/Assets.h"
#include "runtime/Graphic.h"

namespace modtest {

class MemoryAssets : public rt::AssetReader {
public:
    std::map<std::string, std::string> files;

    std::optional<std::string> read(const std::string& path) const override {
        // Counted before the lookup, so a read of a missing path counts too.
        ++reads[path];
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool exists(const std::string& path) const override { return files.count(path) != 0; }
    std::optional<uint64_t> size(const std::string& path) const override {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second.size();
    }
    // Gives direct children, folders included: with "a/b.svg" and "a/c/d.svg", list("a") gives
    // "b.svg" and "c". The set sorts the names and drops repeats of a folder holding several
    // files.
    std::vector<std::string> list(const std::string& dir) const override {
        std::set<std::string> names;
        const std::string prefix = dir + "/";
        for (auto& [path, text] : files) {
            if (path.rfind(prefix, 0) != 0) continue;
            std::string rest = path.substr(prefix.size());
            names.insert(rest.substr(0, rest.find('/')));
        }
        return {names.begin(), names.end()};
    }
    mutable std::map<std::string, int> reads;
};

class BoundsGraphic : public rt::GraphicAsset {
public:
    explicit BoundsGraphic(rt::Rect r) : r_(r) {}
    rt::Rect bounds() const override { return r_; }

private:
    rt::Rect r_;
};

// Accepts any text holding "<svg" with a viewBox of four numbers.
class ViewBoxFactory : public rt::GraphicFactory {
public:
    rt::GraphicAssetPtr fromSvg(const std::string& svg, const std::string& source,
                                std::string& error) override {
        ++made;
        size_t at = svg.find("<svg");
        size_t vb = svg.find("viewBox=", at == std::string::npos ? 0 : at);
        rt::Rect r;
        // The 9 steps over "viewBox=" and its opening quote, single or double. The numbers must be
        // parted by white space: "0,0,10,10" yields one number and is refused.
        if (at == std::string::npos || vb == std::string::npos ||
            std::sscanf(svg.c_str() + vb + 9, "%lf %lf %lf %lf", &r.x, &r.y, &r.width, &r.height) != 4) {
            error = "not an SVG drawing with a viewBox";
            return nullptr;
        }
        auto g = std::make_shared<BoundsGraphic>(r);
        g->setSource(source);
        return g;
    }
    int made = 0;
};

// A test name made from a case's description ("two labels" -> "two_labels").
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string n;
        // GoogleTest takes only letters, digits and underscores in these names, and they must
        // differ within a suite.
        for (const char* p = info.param.what; *p; ++p)
            n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    }
};

inline std::string boxSvg(double x, double y, double w, double h) {
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "<svg xmlns='http://www.w3.org/2000/svg' viewBox='%g %g %g %g'/>", x, y, w, h);
    return buf;
}

}  // namespace modtest
