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

// A drawing the size of a speech bubble (opaque inside, soft edge, clear corners) drawn
// under a transform that does not land on whole pixels: scaled slightly as it grows in (0),
// turned (1), or only moved by a fraction of a pixel (2). Every pixel is resampled.
void BM_ResampleDrawing(benchmark::State& state) {
    constexpr int w = 360, h = 180;
    std::vector<uint32_t> src(size_t(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            double r = dx * dx + dy * dy;
            if (r >= 1) continue;
            uint32_t a = r > 0.9 ? uint32_t((1 - r) * 10 * 255) : 255;
            src[size_t(y) * w + size_t(x)] = a << 24 | a << 16 | a << 8 | a;
        }
    plat::Image img{src.data(), w, w, h};
    plat::Runs runs = plat::Runs::of(img);
    img.runs = &runs;
    rt::Matrix m;
    if (state.range(0) == 0) m = {1.0137, 0, 0, 1.0137, 200.3, 100.6};
    if (state.range(0) == 1) m = {0.9925, 0.1219, -0.1219, 0.9925, 220.3, 80.6};
    if (state.range(0) == 2) m = {1, 0, 0, 1, 200.3, 100.6};
    Stage stage;
    for (auto _ : state) {
        plat::composite(stage.canvas(), img, m, 1);
        benchmark::DoNotOptimize(stage.px.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
}
BENCHMARK(BM_ResampleDrawing)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
