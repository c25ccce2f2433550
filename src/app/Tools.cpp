#include <chrono>
#include <memory>
#include <set>

#include "app/App.h"
#include "app/Run.h"
#include "platform/render/Storyboard.h"
#include "platform/render/SvgGraphic.h"
#include "runtime/Assets.h"
#include "runtime/ContentCheck.h"
#include "runtime/Symbol.h"

namespace app {

namespace {

// A drawing is rasterised on the game thread the first time it is shown at a scale; past this
// the game visibly stalls. (Under it, a first showing can still cost a frame or a few.)
constexpr double kDrawingBudgetMs = 100;

// Rasterises every drawing of the modules once, at the stage's scale, and reports each one
// that takes longer than the budget.
void timeDrawings(const std::vector<std::shared_ptr<const rt::ModuleDef>>& defs, std::vector<rt::ContentError>& errors) {
    std::set<const rt::GraphicAsset*> seen;
    for (const auto& def : defs) {
        for (const auto& [name, sym] : def->symbols) {
            for (const auto& layer : sym->layers) {
                for (const auto& span : layer.spans) {
                    auto* svg = dynamic_cast<const plat::SvgGraphic*>(span.graphic.get());
                    if (!svg || !seen.insert(svg).second) continue;
                    auto start = std::chrono::steady_clock::now();
                    svg->raster(1.0);
                    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                    if (ms > kDrawingBudgetMs)
                        errors.push_back({svg->source(), 0,
                                          "drawing takes " + std::to_string(int(ms)) + " ms to rasterise (budget " +
                                              std::to_string(int(kDrawingBudgetMs)) + " ms)"});
                }
            }
        }
    }
}

}  // namespace

int runCheck(const Options& o, std::ostream& out, std::ostream& err) {
    rt::FolderAssets assets(o.assets);
    plat::SvgFactory graphics;
    std::vector<std::shared_ptr<const rt::ModuleDef>> defs;
    auto errors = rt::checkAllModules(assets, graphics, &defs);
    timeDrawings(defs, errors);
    for (const auto& e : errors) out << e.str() << '\n';
    if (!errors.empty()) {
        err << "content check: " << errors.size() << (errors.size() == 1 ? " problem\n" : " problems\n");
        return 1;
    }
    size_t modules = 0;
    for (const auto& name : assets.list("modules"))
        if (assets.exists("modules/" + name + "/module.yaml")) ++modules;
    out << "content check: " << modules << (modules == 1 ? " module" : " modules") << ", no problems\n";
    return 0;
}

int runStoryboard(const Options& o, std::ostream& out, std::ostream& err) {
    // Drawing a storyboard builds clips, which needs a live runtime.
    Options quiet = o;
    App app(quiet, 1);
    std::vector<rt::ContentError> errors;
    auto def = rt::parseModule(o.storyboardModule, app.runtime().assets(), app.runtime().graphics(), errors);
    for (const auto& e : errors) err << e.str() << '\n';
    if (!def || !errors.empty()) {
        err << "vessa: module " << o.storyboardModule << " has problems; no storyboard\n";
        return 1;
    }
    std::string error;
    if (!plat::writeStoryboard(*def, o.storyboardSymbol, o.out, error)) {
        err << "vessa: " << error << '\n';
        return 1;
    }
    out << "storyboard: " << o.out << '\n';
    return 0;
}

}  // namespace app
