#pragma once
// What the play recorders share: script lines run through the program's own runner and kept
// as the play's text (with what they print as its .out), ticks with tilt readings written
// as `tilt` lines when they change and as `frames N` between other lines, screenshots on
// request, and the two files saved at the end.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "game/reusables/VarClass.h"
#include "harness/GameHarness.h"

namespace gametest {

class PlayWriter {
public:
    // shotPrefix starts the names of the screenshots taken with VESSA_RECORD_SHOTS set.
    PlayWriter(harness::GameHarness& h, std::string shotPrefix) : h_(h), shotPrefix_(std::move(shotPrefix)) {}

    // Runs script lines and keeps them; a step that does not play as recorded ends the
    // recording here.
    void run(const std::string& lines) {
        flush();
        app::Script s;
        app::ScriptError err;
        if (!app::parseScript(lines, "recorder", s, err)) throw std::runtime_error(err.str());
        std::ostringstream printed;
        app::ScriptResult r = app::runScript(s, h_.driver(), printed);
        if (r.status != 0) throw std::runtime_error(r.message + "\n" + lines);
        text += lines;
        out += printed.str();
    }
    void comment(const std::string& c) {
        flush();
        text += "# " + c + "\n";
    }
    // The device's tilt from now on, written when it changes.
    void tilt(double x, double y) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "tilt %.3f %.3f", std::clamp(x, -10.0, 10.0), std::clamp(y, -10.0, 10.0));
        if (buf == lastTilt_) return;
        run(std::string(buf) + "\n");
        lastTilt_ = buf;
    }
    // The next tilt is written even if it is the one written last (after a script line
    // that set it itself).
    void forgetTilt() { lastTilt_.clear(); }
    // One tick with the given tilt.
    void tick(std::pair<double, double> t = {0, 0}) {
        tilt(t.first, t.second);
        h_.ticks(1);
        ++pending;
    }
    void flush() {
        if (pending) text += "frames " + std::to_string(pending) + "\n";
        pending = 0;
    }
    // With VESSA_RECORD_SHOTS set to a folder, a screenshot there (not part of the play).
    void shot(const std::string& name) {
        const char* dir = std::getenv("VESSA_RECORD_SHOTS");
        if (dir && *dir) h_.screenshot(std::string(dir) + "/" + shotPrefix_ + name + ".png");
    }
    void save(const std::string& dir, const std::string& name) {
        flush();
        std::ofstream(dir + "/" + name + ".play") << text;
        std::ofstream(dir + "/" + name + ".out") << out;
    }

    std::string text, out;
    // Ticks not yet written.
    int pending = 0;

private:
    harness::GameHarness& h_;
    std::string shotPrefix_;
    std::string lastTilt_;
};

// A recorder of plays: a test that runs only when VESSA_RECORD_PLAYS names the folder the
// plays are written to, on a fresh game.
class PlayRecording : public ::testing::Test {
protected:
    explicit PlayRecording(std::string shotPrefix) : w(h, std::move(shotPrefix)) {}
    void SetUp() override {
        const char* dir = std::getenv("VESSA_RECORD_PLAYS");
        if (!dir || !*dir) GTEST_SKIP() << "set VESSA_RECORD_PLAYS to the plays folder to record";
        outDir = dir;
        reusables::VarClass::reset();
        h.start();
    }
    void TearDown() override { reusables::VarClass::reset(); }
    void save(const std::string& name) { w.save(outDir, name); }

    harness::GameHarness h;
    PlayWriter w;
    std::string outDir;
};

}  // namespace gametest
