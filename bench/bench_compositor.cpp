// The compositor's loops against the floor: one memcpy of a whole 800 x 480 ARGB32 stage.
// An opaque full-stage bitmap put down straight should cost about that copy; a drawing
// with soft edges and holes, what its blended pixels cost.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/render/Compositor.h"

namespace {

constexpr int kW = 800, kH = 480;

struct Stage {
    std::vector<uint32_t> px = std::vector<uint32_t>(size_t(kW) * kH, 0xFFFFFFFFu);
    plat::Canvas canvas() { return {px.data(), kW, kW, kH}; }
};

void BM_MemcpyStage(benchmark::State& state) {
    std::vector<uint32_t> a(size_t(kW) * kH, 0xFF336699u), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(a.size()) * 4);
}
BENCHMARK(BM_MemcpyStage)->Unit(benchmark::kMicrosecond);

// An opaque backdrop the size of the stage, straight; with and without its runs known
// (a raster of a drawing has them, a loaded picture not).
void BM_OpaqueStageCopy(benchmark::State& state) {
    const bool withRuns = state.range(0) != 0;
    std::vector<uint32_t> src(size_t(kW) * kH);
    for (size_t i = 0; i < src.size(); ++i) src[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    plat::Image img{src.data(), kW, kW, kH};
    plat::Runs runs = plat::Runs::of(img);
    if (withRuns) img.runs = &runs;
    Stage stage;
    for (auto _ : state) {
        plat::composite(stage.canvas(), img, rt::Matrix{}, 1);
        benchmark::DoNotOptimize(stage.px.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()) * 4);
}
BENCHMARK(BM_OpaqueStageCopy)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A stage-sized drawing whose every pixel is half transparent: the blend loop alone.
void BM_BlendStage(benchmark::State& state) {
    std::vector<uint32_t> src(size_t(kW) * kH, 0x80402010u);
    plat::Image img{src.data(), kW, kW, kH};
    Stage stage;
    for (auto _ : state) {
        plat::composite(stage.canvas(), img, rt::Matrix{}, state.range(0) / 256.0);
        benchmark::DoNotOptimize(stage.px.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()) * 4);
}
BENCHMARK(BM_BlendStage)->Arg(256)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
