#include <memory>

#include "app/App.h"
#include "app/Run.h"
#include "platform/render/Storyboard.h"
#include "platform/render/SvgGraphic.h"
#include "runtime/Assets.h"
#include "runtime/ContentCheck.h"

namespace app {

int runCheck(const Options& o, std::ostream& out, std::ostream& err) {
    rt::FolderAssets assets(o.assets);
    plat::SvgFactory graphics;
    auto errors = rt::checkAllModules(assets, graphics);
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
