// The real game, headless: start-up to the title frame, and one frame (update, and update
// plus render) on the screens a child spends time on, reached through real clicks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/App.h"
#include "app/Driver.h"
#include "platform/headless/HeadlessLoop.h"
#include "platform/render/Renderer.h"
#include "runtime/Clip.h"

namespace {

struct Game {
    app::App app;
    plat::HeadlessLoop loop;
    app::Driver driver;
    plat::Renderer renderer;
    static app::Options options() {
        app::Options o;
        o.mode = app::Mode::Headless;
        o.assets = VESSA_ASSETS_DIR;
        return o;
    }
    Game() : app(options(), 1), loop(app.runtime()), driver(app, loop) { app.start(); }
    rt::ClipPtr clip(const std::string& path) {
        return std::dynamic_pointer_cast<rt::Clip>(driver.find(path).node);
    }
    bool frameIs(const std::string& path, int frame) {
        auto c = clip(path);
        return c && c->currentFrame() == frame;
    }
    // Where the screen is: "menu", "hub" (level 1), "chase" (scene 1, the cats running) or
    // "meadow" (level 2, scene 1: the landscape under its hundred snowflakes).
    bool reach(const std::string& screen) {
        if (!driver.until([&] { return frameIs("main", 2); }, 6000)) return false;
        if (screen == "menu") return true;
        driver.click("main/btn_playGame");
        if (screen == "meadow") {
            driver.click("main/niv2");
            if (!driver.until([&] { return clip("Skarvelle/scena_1") && clip("Skarvelle/scena_1")->buttonMode(); },
                              10000))
                return false;
            driver.press("Skarvelle/scena_1");
            return driver.until([&] { return clip("Skarvelle/st") && clip("Skarvelle/st")->hasEventListener("mouseDown"); },
                                30000);
        }
        driver.click("main/niv1");
        if (!driver.until([&] { return clip("Orlavine/scena_1") && clip("Orlavine/scena_1")->buttonMode(); }, 8000))
            return false;
        if (screen == "hub") return true;
        driver.press("Orlavine/scena_1");
        return driver.until([&] { return frameIs("Orlavine", 3); }, 20000);
    }
};

void BM_StartUpToTitle(benchmark::State& state) {
    for (auto _ : state) {
        Game g;
        g.driver.until([&] { return g.clip("main") != nullptr; }, 2000);
        g.renderer.render(*g.app.stage());
        benchmark::DoNotOptimize(g.renderer.pixels());
    }
}
BENCHMARK(BM_StartUpToTitle)->Unit(benchmark::kMillisecond);

void BM_Screen(benchmark::State& state, const char* screen, bool render) {
    Game g;
    if (!g.reach(screen)) {
        state.SkipWithError("screen not reached");
        return;
    }
    const auto before = g.renderer.stats();
    const size_t hitsBefore = g.renderer.transforms().hits(), madeBefore = g.renderer.transforms().made();
    for (auto _ : state) {
        g.app.runtime().tick();
        if (render) g.renderer.render(*g.app.stage());
    }
    if (!render) return;
    // How the turned and scaled art was drawn: from cached copies, or resampled again.
    const auto& after = g.renderer.stats();
    double frames = double(std::max<size_t>(1, after.frames - before.frames));
    state.counters["resampled_per_frame"] = double(after.resampledBlits - before.resampledBlits) / frames;
    state.counters["cache_hits_per_frame"] = double(g.renderer.transforms().hits() - hitsBefore) / frames;
    state.counters["cache_misses_per_frame"] = double(g.renderer.transforms().made() - madeBefore) / frames;
    state.counters["cache_MiB"] = double(g.renderer.transforms().bytes()) / (1 << 20);
}
BENCHMARK_CAPTURE(BM_Screen, menu_update, "menu", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Screen, menu_render, "menu", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Screen, hub_update, "hub", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Screen, hub_render, "hub", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Screen, scene1_update, "chase", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Screen, scene1_render, "chase", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Screen, winter1_update, "meadow", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Screen, winter1_render, "meadow", true)->Unit(benchmark::kMicrosecond);

// Level 2's busiest frame: the meadow scrolled to another screen on every frame under its
// snow, so each frame draws a new view with all hundred flakes over it.
void BM_WinterScrolling(benchmark::State& state, bool render) {
    Game g;
    if (!g.reach("meadow")) {
        state.SkipWithError("screen not reached");
        return;
    }
    auto sc = g.clip("Skarvelle/sc_1");
    int n = 0;
    for (auto _ : state) {
        sc->setX(++n % 2 ? 1200 : 400);
        g.app.runtime().tick();
        if (render) g.renderer.render(*g.app.stage());
    }
}
BENCHMARK_CAPTURE(BM_WinterScrolling, update, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WinterScrolling, render, true)->Unit(benchmark::kMicrosecond);

// The same screens drawn whole on every frame (update included), as when most of the stage
// changes: the figure to hold against one memcpy of the stage (BM_MemcpyStage).
void BM_WholeFrame(benchmark::State& state, const char* screen) {
    Game g;
    if (!g.reach(screen)) {
        state.SkipWithError("screen not reached");
        return;
    }
    g.renderer.setIncremental(false);
    g.renderer.setSkipUnchanged(false);
    for (auto _ : state) {
        g.app.runtime().tick();
        g.renderer.render(*g.app.stage());
    }
}
BENCHMARK_CAPTURE(BM_WholeFrame, menu, "menu")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WholeFrame, hub, "hub")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WholeFrame, scene1, "chase")->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

long peakResidentKiB() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
    std::fclose(f);
    return kib;
}

// Peak memory of a whole run that plays into level 1, goes back, and plays level 2's screen.
void BM_PeakMemoryBothLevels(benchmark::State& state) {
    for (auto _ : state) {
        Game g;
        g.loop.setRenderEveryTick(true);
        g.reach("chase");
        for (int i = 0; i < 120; ++i) {
            g.app.runtime().tick();
            g.renderer.render(*g.app.stage());
        }
        g.driver.click("main/btn_back");
        g.driver.click("main/niv2");
        g.driver.until([&] { return g.clip("Skarvelle") != nullptr; }, 5000);
        for (int i = 0; i < 120; ++i) {
            g.app.runtime().tick();
            g.renderer.render(*g.app.stage());
        }
    }
    state.counters["peak_resident_MiB"] = double(peakResidentKiB()) / 1024.0;
}
BENCHMARK(BM_PeakMemoryBothLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
