#pragma once
// What the play benchmarks share: reading a committed input script, the frame goal, and which
// ticks of a play are start-up or a module's first load (paid once per run, so left out of
// the frame figures).
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/Driver.h"
#include "app/Script.h"
#include "platform/headless/HeadlessLoop.h"
#include "runtime/Clip.h"

namespace benchplay {

// Frames longer than this after start-up miss the goal.
constexpr double kFrameGoalUs = 4000;

// A script under the source folder; false with a message when it cannot be read or parsed.
inline bool readScript(const std::string& file, app::Script& script, std::string& error) {
    std::ifstream in(std::string(VESSA_ASSETS_DIR "/../") + file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    app::ScriptError se;
    if (!app::parseScript(text.str(), file, script, se)) {
        error = se.str();
        return false;
    }
    return true;
}

// A headless game with the built-in assets, drawing every frame as a window would, and the
// driver a script plays it through.
struct HeadlessGame {
    app::App game;
    plat::HeadlessLoop loop;
    app::Driver driver;
    HeadlessGame() : game(options(), 1), loop(game.runtime()), driver(game, loop) { loop.setRenderEveryTick(true); }
    static app::Options options() {
        app::Options o;
        o.mode = app::Mode::Headless;
        o.assets = VESSA_ASSETS_DIR;
        return o;
    }
};

// Asked once a tick: start-up runs until the main menu has been drawn once (the shell, its
// modules, the title and the menu's first frame); a tick that read a module description for
// the first time is a load.
class StartUpOrLoad {
public:
    bool operator()(app::App& game, app::Driver& driver) {
        const size_t now = game.runtime().moduleCache().size();
        const bool load = startingUp_ || now != modules_;
        modules_ = now;
        if (startingUp_) {
            auto menu = std::dynamic_pointer_cast<rt::Clip>(driver.find("main").node);
            startingUp_ = !menu || menu->currentFrame() < 2;
        }
        return load;
    }

private:
    size_t modules_ = 0;
    bool startingUp_ = true;
};

}  // namespace benchplay
