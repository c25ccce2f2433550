// The first showing of each screen, as a fresh process meets it: an input script played once
// from the title screen, every frame drawn, with each frame's wall-clock time (so a wait for
// a worker drawing a bitmap ahead counts) beside its CPU time. Start-up and the ticks that
// read a module description are left out of the frame figures, as in BM_Play.
// Run one at a time (--benchmark_filter=BM_FirstShow/niv1_scene1$): the drawing workers and
// librsvg are warm after the first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "PlayScript.h"
#include "app/App.h"
#include "app/Driver.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "game/reusables/VarClass.h"
#include "platform/headless/HeadlessLoop.h"
#include "platform/render/RasterPool.h"
#include "runtime/Clip.h"

namespace {

using benchplay::kFrameGoalUs;

void BM_FirstShow(benchmark::State& state, const char* file) {
    app::Script script;
    std::string error;
    if (!benchplay::readScript(file, script, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double worstWall = 0, worstCpu = 0, loadWall = 0;
    size_t overWall = 0, overCpu = 0;
    for (auto _ : state) {
        reusables::VarClass::reset();
        plat::RasterPool::resetStats();
        benchplay::HeadlessGame play;
        app::App& game = play.game;
        plat::HeadlessLoop& loop = play.loop;
        app::Driver& driver = play.driver;
        benchplay::StartUpOrLoad startUpOrLoad;
        loop.onTickCost([&](double wallUs, double cpuUs) {
            if (startUpOrLoad(game, driver)) {
                loadWall = std::max(loadWall, wallUs);
                return;
            }
            worstWall = std::max(worstWall, wallUs);
            worstCpu = std::max(worstCpu, cpuUs);
            overWall += wallUs > kFrameGoalUs;
            overCpu += cpuUs > kFrameGoalUs;
        });
        std::ostringstream out;
        game.start();
        if (app::runScript(script, driver, out).status != 0) {
            state.SkipWithError("the play failed");
            return;
        }
    }
    const auto pool = plat::RasterPool::stats();
    state.counters["frames_over_4ms_wall"] = double(overWall);
    state.counters["frames_over_4ms_cpu"] = double(overCpu);
    state.counters["worst_frame_wall_ms"] = worstWall / 1000;
    state.counters["worst_frame_cpu_ms"] = worstCpu / 1000;
    state.counters["worst_load_frame_wall_ms"] = loadWall / 1000;
    // Bitmaps drawn ahead by the workers, those the game thread took finished, those it drew
    // itself (asked for, not begun), and its time waiting for a worker.
    state.counters["drawn_ahead"] = double(pool.drawnAhead);
    state.counters["taken_finished"] = double(pool.takenFinished);
    state.counters["drawn_on_game_thread"] = double(pool.drawnOnGameThread);
    state.counters["raster_wait_ms"] = pool.waitedMs;
}

#define FIRST_SHOW(name, script) \
    BENCHMARK_CAPTURE(BM_FirstShow, name, script)->Unit(benchmark::kMillisecond)->Iterations(1)

FIRST_SHOW(niv1_scene1, "bench/plays/niv1-scene1.txt");
FIRST_SHOW(niv1_scene4, "plays/niv1-scene4.play");
FIRST_SHOW(niv1_whole, "plays/niv1-whole.play");
FIRST_SHOW(niv2_scene1, "plays/niv2-scene1.play");

}  // namespace
