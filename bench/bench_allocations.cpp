// A tick in which nothing new is made should allocate nothing: counts the heap
// allocations of steady ticks of an animated scene (the Demo module, headless, with its
// timelines, nested clips and per-frame listeners running).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/App.h"
#include "runtime/Module.h"

namespace {
std::atomic<long> gAllocations{0};
}

// The counting replacement pairs malloc with free by design; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_SteadyTickAllocations(benchmark::State& state) {
    app::Options o;
    o.mode = app::Mode::Headless;
    o.assets = VESSA_ASSETS_DIR;
    o.module = "Demo";
    app::App app(o, 1);
    app.start();
    app.runtime().runTicks(120);  // past the intro: the scene loops on its own now
    long before = gAllocations.load();
    app.runtime().runTicks(2400);
    state.counters["allocations_per_tick"] = double(gAllocations.load() - before) / 2400.0;
    for (auto _ : state) app.runtime().tick();
}
BENCHMARK(BM_SteadyTickAllocations);

class Box : public rt::GraphicAsset {
public:
    rt::Rect bounds() const override { return {0, 0, 20, 20}; }
};

// 200 playing clips whose one span covers every frame, moved by keyframes: no instance is
// ever made again, so the count must be zero.
void BM_AnimatedSceneAllocations(benchmark::State& state) {
    app::Options o;
    o.mode = app::Mode::Headless;
    o.assets = VESSA_ASSETS_DIR;
    app::App app(o, 1);
    auto def = std::make_shared<rt::ModuleDef>();
    def->name = "Bench";
    auto sym = std::make_shared<rt::Symbol>();
    sym->name = "Mover";
    sym->frames = 24;
    rt::Span span;
    span.id = 1;
    span.first = 1;
    span.last = 24;
    span.graphic = std::make_shared<Box>();
    rt::Keyframe a, b;
    a.frame = 1, a.x = 0.0, a.tween = rt::Ease::Linear;
    b.frame = 24, b.x = 40.0;
    span.keys = {a, b};
    sym->layers.push_back({"l", {span}});
    def->symbols["Mover"] = sym;
    int ticks = 0;
    for (int i = 0; i < 200; ++i) {
        auto c = def->instantiate("Mover");
        c->setX((i % 20) * 40);
        c->setY((i / 20) * 48);
        c->on(rt::ev::ENTER_FRAME, [&ticks](rt::Event&) { ++ticks; });
        app.stage()->addChild(c);
    }
    app.runtime().runTicks(30);
    // Counted over a fixed run, away from the benchmark library's own bookkeeping.
    long before = gAllocations.load();
    app.runtime().runTicks(2400);
    state.counters["allocations_per_tick"] = double(gAllocations.load() - before) / 2400.0;
    for (auto _ : state) app.runtime().tick();
}
BENCHMARK(BM_AnimatedSceneAllocations);

}  // namespace
