#pragma once
// Level 2 played headless through real input: the module Skarvelle in a fresh game with an
// empty store (or a given assets folder), and the steps a player takes through the chooser
// and scene 1, the two minigames included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/minigames/CatchPlayer.h"
#include "game/reusables/VarClass.h"
#include "game/reusables/minigames/catchGame.h"
#include "game/specialized/Niv2/Tamsel_main.h"
#include "game/specialized/Niv2/Tamsel_sc1.h"
#include "harness/GameHarness.h"
#include "runtime/Module.h"
#include "runtime/services/Store.h"
#include "runtime/sound/SoundSystem.h"

namespace niv2test {

inline const std::string kM = "Skarvelle/";

class Niv2Fixture : public ::testing::Test {
protected:
    void SetUp() override { reusables::VarClass::reset(); }
    void TearDown() override { reusables::VarClass::reset(); }

    rt::Store& store() { return *h->runtime().service<rt::Store>(); }
    void load() { loader = h->loadModule("Skarvelle"); }
    rt::ClipPtr root() { return loader->content(); }
    rt::ClipPtr clip(const std::string& path) { return h->clip(kM + path); }
    int score() { return store().getInt("punctaj").value_or(-1); }

    // Runs the clock until the chooser's buttons react (the pictures are in, a lock is over).
    void waitChooser() {
        h->until([&] { return root()->currentFrame() == 1 && clip("scena_1")->buttonMode(); }, 10000);
    }
    bool soundStarted(const std::string& name) {
        for (auto& p : rt::SoundSystem::of(h->runtime()).recentPlays())
            if (p.name == name) return true;
        return false;
    }

    template <class T>
    std::shared_ptr<T> newest() {
        std::shared_ptr<T> found;
        for (auto& c : root()->children())
            if (auto s = std::dynamic_pointer_cast<T>(c)) found = s;
        return found;
    }
    std::shared_ptr<specialized::Niv2::Tamsel_sc1> scene() { return newest<specialized::Niv2::Tamsel_sc1>(); }

    // From the chooser through the opening pictures and Vessa's first words to the moment
    // the meadow takes clicks.
    void startScene1() {
        ASSERT_TRUE(h->press(kM + "scena_1"));
        ASSERT_EQ(root()->currentFrame(), 2);
        h->until([&] { return root()->currentFrame() == 5; }, 12000);
        waitEnabled();
    }
    // The scene the helpers below act on: its clip sc_<n> and its bar banner_<n>.
    int sceneNo = 1;
    std::string sceneClip() const { return "sc_" + std::to_string(sceneNo); }
    // The scene takes clicks again (an object's step is over).
    void waitEnabled() {
        ASSERT_TRUE(h->until([&] { return clip("st")->hasEventListener("mouseDown"); }, 30000));
    }
    // Shows the view whose scene x is x (1200 left, 400 middle, -400 right).
    void view(double x) {
        for (int i = 0; i < 3 && clip(sceneClip())->x() != x; ++i)
            ASSERT_TRUE(h->press(kM + (clip(sceneClip())->x() < x ? "st" : "dr")));
        ASSERT_EQ(clip(sceneClip())->x(), x);
    }
    // Clicks a thing in the scene and waits until the scene is ready again.
    void clickAndWait(const std::string& path) {
        ASSERT_TRUE(h->click(kM + sceneClip() + "/" + path)) << path;
        h->ticks(1);
        waitEnabled();
    }
    // Collects object n where it lies (in the view on show) and waits for it to be put away.
    void collect(int n) {
        std::string el = "el_" + std::to_string(n);
        ASSERT_TRUE(h->click(kM + sceneClip() + "/" + el)) << el;
        ASSERT_TRUE(h->until([&] { return !clip(sceneClip() + "/" + el)->visible(); }, 5000));
        waitEnabled();
        EXPECT_EQ(clip("banner_" + std::to_string(sceneNo) + "/" + el)->alpha(), 1) << el;
    }

    // The memory game: cards by motif.
    std::map<int, std::vector<int>> motifs(int count, const std::string& suffix) {
        std::map<int, std::vector<int>> m;
        for (int i = 1; i <= count; ++i) m[clip("memoMc/mc_" + std::to_string(i) + suffix)->currentFrame()].push_back(i);
        return m;
    }
    // Turns every pair, each as a player who knows where they are.
    void winMemo(int count, const std::string& suffix) {
        for (auto& [motif, at] : motifs(count, suffix)) {
            for (int i : at) {
                ASSERT_TRUE(h->click(kM + "memoMc/peste_" + std::to_string(i) + suffix));
                h->advanceMs(400);
            }
        }
    }

    // The catch game, steered by tilt readings as a player would.
    void steerOnce(bool wantWrong) {
        std::vector<rt::ClipPtr> flakes;
        for (int i = 0; i < 10; ++i) flakes.push_back(clip("gameMc/pica_" + std::to_string(i)));
        auto cos = clip("gameMc/cos");
        using minigamestest::Aim;
        auto [x, y] = minigamestest::tiltTowards(cos, minigamestest::basketTarget(flakes, cos, wantWrong ? Aim::Wrong : Aim::Right));
        h->tilt(x, y);
        h->ticks(1);
    }
    template <class P>
    bool playCatchUntil(P pred, bool wantWrong, double maxMs = 120000) {
        const double end = h->runtime().nowMs() + maxMs;
        while (!pred()) {
            if (h->runtime().nowMs() > end) return false;
            steerOnce(wantWrong);
        }
        h->tilt(0, 0);
        return true;
    }

    std::unique_ptr<harness::GameHarness> h = std::make_unique<harness::GameHarness>();
    rt::ModuleLoaderPtr loader;
};

}  // namespace niv2test
