// Plays held to real time: the committed scripts of BM_Play, each tick started no sooner than
// a window would start it, so the drawing workers have the time a player's game gives them.
// A headless play otherwise runs 100 times faster than real time and reaches a screen before
// the workers have drawn its art ahead; here a frame over 4 ms is one a player would meet.
// Reported: frames after start-up over 4 ms by the game thread's CPU time and by the wall
// clock (which counts a wait for a worker), the worst of each, and the ticks that went over.
//
// A play takes as long as a player's (the whole game 14 minutes), so these are registered
// only when VESSA_BENCH_REAL_TIME is set:
//   VESSA_BENCH_REAL_TIME=1 vessa_bench --benchmark_filter=BM_PlayAtRealTime/minigame_catch
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include "PlayScript.h"
#include "app/ScriptRunner.h"
#include "game/reusables/VarClass.h"

namespace {

using benchplay::kFrameGoalUs;
using Clock = std::chrono::steady_clock;

void BM_PlayAtRealTime(benchmark::State& state, const char* file) {
    app::Script script;
    std::string error;
    if (!benchplay::readScript(file, script, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    size_t overCpu = 0, overWall = 0;
    double worstCpu = 0, worstWall = 0;
    std::string overTicks;  // "tick:cpu/wall" of each frame over the goal
    for (auto _ : state) {
        reusables::VarClass::reset();
        benchplay::HeadlessGame play;
        app::App& game = play.game;
        benchplay::StartUpOrLoad startUpOrLoad;
        size_t tick = 0;
        Clock::time_point begun;
        play.loop.onTickCost([&](double wallUs, double cpuUs) {
            ++tick;
            if (!startUpOrLoad(game, play.driver)) {
                worstCpu = std::max(worstCpu, cpuUs);
                worstWall = std::max(worstWall, wallUs);
                overCpu += cpuUs > kFrameGoalUs;
                overWall += wallUs > kFrameGoalUs;
                if (cpuUs > kFrameGoalUs || wallUs > kFrameGoalUs) {
                    std::ostringstream one;
                    one.precision(2);
                    one << std::fixed << (overTicks.empty() ? "" : " ") << tick << ':' << cpuUs / 1000 << '/'
                        << wallUs / 1000;
                    overTicks += one.str();
                }
            }
            // The next tick starts when the game's clock has caught up with real time.
            std::this_thread::sleep_until(
                begun + std::chrono::microseconds(int64_t(game.runtime().nowMs() * 1000)));
        });
        std::ostringstream out;
        begun = Clock::now();
        game.start();
        if (app::runScript(script, play.driver, out).status != 0) {
            state.SkipWithError("the play failed");
            return;
        }
    }
    state.counters["frames_over_4ms"] = double(overCpu);
    state.counters["frames_over_4ms_wall"] = double(overWall);
    state.counters["worst_frame_ms"] = worstCpu / 1000;
    state.counters["worst_frame_wall_ms"] = worstWall / 1000;
    state.SetLabel(overTicks.empty() ? "none over 4 ms" : "over 4 ms (tick:cpu/wall ms): " + overTicks);
}

// The same plays as BM_Play.
const char* const kPlays[][2] = {
    {"niv1_whole", "plays/niv1-whole.play"},       {"niv1_scene2", "plays/niv1-scene2.play"},
    {"niv1_scene3", "plays/niv1-scene3.play"},     {"niv1_scene4", "plays/niv1-scene4.play"},
    {"niv2_scene1", "plays/niv2-scene1.play"},     {"niv2_scene2", "plays/niv2-scene2.play"},
    {"niv2_scene3", "plays/niv2-scene3.play"},     {"whole_game", "plays/whole-game.play"},
    {"minigame_catch", "plays/minigame-catch.play"}, {"minigame_memory", "plays/minigame-memory.play"},
};

const bool registered = [] {
    if (!std::getenv("VESSA_BENCH_REAL_TIME")) return false;
    for (const auto& p : kPlays)
        benchmark::RegisterBenchmark((std::string("BM_PlayAtRealTime/") + p[0]).c_str(), BM_PlayAtRealTime, p[1])
            ->Unit(benchmark::kSecond)
            ->Iterations(1)
            ->UseRealTime();
    return true;
}();

}  // namespace
