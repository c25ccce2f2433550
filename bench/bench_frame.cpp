// Cost of one frame on a busy scene (200 animated clips, each a few tweened drawings) and
// on the usual scene of this game: a still picture where one character talks and one thing
// is tweened across it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/SvgGraphic.h"
#include "runtime/Module.h"
#include "runtime/Runtime.h"

namespace {

// Laid out by Scene as 10 rows of 20, so a larger count adds rows below and soon runs off the
// stage.
constexpr int kClips = 200;
// The length of the Bloom timeline and also the frame of each layer's last key. That key repeats
// the pose of frame 1, so the loop closes without a jump.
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

// Builds a full pose for one frame. With tween false the key keeps the default tween setting,
// which is how the last key of each layer below is made, since no later key follows it.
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

// Builds everything in its constructor, so a benchmark that creates it before its loop times none
// of the SVG parsing or symbol building. The factory must stay declared above the runtime: members
// are initialised in declaration order, and the runtime is handed the factory.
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
        // Adds one layer holding a single span over the whole timeline, so the same drawing is
        // shown on every frame and only its pose changes. The id also names the layer: 1 gives
        // "l1".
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
        // The mirror of the first leaf: its angles are 180 minus the other's, so -20 and 10 become
        // 200 and 170, and x changes sign.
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
            // The grid stays within the 800 x 480 stage: clip 0 sits at (30, 40) and clip 199, in
            // column 19 of row 9, at (761.5, 436).
            auto clip = def->instantiate("Bloom");
            clip->setX(30 + (i % 20) * 38.5);
            clip->setY(40 + (i / 20) * 44.0);
            // Starting frames run from 1 to 24 and then repeat: clip 23 starts at 24, clip 24 at 1
            // again.
            clip->gotoAndPlay(1 + i % kFrames);
            runtime.stage()->addChild(clip);
        }
        // One tick here keeps the scene's first-tick work out of the timed loops.
        runtime.tick();
    }
};

// No renderer here, so the difference from BM_TickAndRender is the cost of drawing.
void BM_TickOnly(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.runtime.tick();
}
BENCHMARK(BM_TickOnly)->Unit(benchmark::kMicrosecond);

void BM_TickAndRender(benchmark::State& state) {
    Scene scene;
    plat::Renderer renderer;
    // The first frame is drawn before timing starts, so the loop measures a renderer that has
    // already seen every drawing in the scene.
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
        // Neighbours differ by 1.7, and the widest gap, 199 * 1.7 = 338.3, is under a full turn,
        // so no two clips meet at the same angle. The frame term moves them all by 0.37 each time
        // round.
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
    // The cast is unchecked and holds because Scene puts nothing but instantiated clips on the
    // stage. Another kind of child added there would need a checked cast here.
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

const char* kBackdrop =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 800 480'>"
    "<defs><linearGradient id='s' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#8fd3ff'/>"
    "<stop offset='1' stop-color='#e8f7ff'/></linearGradient></defs>"
    "<rect width='800' height='480' fill='url(#s)'/>"
    "<path d='M0 330 Q200 250 400 320 T800 300 V480 H0Z' fill='#7cc576'/>"
    "<path d='M0 400 Q250 350 500 410 T800 390 V480 H0Z' fill='#4fa04a'/></svg>";
const char* kBody =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-40 -60 80 120'>"
    "<ellipse cy='20' rx='34' ry='40' fill='#f2a65a' stroke='#8a4b1c' stroke-width='2'/>"
    "<circle cy='-30' r='28' fill='#f6c28b' stroke='#8a4b1c' stroke-width='2'/>"
    "<circle cx='-10' cy='-36' r='4' fill='#222'/><circle cx='10' cy='-36' r='4' fill='#222'/></svg>";
// The 0.5 keeps a closed mouth visible as a thin line: open 0 gives a vertical radius of 0.5, and
// open 1 gives 6.5, still inside the viewBox's half height of 8.
std::string mouthSvg(double open) {
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-10 -8 20 16'><ellipse rx='8' ry='" +
           std::to_string(0.5 + open * 6) + "' fill='#7a1f2b'/></svg>";
}

// A backdrop, 60 still props (some turned), a character whose mouth changes drawing every
// few frames while the head nods, and a leaf tweened back and forth over the stage.
struct TalkingScene {
    // Declared before the runtime, which takes it in its initialiser.
    std::shared_ptr<plat::SvgFactory> factory = std::make_shared<plat::SvgFactory>();
    rt::Runtime runtime{std::make_shared<rt::FolderAssets>("/tmp"), factory};
    std::shared_ptr<rt::ModuleDef> def = std::make_shared<rt::ModuleDef>();
    std::shared_ptr<rt::Shape> mover;

    rt::GraphicAssetPtr svg(const std::string& text) {
        std::string error;
        return factory->fromSvg(text, "art.svg", error);
    }
    // Each tween's completion starts the next one in the opposite direction, so the leaf never
    // runs out of movement however many iterations are timed. The callback holds this, so the
    // scene must not be copied or moved once built.
    void sway(bool there) {
        rt::TweenOptions o;
        o.ease = rt::Ease::QuadInOut;
        o.onComplete = [this, there] { sway(!there); };
        rt::Tween::to(mover, 3.0, rt::TweenProps{there ? 80.0 : 720.0, 120.0, {}, {}, {}}, o);
    }

    TalkingScene() {
        auto& stage = *runtime.stage();
        auto backdrop = rt::make<rt::Shape>(svg(kBackdrop));
        stage.addChild(backdrop);
        auto flower = svg(kFlower), leaf = svg(kLeaf);
        // Positions come from fixed arithmetic, so every run draws the same picture: x stays in 20
        // to 779 and y in 300 to 469. For example, prop 6 has 786 % 760 = 26 and lands at x 46.
        for (int i = 0; i < 60; ++i) {
            auto s = rt::make<rt::Shape>(i % 2 ? flower : leaf);
            s->setX(20 + (i * 131) % 760);
            s->setY(300 + (i * 37) % 170);
            // Every third prop is turned, except prop 0, whose angle works out as 0.
            if (i % 3 == 0) s->setRotation(i * 11.0);
            stage.addChild(s);
        }

        auto sym = std::make_shared<rt::Symbol>();
        sym->name = "Talker";
        sym->frames = 12;
        auto body = svg(kBody);
        rt::Span head;
        head.id = 1;
        head.first = 1;
        head.last = 12;
        head.graphic = body;
        head.keys = {key(1, 0, 0, 1, 0, 1, true), key(6, 0, -3, 1, 2, 1, true),
                     key(12, 0, 0, 1, 0, 1, false)};
        sym->layers.push_back(rt::Layer{"body", {head}});
        rt::Layer mouth{"mouth", {}};
        // Three spans of four frames fill the timeline without gap or overlap: 1 to 4, 5 to 8 and
        // 9 to 12. Their ids 10 to 12 stay clear of the body's id 1.
        for (int k = 0; k < 3; ++k) {
            rt::Span m;
            m.id = 10 + k;
            m.first = 1 + 4 * k;
            m.last = 4 + 4 * k;
            // The openness goes 0, 1.0, 0.8 for k = 0, 1, 2, so each span has a drawing of its own
            // and the mouth changes at frames 1, 5 and 9.
            m.graphic = svg(mouthSvg(k == 1 ? 1.0 : k * 0.4));
            m.keys = {key(1 + 4 * k, 0, -18, 1, 0, 1, false)};
            mouth.spans.push_back(m);
        }
        sym->layers.push_back(mouth);
        def->name = "Talk";
        def->rootSymbol = "Talker";
        def->symbols["Talker"] = sym;
        auto talker = def->instantiate("Talker");
        talker->setX(420);
        talker->setY(300);
        talker->gotoAndPlay(1);
        stage.addChild(talker);

        mover = rt::make<rt::Shape>(leaf);
        mover->setX(80);
        mover->setY(120);
        mover->setScale(1.5);
        stage.addChild(mover);
        // The leaf stands at x 80, so the first trip must be to 720; passing true would tween it
        // to where it already is.
        sway(false);
        runtime.tick();
    }
};

// Both captures play the same scene and differ only in this switch, which is set before the first
// render so that the untimed frame is already drawn in the mode being measured.
void BM_TickAndRenderTalking(benchmark::State& state, bool incremental) {
    TalkingScene scene;
    plat::Renderer renderer;
    renderer.setIncremental(incremental);
    renderer.render(*scene.runtime.stage());
    for (auto _ : state) {
        scene.runtime.tick();
        renderer.render(*scene.runtime.stage());
        benchmark::DoNotOptimize(renderer.pixels());
    }
}
BENCHMARK_CAPTURE(BM_TickAndRenderTalking, changed_boxes, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TickAndRenderTalking, whole_frames, false)->Unit(benchmark::kMicrosecond);

}  // namespace
