// Cost of one frame on a busy scene: 200 animated clips, each a few tweened drawings.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/SvgGraphic.h"
#include "runtime/Module.h"
#include "runtime/Runtime.h"

namespace {

constexpr int kClips = 200;
constexpr int kFrames = 24;

const char* kFlower =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-20 -20 40 40'>"
    "<defs><radialGradient id='g'><stop offset='0' stop-color='#ffe066'/>"
    "<stop offset='1' stop-color='#ff8a3d'/></radialGradient></defs>"
    "<g fill='#ff6fa8' stroke='#7a2e4f' stroke-width='1.5'>"
    "<circle cx='0' cy='-11' r='8'/><circle cx='11' cy='0' r='8'/>"
    "<circle cx='0' cy='11' r='8'/><circle cx='-11' cy='0' r='8'/></g>"
    "<circle r='7' fill='url(#g)' stroke='#7a2e4f'/></svg>";
const char* kLeaf =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-12 -6 24 12'>"
    "<path d='M-11 0 Q0 -9 11 0 Q0 9 -11 0Z' fill='#5cb85c' stroke='#2f6b2f'/></svg>";

rt::Keyframe key(int frame, double x, double y, double scale, double rot, double alpha,
                 bool tween) {
    rt::Keyframe k;
    k.frame = frame;
    k.x = x;
    k.y = y;
    k.scaleX = k.scaleY = scale;
    k.rotation = rot;
    k.alpha = alpha;
    if (tween) k.tween = rt::Ease::QuadInOut;
    return k;
}

struct Scene {
    std::shared_ptr<plat::SvgFactory> factory = std::make_shared<plat::SvgFactory>();
    rt::Runtime runtime{std::make_shared<rt::FolderAssets>("/tmp"), factory};
    std::shared_ptr<rt::ModuleDef> def = std::make_shared<rt::ModuleDef>();

    Scene() {
        std::string error;
        auto flower = factory->fromSvg(kFlower, "flower.svg", error);
        auto leaf = factory->fromSvg(kLeaf, "leaf.svg", error);

        auto sym = std::make_shared<rt::Symbol>();
        sym->name = "Bloom";
        sym->frames = kFrames;
        auto layer = [&](int id, rt::GraphicAssetPtr g, std::vector<rt::Keyframe> keys) {
            rt::Span s;
            s.id = id;
            s.first = 1;
            s.last = kFrames;
            s.graphic = std::move(g);
            s.keys = std::move(keys);
            sym->layers.push_back(rt::Layer{"l" + std::to_string(id), {s}});
        };
        // Leaves sway, the flower breathes and turns, a second flower fades in and out.
        layer(1, leaf, {key(1, -10, 14, 1, -20, 1, true), key(12, -10, 14, 1, 10, 1, true),
                        key(kFrames, -10, 14, 1, -20, 1, false)});
        layer(2, leaf, {key(1, 10, 14, 1, 200, 1, true), key(12, 10, 14, 1, 170, 1, true),
                        key(kFrames, 10, 14, 1, 200, 1, false)});
        layer(3, flower, {key(1, 0, 0, 1, 0, 1, true), key(12, 0, -4, 1.25, 30, 1, true),
                          key(kFrames, 0, 0, 1, 0, 1, false)});
        layer(4, flower, {key(1, 12, -14, 0.5, 0, 0.2, true), key(12, 12, -18, 0.6, 0, 1, true),
                          key(kFrames, 12, -14, 0.5, 0, 0.2, false)});
        def->name = "Bench";
        def->rootSymbol = "Bloom";
        def->symbols["Bloom"] = sym;

        // A grid over the stage, phases staggered so every frame of the timeline is on screen.
        for (int i = 0; i < kClips; ++i) {
            auto clip = def->instantiate("Bloom");
            clip->setX(30 + (i % 20) * 38.5);
            clip->setY(40 + (i / 20) * 44.0);
            clip->gotoAndPlay(1 + i % kFrames);
            runtime.stage()->addChild(clip);
        }
        runtime.tick();
    }
};

void BM_TickOnly(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.runtime.tick();
}
BENCHMARK(BM_TickOnly)->Unit(benchmark::kMicrosecond);

void BM_TickAndRender(benchmark::State& state) {
    Scene scene;
    plat::Renderer renderer;
    renderer.render(*scene.runtime.stage());
    for (auto _ : state) {
        scene.runtime.tick();
        renderer.render(*scene.runtime.stage());
        benchmark::DoNotOptimize(renderer.pixels());
    }
}
BENCHMARK(BM_TickAndRender)->Unit(benchmark::kMicrosecond);

// Worst case for the caches: every clip also turns by code each frame, so no two drawings
// share a transform and every one is resampled.
void BM_TickAndRenderAllTurning(benchmark::State& state) {
    Scene scene;
    plat::Renderer renderer;
    const auto& clips = scene.runtime.stage()->children();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < clips.size(); ++i) clips[i]->setRotation(double(i) * 1.7 + frame * 0.37);
        scene.runtime.tick();
        renderer.render(*scene.runtime.stage());
        benchmark::DoNotOptimize(renderer.pixels());
    }
}
BENCHMARK(BM_TickAndRenderAllTurning)->Unit(benchmark::kMicrosecond);

// The same scene standing still: what a frame costs when nothing moved.
void BM_RenderUnchanged(benchmark::State& state) {
    Scene scene;
    for (const auto& c : scene.runtime.stage()->children())
        static_cast<rt::Clip&>(*c).stop();
    plat::Renderer renderer;
    renderer.render(*scene.runtime.stage());
    for (auto _ : state) {
        scene.runtime.tick();
        renderer.render(*scene.runtime.stage());
    }
}
BENCHMARK(BM_RenderUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
