#include "app/Run.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "app/Driver.h"
#include "app/Recording.h"
#include "app/ScriptRunner.h"
#include "platform/audio/AttachAudio.h"
#include "platform/headless/HeadlessLoop.h"
#include "platform/render/TextCache.h"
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

// Recordings are text, a line an input: a long play stays far below this.
constexpr size_t kMaxRecordingBytes = 64u << 20;

char crashMessage[4096];

void onCrashSignal(int sig) {
    // Only async-signal-safe calls here: the message was made before the crash.
    ssize_t n = ::write(2, crashMessage, std::strlen(crashMessage));
    (void)n;
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void keepRecordingOnCrash(const std::string& path) {
    std::snprintf(crashMessage, sizeof crashMessage,
                  "vessa: crashed; the run's recording is kept in %s (replay: vessa --headless --replay %s)\n",
                  path.c_str(), path.c_str());
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, onCrashSignal);
}

// Fontconfig reads its configuration and font cache on a thread of Pango's own, which the
// first text drawn waits for. Started here, that overlaps the shell's loading (and a
// window's set-up) instead of holding up the title.
void startFontSetUp() { plat::prepareText({}); }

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

    Options run = o;
    Recording recording;
    if (!o.replay.empty()) {
        std::string text, error;
        if (!readBounded(o.replay, kMaxRecordingBytes, text, error)) {
            err << "vessa: " << error << '\n';
            return 2;
        }
        if (!parseRecording(text, recording, error)) {
            err << "vessa: " << printable(o.replay + ": " + error) << '\n';
            return 2;
        }
        run.seed = recording.seed;
        run.module = recording.module;
    }

    startFontSetUp();
    // Headless runs replay: the seed is fixed unless given.
    App app(run, 1);
    if (!o.record.empty() && !app.startRecording(o.record)) {
        err << "vessa: cannot write the recording " << o.record << '\n';
        return 2;
    }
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
        if (!o.replay.empty()) {
            std::string diverged = replay(recording, driver);
            if (!diverged.empty()) {
                err << "vessa: " << o.replay << ": " << diverged << '\n';
                status = 1;
            }
        }
        if (status == 0 && o.seconds) {
            loop.advanceMs(*o.seconds * 1000.0);
        } else if (status == 0 && o.script.empty() && o.replay.empty()) {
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
    startFontSetUp();
    // A window is played, not replayed: a new seed each time unless one is given.
    auto clockSeed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    App app(o, clockSeed);
    // Every window run keeps its recording until it ends well, so a crash or a content fault
    // leaves what led to it for a bug report.
    std::string recordPath = o.record;
    if (recordPath.empty()) {
        std::error_code ec;
        recordPath = (std::filesystem::temp_directory_path(ec) / ("vessa-run-" + std::to_string(::getpid()) + ".rec")).string();
    }
    bool recording = app.startRecording(recordPath);
    if (recording) keepRecordingOnCrash(recordPath);
    plat::WindowOptions w;
    w.fullscreen = o.fullscreen;
    w.seconds = o.seconds;
    w.keyDown = [&app](rt::Key k) { app.pressKey(k); };
    w.focus = [&app](bool active) { app.setActive(active); };
    // Opening the sound device takes a few ms (tens with some sound servers) that the title
    // does not need. A sound started in the tick that shows the title is still heard from
    // its start: the device gets every channel where the clock has it, and the clock moves
    // on only in the next tick.
    w.afterFirstFrame = [&app] { plat::attachDesktopAudio(app.runtime()); };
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
    if (recording && r.status != 0) {
        err << "vessa: the run's recording is kept in " << recordPath << " (replay: vessa --headless --replay "
            << recordPath << ")\n";
    } else if (recording && o.record.empty()) {
        std::error_code ec;
        std::filesystem::remove(recordPath, ec);
    }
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
