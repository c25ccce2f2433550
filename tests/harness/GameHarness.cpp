#include "harness/GameHarness.h"

#include <gtest/gtest.h>

#include "runtime/Lookup.h"

namespace harness {

namespace {

app::Options harnessOptions(const std::string& assetsDir) {
    app::Options o;
    o.mode = app::Mode::Headless;
    o.strict = true;
    o.assets = assetsDir;
    return o;
}

// The location comes from a default argument, which is evaluated where the test makes the call, so
// the failure points there and not into the harness.
void fail(Where w, const std::string& message) { ADD_FAILURE_AT(w.file_name(), int(w.line())) << message; }

}  // namespace

// The order matters: the loop needs the app's runtime, and the driver needs both the app and the
// loop.
GameHarness::GameHarness(uint64_t seed, const std::string& assetsDir) {
    app::Options o = harnessOptions(assetsDir);
    o.seed = seed;
    app_ = std::make_unique<app::App>(o, seed);
    loop_ = std::make_unique<plat::HeadlessLoop>(app_->runtime());
    driver_ = std::make_unique<app::Driver>(*app_, *loop_);
}

// Taken down in reverse, so that the driver and the loop are gone before the app they were built
// on.
GameHarness::~GameHarness() {
    driver_.reset();
    loop_.reset();
    app_.reset();
}

// Content faults stop a strict run: they fail the test where the test asked for the work.
template <class F>
bool GameHarness::guarded(F&& f, Where w) {
    // Cleared on each call, so the flag speaks only for the latest one.
    faulted_ = false;
    try {
        return f();
    } catch (const rt::ContentFault& e) {
        faulted_ = true;
        fail(w, std::string("content fault: ") + e.what());
    }
    return false;
}

void GameHarness::start(Where w) {
    guarded([&] {
        app_->start();
        return true;
    }, w);
}

// Returns null when the load itself stops on a content fault, and a loader that has not loaded
// when the time runs out; the test has failed in both cases.
rt::ModuleLoaderPtr GameHarness::loadModule(const std::string& name, double maxMs, Where w) {
    rt::ModuleLoaderPtr loader;
    bool arrived = guarded([&] {
        loader = app_->loadModule(name);
        return driver_->until([&] { return loader->loaded(); }, maxMs);
    }, w);
    if (!arrived && !faulted_) fail(w, "module " + name + " did not arrive");
    return loader;
}

rt::DisplayPtr GameHarness::find(const std::string& path) const { return driver_->find(path).node; }

rt::ClipPtr GameHarness::clip(const std::string& path, Where w) {
    app::Resolved r = driver_->find(path);
    if (auto c = std::dynamic_pointer_cast<rt::Clip>(r.node)) return c;
    // A node of another type and a path that leads nowhere get different messages; the second is
    // the driver's own.
    fail(w, path + ": " + (r ? std::string("not a clip") : r.error));
    return rt::make<rt::Clip>();  // a detached stand-in, so the test goes on to report more
}

std::string GameHarness::text(const std::string& path, Where w) {
    app::Resolved r = driver_->find(path);
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(r.node)) return t->text();
    fail(w, path + ": " + (r ? std::string("not a text field") : r.error));
    return {};
}

// The four pointer actions differ only in the driver method they call. The driver answers with an
// error text, and an empty one means success.
#define HARNESS_POINTER(method)                                      \
    bool GameHarness::method(const std::string& path, Where w) {     \
        return guarded([&] {                                         \
            std::string error = driver_->method(path);               \
            if (!error.empty()) fail(w, error);                      \
            return error.empty();                                    \
        }, w);                                                       \
    }
HARNESS_POINTER(move)
HARNESS_POINTER(press)
HARNESS_POINTER(release)
HARNESS_POINTER(click)
#undef HARNESS_POINTER

void GameHarness::ticks(int n, Where w) {
    // The comparison only gives guarded() the bool it returns; the result is dropped.
    guarded([&] { return loop_->runTicks(n) >= 0; }, w);
}

void GameHarness::advanceMs(double ms, Where w) {
    guarded([&] { return loop_->advanceMs(ms) >= 0; }, w);
}

bool GameHarness::until(const std::function<bool()>& pred, double maxMs, Where w) {
    bool held = guarded([&] { return driver_->until(pred, maxMs); }, w);
    if (!held && !faulted_) fail(w, "condition not met within " + std::to_string(int(maxMs)) + " ms of game time");
    return held;
}

bool GameHarness::screenshot(const std::string& file, Where w) {
    std::string error;
    if (loop_->screenshot(file, error)) return true;
    fail(w, error);
    return false;
}

}  // namespace harness
