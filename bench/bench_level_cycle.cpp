// Loading and unloading a level module again and again must leave memory flat: unloading
// releases the module's tree, timers, tweens, sounds and listeners. Reports the resident
// memory growth over the cycles as a counter.
#include <benchmark/benchmark.h>

#include <fstream>
#include <unistd.h>

#include "app/App.h"
#include "runtime/Module.h"

namespace {

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void cycle(rt::Runtime& runtime, rt::ModuleLoader& loader, const std::string& module) {
    loader.load(module);
    while (!loader.loaded()) runtime.tick();
    runtime.runTicks(30);  // let its timers, tweens and sounds start
    loader.unload();
    runtime.tick();
}

void BM_LevelLoadUnload(benchmark::State& state, const char* module) {
    app::Options o;
    o.mode = app::Mode::Headless;
    o.assets = VESSA_ASSETS_DIR;
    app::App app(o, 1);
    auto loader = rt::make<rt::ModuleLoader>();
    app.stage()->addChild(loader);
    for (int i = 0; i < 5; ++i) cycle(app.runtime(), *loader, module);  // caches warm
    long before = residentKiB();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) cycle(app.runtime(), *loader, module);
    }
    long after = residentKiB();
    state.counters["rss_growth_KiB_per_100"] =
        benchmark::Counter(double(after - before) / double(state.iterations()));
    state.counters["timers_left"] = double(app.runtime().activeTimers());
    state.counters["tweens_left"] = double(app.runtime().activeTweens());
}

BENCHMARK_CAPTURE(BM_LevelLoadUnload, Orlavine, "Orlavine")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LevelLoadUnload, Skarvelle, "Skarvelle")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
