#include "game/Main.h"

#include "game/reusables/VarClass.h"
#include "runtime/Runtime.h"
#include "runtime/Trace.h"
#include "runtime/services/Lifecycle.h"

namespace {
std::shared_ptr<rt::Lifecycle> lifecycle() { return rt::Runtime::get().service<rt::Lifecycle>(); }
}  // namespace

Main::Main() {
    if (stage()) init();
    else on(rt::ev::ADDED_TO_STAGE, this, &Main::addedToStage);

    auto& runtime = rt::Runtime::get();
    auto& settings = runtime.settings();
    // A phone held in landscape, the 800 x 480 stage stretched to the whole screen.
    settings.landscape = true;
    settings.fullScreen = true;
    settings.exactFit = true;
    if (auto life = lifecycle()) {
        life->on(rt::ev::DEACTIVATE, this, &Main::onDeactivate);
        life->on(rt::ev::ACTIVATE, this, &Main::onActivate);
    }
    _main = rt::make<rt::Clip>();
    settings.keepAwake = true;
    if (auto life = lifecycle()) life->setKeepAwake(true);
    runtime.stage()->on(rt::ev::KEY_DOWN, this, &Main::handleKeys);
}

void Main::addedToStage(rt::Event&) {
    off(rt::ev::ADDED_TO_STAGE, this, &Main::addedToStage);
    init();
}

void Main::init() {
    if (initDone_) return;
    initDone_ = true;
    // The shell is put on the stage after it is built, so the holder exists by now and
    // main arrives inside it (without it, main would go onto the shell: the same picture).
    loadObject("main", _main);
    loaderFer = rt::make<rt::ModuleLoader>();
    loaderFer->load("fer_iesire");
    std::string id = rt::Lifecycle::appId();
    rt::trace(id + "    == appID");
    reusables::VarClass::_appID = id;
}

void Main::loadObject(const std::string& path, const rt::ClipPtr& holder) {
    auto loader = rt::make<rt::ModuleLoader>();
    loaders_.push_back(loader);
    holders_[loader.get()] = holder;
    loader->on(rt::ev::COMPLETE, this, &Main::contentArrived);
    loader->load(path);
}

void Main::contentArrived(rt::Event& e) {
    auto* loader = dynamic_cast<rt::ModuleLoader*>(e.currentTarget);
    if (!loader) return;
    loader->off(rt::ev::COMPLETE, this, &Main::contentArrived);
    rt::ClipPtr holder = holders_[loader];
    holders_.erase(loader);
    rt::DisplayPtr shown = loader->content();
    if (holder) {
        holder->addChild(shown);
        shown = holder;
    }
    // An exit dialog opened before the module arrived stays on top of it.
    if (_exitBol && loaderFer && loaderFer->parent() == this)
        addChildAt(shown, getChildIndex(loaderFer.get()));
    else
        addChild(shown);
}

void Main::activate() {
    if (auto life = lifecycle()) life->setGlobalVolume(1);
}

void Main::deactivate() {
    if (auto life = lifecycle()) {
        life->setKeepAwake(true);
        life->setGlobalVolume(0);
    }
}

void Main::handleKeys(rt::Event& e) {
    if (e.key != rt::Key::Back) return;
    e.preventDefault();  // the back key would close the application
    if (_exitBol) return;
    _exitBol = true;
    deactivate();
    addChild(loaderFer);
    loaderFer->on("DA", this, &Main::exitApp);
    loaderFer->on("NU", this, &Main::closeFer);
}

void Main::exitApp(rt::Event&) {
    if (auto life = lifecycle()) life->exit();
    else rt::Runtime::get().requestExit();
}

void Main::closeFer(rt::Event&) {
    removeChild(loaderFer.get());
    _exitBol = false;
    activate();
}

RT_REGISTER_CLASS(Main, "Main");
