#include "app/App.h"

#include <iostream>

#include "platform/render/SvgGraphic.h"
#include "runtime/Assets.h"
#include "runtime/Lookup.h"
#include "runtime/Trace.h"
#include "runtime/services/Url.h"

namespace app {

App::App(const Options& options, uint64_t defaultSeed) : options_(options) {
    wasStrict_ = rt::strict();
    rt::setStrict(options_.strict);
    if (options_.trace) {
        tracing_ = true;
        rt::setTraceSink([](const std::string& line) { std::cerr << "trace: " << line << '\n'; });
    }
    runtime_ = std::make_unique<rt::Runtime>(std::make_shared<rt::FolderAssets>(options_.assets),
                                             std::make_shared<plat::SvgFactory>());
    runtime_->random().seed(options_.seed.value_or(defaultSeed));
    attachServices(*this);
}

App::~App() {
    flush();
    // The display tree goes before the globals it was made under are put back.
    services_ = {};
    attached_ = {};
    runtime_.reset();
    if (tracing_) rt::setTraceSink(nullptr);
    rt::setStrict(wasStrict_);
    rt::setPromoBase("");  // a headless run pointed it at loopback for its own life only
}

rt::ModuleLoaderPtr App::loadModule(const std::string& name) {
    // A module that cannot be loaded is a content fault of the loader's own (it stops a
    // strict run), so nothing more is reported here.
    auto loader = rt::make<rt::ModuleLoader>();
    runtime_->stage()->addChild(loader);
    loader->load(name);
    return loader;
}

bool App::pressKey(rt::Key key) {
    if (key == rt::Key::Back && attached_.lifecycle) return attached_.lifecycle->backKey();
    bool cancelled = runtime_->keyDown(key);
    if (key == rt::Key::Back && !cancelled) runtime_->requestExit();
    return cancelled;
}

void App::setActive(bool active) {
    if (auto& l = attached_.lifecycle) {
        if (active) l->notifyActivate();
        else l->notifyDeactivate();
        return;
    }
    runtime_->stage()->dispatchEvent(active ? rt::ev::ACTIVATE : rt::ev::DEACTIVATE);
}

void App::flush() {
    if (attached_.store) attached_.store->flush();
}

void App::start() {
    if (!options_.module.empty()) {
        loadModule(options_.module);
        return;
    }
    if (const auto* shell = rt::ClassRegistry::find("Main")) {
        runtime_->stage()->addChild((*shell)());
        return;
    }
    loadModule("Demo");
}

}  // namespace app
