#pragma once
// The game in a desktop window (SDL2): the stage stretched to the window, the mouse as
// the pointer, Escape as the back key, the arrows as keys, F11 for full screen, and the
// clock at 60 ticks a second of real time.
#include <functional>
#include <optional>
#include <string>

#include "runtime/Runtime.h"

namespace plat {

struct WindowOptions {
    bool fullscreen = false;
    std::optional<double> seconds;  // game time after which the window closes
    // Key presses go here (the application decides the back key's default action);
    // unset: straight to the runtime.
    std::function<void(rt::Key)> keyDown;
    // Every arrow press and release, for the tilt sensor; may be unset.
    std::function<void(rt::Key, bool down)> arrow;
    // Foreground (true) and background (false); unset: activate/deactivate on the stage.
    std::function<void(bool)> focus;
    // Once per loop iteration, before the ticks (sensors are read here); may be unset.
    std::function<void()> frame;
    // Once, right after the first frame with anything drawn on it was shown (or after
    // half a second of game time without one), before the next tick: start-up work the
    // title does not need waits for this. May be unset.
    std::function<void()> afterFirstFrame;
};

struct WindowResult {
    int status = 0;       // 0 closed, 1 content fault, 2 no display
    std::string message;  // what went wrong
};

// True when the process has somewhere to open a window.
bool displayAvailable();

WindowResult runWindow(rt::Runtime& runtime, const WindowOptions& options);

}  // namespace plat
