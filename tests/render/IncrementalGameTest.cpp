// The real modules, played headless: every frame repainted only where it changed must
// match the same frame drawn whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TwinRenderers.h"
#include "game/reusables/VarClass.h"
#include "harness/GameHarness.h"
#include "runtime/services/Url.h"

using rendertest::TwinRenderers;

namespace {

class IncrementalGame : public ::testing::Test {
protected:
    void SetUp() override { reusables::VarClass::reset(); }
    // A headless game points the promotion server at a closed port for the whole process.
    void TearDown() override {
        rt::setPromoBase("");
        reusables::VarClass::reset();
    }
};

struct Case {
    const char* what;
    // Brings the game to where the frames are compared; tick() runs one compared frame.
    std::function<void(harness::GameHarness&, const std::function<bool()>& tick)> play;
};

// A level's hub until its first scene button takes presses, then that scene's first frames.
std::function<void(harness::GameHarness&, const std::function<bool()>&)> hubThenSceneOne(std::string module) {
    return [module](harness::GameHarness& h, const std::function<bool()>& tick) {
        auto loader = h.loadModule(module);
        h.until([&] { tick(); return h.clip(module + "/scena_1")->buttonMode(); }, 8000);
        for (int i = 0; i < 100; ++i) tick();
        h.press(module + "/scena_1");
        for (int i = 0; i < 200; ++i) tick();
    };
}

}  // namespace

TEST_F(IncrementalGame, EveryFrameOfTheModulesMatchesWholeFrames) {
    const Case cases[] = {
        {"Demo",
         [](harness::GameHarness& h, const auto& tick) {
             h.loadModule("Demo");
             for (int i = 0; i < 240; ++i) tick();
         }},
        {"main: title, menu and its buttons",
         [](harness::GameHarness& h, const auto& tick) {
             h.start();
             h.until([&] { tick(); return h.find("main") != nullptr; }, 6000);
             for (int i = 0; i < 200; ++i) tick();
             h.move("main/btn_playGame");
             for (int i = 0; i < 30; ++i) tick();
         }},
        {"Orlavine: hub, then scene 1 starting", hubThenSceneOne("Orlavine")},
        // Snow falls over still art, which is kept drawn under it.
        {"Skarvelle: the hub under the snow, then scene 1 opening", hubThenSceneOne("Skarvelle")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reusables::VarClass::reset();
        harness::GameHarness h;
        TwinRenderers twins;
        int frames = 0;
        bool same = true;
        auto tick = [&] {
            if (frames > 0) h.ticks(1);
            ++frames;
            if (!same) return false;
            auto r = twins.frame(h.stage());
            if (!r) {
                same = false;
                ADD_FAILURE() << c.what << ", frame " << frames << ": " << r.message();
            }
            return same;
        };
        c.play(h, tick);
        EXPECT_GE(frames, 200) << c.what;
        EXPECT_TRUE(same) << c.what;
        EXPECT_GT(twins.partial.stats().partialFrames, 0u) << c.what;
        EXPECT_GT(twins.partial.stats().settledDraws, 0u) << c.what << ": still art is kept drawn";
    }
}
