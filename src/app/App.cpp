/*
 * Builds one game run from its options and takes it down again. The constructor applies the global
 * strict and trace settings, creates the runtime, seeds it and then attaches the services; start
 * puts the first content on the stage. Keys, activation and reseeding pass through here so that a
 * running recorder notes each one before the game reacts to it. Teardown ends the recording and
 * flushes the store while the runtime still exists.
 */
#include "app/App.h"

#include <iostream>

#include "platform/render/SvgGraphic.h"
#include "runtime/Assets.h"
#include "runtime/Lookup.h"
#include "runtime/Trace.h"
#include "runtime/services/Accelerometer.h"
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
                                             std::make_shared<plat::SvgFactory>(
                                                 options_.strict ? plat::SvgFactory::Parsing::AtLoad
                                                                 : plat::SvgFactory::Parsing::WhenFirstDrawn));
    // An option seed of 0 still counts as given; only an absent one falls back to defaultSeed. The
    // value is kept because a recorder started later is handed it.
    seed_ = options_.seed.value_or(defaultSeed);
    runtime_->random().seed(seed_);
    attachServices(*this);
}

App::~App() {
    if (recorder_) recorder_->finish();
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
    // The stage holds the loader from here on, so start can drop the returned pointer.
    runtime_->stage()->addChild(loader);
    loader->load(name);
    return loader;
}

bool App::startRecording(const std::string& path) {
    auto rec = std::make_unique<Recorder>(*this, path, seed_);
    if (!rec->ok()) return false;
    recorder_ = std::move(rec);
    // The observers keep this raw pointer. It stays valid through teardown because recorder_ is
    // destroyed only after the destructor body has reset the runtime.
    Recorder* r = recorder_.get();
    runtime_->setPointerObserver([r](int what, double x, double y) {
        r->pointer(what == 0 ? RecordedInput::Kind::Move : what == 1 ? RecordedInput::Kind::Down : RecordedInput::Kind::Up,
                   x, y);
    });
    if (attached_.accelerometer) attached_.accelerometer->setObserver([r](double x, double y) { r->tilt(x, y); });
    runtime_->setThreadAnswerObserver([r](const std::string& key) { r->answer(key); });
    return true;
}

bool App::pressKey(rt::Key key) {
    if (recorder_) recorder_->key(key);
    // With a lifecycle attached, its answer is final for the back key: neither keyDown nor
    // requestExit is called here.
    if (key == rt::Key::Back && attached_.lifecycle) return attached_.lifecycle->backKey();
    bool cancelled = runtime_->keyDown(key);
    if (key == rt::Key::Back && !cancelled) runtime_->requestExit();
    return cancelled;
}

void App::reseed(uint64_t n) {
    if (recorder_) recorder_->seed(n);
    runtime_->random().seed(n);
}

void App::setActive(bool active) {
    if (recorder_) recorder_->active(active);
    // An attached lifecycle is told instead of the stage, so this method dispatches no stage event
    // itself in that case.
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
