#include "app/Run.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "app/Driver.h"
#include "app/ScriptRunner.h"
#include "platform/headless/HeadlessLoop.h"
#include "platform/sdl/SdlLoop.h"
#include "runtime/Lookup.h"

namespace app {

namespace {

// Reads at most limit bytes; false when the file cannot be read or is larger.
bool readBounded(const std::string& path, size_t limit, std::string& text, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot read " + path + (std::filesystem::is_directory(path, ec) ? ": a folder" : "");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string buf(limit + 1, '\0');
    in.read(buf.data(), std::streamsize(buf.size()));
    size_t got = size_t(in.gcount());
    if (got > limit) {
        error = path + " is larger than " + std::to_string(limit) + " bytes";
        return false;
    }
    buf.resize(got);
    text = std::move(buf);
    return true;
}

}  // namespace

int runHeadless(const Options& o, std::ostream& out, std::ostream& err) {
    Script script;
    if (!o.script.empty()) {
        std::string text, error;
        if (!readBounded(o.script, kMaxScriptBytes, text, error)) {
            err << "vessa: " << error << '\n';
            return 2;
        }
        ScriptError se;
        if (!parseScript(text, o.script, script, se)) {
            err << "vessa: " << se.str() << '\n';
            return 1;
        }
    }

    // Headless runs replay: the seed is fixed unless given.
    App app(o, 1);
    plat::HeadlessLoop loop(app.runtime());
    loop.setRenderEveryTick(o.drawEveryFrame);
    Driver driver(app, loop);
    int status = 0;
    try {
        app.start();
        if (!o.script.empty()) {
            ScriptResult r = runScript(script, driver, out);
            if (r.status != 0) {
                err << "vessa: " << r.message << '\n';
                status = r.status;
            }
        }
        if (status == 0 && o.seconds) {
            loop.advanceMs(*o.seconds * 1000.0);
        } else if (status == 0 && o.script.empty()) {
            // Nothing bounds the run but the game itself.
            while (!app.runtime().exitRequested()) loop.runTicks(60);
        }
    } catch (const rt::ContentFault& f) {
        err << "vessa: content fault: " << f.what() << '\n';
        status = 1;
    }
    if (!o.screenshot.empty()) {
        std::string error;
        if (!loop.screenshot(o.screenshot, error)) {
            err << "vessa: " << error << '\n';
            if (status == 0) status = 1;
        }
    }
    return status;
}

int runWindowed(const Options& o, std::ostream& err) {
    // A window is played, not replayed: a new seed each time unless one is given.
    auto clockSeed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    App app(o, clockSeed);
    plat::WindowOptions w;
    w.fullscreen = o.fullscreen;
    w.seconds = o.seconds;
    w.keyDown = [&app](rt::Key k) { app.pressKey(k); };
    w.focus = [&app](bool active) { app.setActive(active); };
    if (auto tilt = app.attached().tilt) {
        w.arrow = [tilt](rt::Key k, bool down) { tilt->onKey(k, down); };
        w.frame = [tilt] { tilt->poll(); };
    }
    plat::WindowResult r;
    try {
        app.start();
        r = plat::runWindow(app.runtime(), w);
    } catch (const rt::ContentFault& f) {
        r = {1, std::string("vessa: content fault: ") + f.what()};
    }
    app.flush();
    if (!r.message.empty()) err << r.message << '\n';
    return r.status;
}

int runMain(const std::vector<std::string>& args, const std::string& defaultAssets, std::ostream& out,
            std::ostream& err) {
    ParseResult p = parseOptions(args, defaultAssets, std::getenv("VESSA_ASSETS"));
    if (!p.ok()) {
        err << "vessa: " << p.error << "\nTry 'vessa --help'.\n";
        return 2;
    }
    const Options& o = p.options;
    switch (o.mode) {
        case Mode::Help: out << helpText(); return 0;
        case Mode::Check: return runCheck(o, out, err);
        case Mode::Storyboard: return runStoryboard(o, out, err);
        case Mode::Headless: return runHeadless(o, out, err);
        case Mode::Window: return runWindowed(o, err);
    }
    return 2;
}

}  // namespace app
