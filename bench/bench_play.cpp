// Scenes played as a player plays them: an input script from the title screen through a
// scene and back, run headless with every frame drawn as a window draws it. Reported per
// run: how many times faster than real time the play goes, and the cost of single frames
// (update plus render), the worst after start-up and how many went over the 4 ms goal.
//
// A scene is one line at the bottom: PLAY(name, "script under the source folder").
//
// The peak-memory figure runs the vessa program itself on a script through both levels, so
// it is the peak of one game, not of this benchmark process.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Driver.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "game/reusables/VarClass.h"
#include "platform/headless/HeadlessLoop.h"

extern char** environ;

namespace {

const std::string kSource = VESSA_ASSETS_DIR "/..";
// Frames longer than this after start-up miss the goal.
constexpr double kFrameGoalUs = 4000;

bool readScript(const std::string& file, app::Script& script, std::string& error) {
    std::ifstream in(kSource + "/" + file, std::ios::binary);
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

void BM_Play(benchmark::State& state, const char* file) {
    app::Script script;
    std::string error;
    if (!readScript(file, script, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double gameMs = 0, wallMs = 0, worstUs = 0, worstLoadUs = 0;
    size_t frames = 0, over = 0;
    std::vector<double> worst;  // every frame of the last play but loads, for the 99th percentile
    for (auto _ : state) {
        reusables::VarClass::reset();  // game state outlives an App; each play starts afresh
        app::Options o;
        o.mode = app::Mode::Headless;
        o.assets = VESSA_ASSETS_DIR;
        app::App game(o, 1);
        plat::HeadlessLoop loop(game.runtime());
        loop.setRenderEveryTick(true);
        size_t modules = 0;
        bool first = true;
        worst.clear();
        loop.onTickCost([&](double us) {
            ++frames;
            // A tick that read a module description for the first time is a load, paid once
            // per run like start-up (the very first tick builds the shell and the title).
            size_t now = game.runtime().moduleCache().size();
            bool load = first || now != modules;
            first = false;
            modules = now;
            if (load) {
                worstLoadUs = std::max(worstLoadUs, us);
                return;
            }
            worstUs = std::max(worstUs, us);
            if (us > kFrameGoalUs) ++over;
            worst.push_back(us);
        });
        app::Driver driver(game, loop);
        std::ostringstream out;
        auto begun = std::chrono::steady_clock::now();
        game.start();
        app::ScriptResult r = app::runScript(script, driver, out);
        wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
        if (r.status != 0) {
            state.SkipWithError(r.message.c_str());
            return;
        }
        gameMs += game.runtime().nowMs();
    }
    state.counters["x_real_time"] = wallMs > 0 ? gameMs / wallMs : 0;
    state.counters["worst_frame_ms"] = worstUs / 1000;
    state.counters["worst_load_frame_ms"] = worstLoadUs / 1000;
    state.counters["frames_over_4ms"] = benchmark::Counter(double(over), benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    std::sort(worst.begin(), worst.end());
    if (worst.size() > 10) state.counters["p99_frame_ms"] = worst[worst.size() * 99 / 100] / 1000;
}

#define PLAY(name, script) BENCHMARK_CAPTURE(BM_Play, name, script)->Unit(benchmark::kMillisecond)

// The vessa program next to this benchmark in the build folder.
std::string programPath() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "vessa";
    std::string self(buf, size_t(n));
    return self.substr(0, self.rfind('/') + 1) + "vessa";
}

// Runs vessa with these arguments; false when it could not run or failed. Peak resident
// memory of that process in KiB.
bool runProgram(const std::vector<std::string>& args, long& peakKiB) {
    std::vector<std::string> all{programPath()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0x1 /* O_WRONLY */, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    peakKiB = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Peak memory of a game that plays level 1's scene 1, goes back, and opens level 2, every
// frame drawn.
void BM_PeakMemoryBothLevels(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) {
        if (!runProgram({"--headless", "--draw-every-frame", "--assets", VESSA_ASSETS_DIR, "--script",
                         kSource + "/bench/plays/both-levels.txt"},
                        peak)) {
            state.SkipWithError("the play through both levels failed");
            return;
        }
    }
    state.counters["peak_resident_MiB"] = double(peak) / 1024.0;
}
BENCHMARK(BM_PeakMemoryBothLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole program from exec to exit, headless, after its first frame (the title) is
// drawn: start-up as a player's process pays it, libraries loaded, nothing warm.
void BM_StartUpProcessHeadless(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) {
        if (!runProgram({"--headless", "--draw-every-frame", "--assets", VESSA_ASSETS_DIR, "--seconds", "0.02"},
                        peak)) {
            state.SkipWithError("vessa failed");
            return;
        }
    }
}
BENCHMARK(BM_StartUpProcessHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

PLAY(niv1_scene1, "bench/plays/niv1-scene1.txt");

}  // namespace
