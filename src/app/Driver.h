#pragma once
// Plays the game headless as a player would: the pointer goes to a point where the real
// hit test reaches the clip at a path, and the clock moves on. The input script and the
// test harness both drive the game through this.
//
// Input reaches the runtime at once, between ticks, as a window's events do; the clock
// moves only when asked (ticks, milliseconds, until).
#include <functional>
#include <string>

#include "app/App.h"
#include "app/NodePath.h"
#include "platform/headless/HeadlessLoop.h"

namespace app {

class Driver {
public:
    Driver(App& app, plat::HeadlessLoop& loop) : app_(app), loop_(loop) {}

    App& app() { return app_; }
    plat::HeadlessLoop& loop() { return loop_; }

    Resolved find(const std::string& path) const;

    // Each returns an error message (empty when done): a bad path, or why the clip
    // cannot be reached by the pointer (what covers it). press and click first let the
    // clock run while the clip takes no press yet because a tap has only just opened it
    // (rt::Runtime::kSettleMs), as a player looks before tapping.
    std::string move(const std::string& path);
    std::string press(const std::string& path);
    std::string release(const std::string& path);
    std::string click(const std::string& path);

    // At stage coordinates / where the pointer is.
    void moveTo(double x, double y);
    void down();
    void up();
    // Returns true when the game cancelled the key's default action.
    bool key(rt::Key k);

    // Checks pred, then ticks and checks again until it holds or maxMs of game time have
    // passed (or the game asked to exit). True when it held.
    bool until(const std::function<bool()>& pred, double maxMs);

private:
    std::string pointAt(const std::string& path, rt::Point& at);
    std::string pointToPress(const std::string& path, rt::Point& at);

    App& app_;
    plat::HeadlessLoop& loop_;
};

}  // namespace app
