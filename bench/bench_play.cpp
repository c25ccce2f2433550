// Scenes played as a player plays them: an input script from the title screen through a
// scene and back, run headless with every frame drawn as a window draws it. Reported per
// run: how many times faster than real time the play goes (wall clock), and the cost of
// single frames (update plus render, the game thread's CPU time, so other programs on a
// shared machine do not count), the worst after start-up and how many went over 4 ms.
// Run one play alone (--benchmark_filter=BM_Play/niv1_scene1/) for frames as a fresh
// process meets them.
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

#include "PlayScript.h"
#include "app/App.h"
#include "app/Driver.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "game/reusables/VarClass.h"
#include "platform/headless/HeadlessLoop.h"
#include "runtime/sound/SoundSystem.h"
#include "runtime/Clip.h"

extern char** environ;

namespace {

const std::string kSource = VESSA_ASSETS_DIR "/..";
using benchplay::kFrameGoalUs;
using benchplay::readScript;

void BM_Play(benchmark::State& state, const char* file) {
    app::Script script;
    std::string error;
    if (!readScript(file, script, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double gameMs = 0, wallMs = 0, worstLoadUs = 0;
    double worstColdUs = 0, worstWarmUs = 0;  // the first play in the process, the later ones
    size_t frames = 0, overCold = 0, plays = 0, decodedInTicks = 0;
    double decodeWaitMs = 0;
    std::vector<double> costs;  // every frame of the last play but start-up and loads
    for (auto _ : state) {
        reusables::VarClass::reset();  // game state outlives an App; each play starts afresh
        benchplay::HeadlessGame play;
        app::App& game = play.game;
        plat::HeadlessLoop& loop = play.loop;
        app::Driver& driver = play.driver;
        const bool cold = plays++ == 0;
        benchplay::StartUpOrLoad startUpOrLoad;
        costs.clear();
        loop.onTickCost([&](double, double us) {
            ++frames;
            if (startUpOrLoad(game, driver)) {
                worstLoadUs = std::max(worstLoadUs, us);
                return;
            }
            costs.push_back(us);
            (cold ? worstColdUs : worstWarmUs) = std::max(cold ? worstColdUs : worstWarmUs, us);
            if (cold && us > kFrameGoalUs) ++overCold;
        });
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
        const auto& decoding = rt::SoundSystem::of(game.runtime()).decodeStats();
        if (cold) {
            decodedInTicks = decoding.onGameThread;
            decodeWaitMs = decoding.waitedMs;
        }
    }
    state.counters["x_real_time"] = wallMs > 0 ? gameMs / wallMs : 0;
    // Fonts, librsvg and the allocator warm up once per process: the first play meets the
    // frames as a player's process does, later plays show what stays.
    state.counters["worst_frame_ms"] = worstColdUs / 1000;
    state.counters["frames_over_4ms"] = double(overCold);
    if (plays > 1) state.counters["worst_frame_warm_ms"] = worstWarmUs / 1000;
    state.counters["worst_load_frame_ms"] = worstLoadUs / 1000;
    // Sounds the game thread decoded itself, and its waits for the decoding worker.
    state.counters["sounds_decoded_in_ticks"] = double(decodedInTicks);
    state.counters["sound_wait_ms"] = decodeWaitMs;
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    std::sort(costs.begin(), costs.end());
    if (costs.size() > 100) state.counters["p99_frame_ms"] = costs[costs.size() * 99 / 100] / 1000;
}

#define PLAY(name, script) \
    BENCHMARK_CAPTURE(BM_Play, name, script)->Unit(benchmark::kMillisecond)->Iterations(3)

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

PLAY(menu, "bench/plays/menu.txt");
PLAY(niv1_hub, "bench/plays/niv1-hub.txt");
PLAY(niv1_scene1, "bench/plays/niv1-scene1.txt");
PLAY(niv2_hub, "bench/plays/niv2-hub.txt");
PLAY(niv1_whole, "plays/niv1-whole.play");
PLAY(menus, "plays/menus.play");
PLAY(niv1_scene2, "plays/niv1-scene2.play");
PLAY(niv1_scene3, "plays/niv1-scene3.play");
PLAY(niv1_scene4, "plays/niv1-scene4.play");
PLAY(niv2_scene1, "plays/niv2-scene1.play");
PLAY(niv2_scene2, "plays/niv2-scene2.play");
PLAY(niv2_scene3, "plays/niv2-scene3.play");
PLAY(whole_game, "plays/whole-game.play");
PLAY(minigame_catch, "plays/minigame-catch.play");
PLAY(minigame_memory, "plays/minigame-memory.play");

}  // namespace
