#pragma once
// Runs the game headless for tests: the real assets (or a given folder), real drawings,
// strict lookups and a fixed seed. Clips are named by the same paths as in input scripts
// ("main/btn_playGame"), and pointer actions go through the real hit testing: a clip that
// is covered, hidden or deaf to the pointer fails the test, naming what is in the way.
#include <functional>
#include <memory>
#include <source_location>
#include <string>

#include "app/App.h"
#include "app/Driver.h"
#include "platform/headless/HeadlessLoop.h"

#ifndef VESSA_ASSETS_DIR
#define VESSA_ASSETS_DIR "assets"
#endif

namespace harness {

using Where = std::source_location;

class GameHarness {
public:
    explicit GameHarness(uint64_t seed = 1, const std::string& assetsDir = VESSA_ASSETS_DIR);
    ~GameHarness();

    app::App& app() { return *app_; }
    rt::Runtime& runtime() { return app_->runtime(); }
    rt::Stage& stage() { return *app_->stage(); }
    app::Driver& driver() { return *driver_; }

    // What the player gets (the shell, else the demo module).
    void start(Where w = Where::current());
    // Loads a module on top of the stage and runs the clock until it has arrived.
    rt::ModuleLoaderPtr loadModule(const std::string& name, double maxMs = 5000, Where w = Where::current());

    // The node at a path, or null.
    rt::DisplayPtr find(const std::string& path) const;
    // Fail the test when the path finds no clip / no text field.
    rt::ClipPtr clip(const std::string& path, Where w = Where::current());
    std::string text(const std::string& path, Where w = Where::current());

    // False (and a failed test) when the clip cannot be reached by the pointer.
    bool move(const std::string& path, Where w = Where::current());
    bool press(const std::string& path, Where w = Where::current());
    bool release(const std::string& path, Where w = Where::current());
    bool click(const std::string& path, Where w = Where::current());
    // Back key and friends, as the device sends them.
    bool key(rt::Key k) { return app_->pressKey(k); }
    // Tilt readings, as the sensor gives them.
    void tilt(double x, double y) {
        if (auto t = app_->services().tilt) t->setTilt(x, y);
    }

    void ticks(int n, Where w = Where::current());
    void advanceMs(double ms, Where w = Where::current());
    // Runs the clock until pred holds; fails the test after maxMs of game time.
    bool until(const std::function<bool()>& pred, double maxMs = 10000, Where w = Where::current());

    bool screenshot(const std::string& file, Where w = Where::current());

private:
    template <class F>
    bool guarded(F&& f, Where w);

    std::unique_ptr<app::App> app_;
    std::unique_ptr<plat::HeadlessLoop> loop_;
    std::unique_ptr<app::Driver> driver_;
    bool faulted_ = false;  // the last guarded call stopped on a content fault
};

}  // namespace harness
