#pragma once
// Level 1 played headless through real input: the module Orlavine in a fresh game with an
// empty store, and the steps a player takes through the hub and scene 1.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/reusables/VarClass.h"
#include "game/specialized/Niv1/Tamsel_sc1.h"
#include "harness/GameHarness.h"
#include "runtime/Module.h"
#include "runtime/services/Store.h"
#include "runtime/sound/SoundSystem.h"

namespace niv1test {

inline const std::string kM = "Orlavine/";

class Niv1Fixture : public ::testing::Test {
protected:
    void SetUp() override { reusables::VarClass::reset(); }
    void TearDown() override { reusables::VarClass::reset(); }

    rt::Store& store() { return *h.runtime().service<rt::Store>(); }
    void load() { loader = h.loadModule("Orlavine"); }
    rt::ClipPtr root() { return loader->content(); }
    rt::ClipPtr clip(const std::string& path) { return h.clip(kM + path); }

    // Runs the clock until the hub's buttons react (a running lock has ended).
    void waitHubReady() {
        h.until([&] { return root()->currentFrame() == 1 && clip("scena_1")->buttonMode(); }, 5000);
    }
    bool soundStarted(const std::string& name) {
        for (auto& p : rt::SoundSystem::of(h.runtime()).recentPlays())
            if (p.name == name) return true;
        return false;
    }
    rt::SoundChannelPtr channelOf(const std::string& name) {
        for (auto& c : rt::SoundSystem::of(h.runtime()).channels())
            if (c->soundName() == name) return c;
        return nullptr;
    }

    // The scene 1 controller on the root (the newest one).
    std::shared_ptr<specialized::Niv1::Tamsel_sc1> scene() {
        std::shared_ptr<specialized::Niv1::Tamsel_sc1> found;
        for (auto& c : root()->children())
            if (auto s = std::dynamic_pointer_cast<specialized::Niv1::Tamsel_sc1>(c)) found = s;
        return found;
    }

    // From the hub to the moment the kitten can be dragged.
    void startScene1() {
        ASSERT_TRUE(h.press(kM + "scena_1"));
        ASSERT_EQ(root()->currentFrame(), 2);
        h.until([&] { return root()->currentFrame() == 3; }, 20000);
        h.until([&] { return clip("sc_1/cat_1")->buttonMode(); }, 10000);
    }
    // Drops the kitten at a stage point: press on it, carry it there, release over it.
    void dragKittenTo(double x, double y) {
        ASSERT_TRUE(h.press(kM + "sc_1/cat_1"));
        h.driver().moveTo(x, y);
        h.ticks(1);
        ASSERT_TRUE(h.release(kM + "sc_1/cat_1"));
        h.ticks(1);
    }
    // Hands the kitten over and waits for the chase to begin.
    void handOverAndWaitForChase() {
        dragKittenTo(330, 330);
        h.until([&] { return clip("sc_1")->currentFrame() == 2; }, 30000);
    }
    // One hover: the pointer comes from elsewhere onto the kitten.
    void hover(const std::string& cat) {
        h.driver().moveTo(400, 120);
        ASSERT_TRUE(h.move(kM + "sc_1/" + cat));
    }
    // Waits for a kitten's running move to end.
    void waitMoveEnd(const std::string& cat) {
        auto c = clip("sc_1/" + cat);
        h.until([&] {
            auto move = std::dynamic_pointer_cast<rt::Clip>(c->childAt(0));
            return !move || !move->isPlaying();
        }, 2000);
        h.ticks(1);
    }
    // Chases both runaways for their drawn number of hovers and catches them.
    void catchBoth() {
        auto sc = scene();
        for (int i = 1; i <= 2; ++i) {
            std::string cat = "cat_" + std::to_string(i + 1);
            int needed = sc->_arrNrPrinde[i - 1];
            for (int k = 0; k < needed; ++k) {
                hover(cat);
                waitMoveEnd(cat);
            }
            std::string place = std::string("c") + char('0' + i) + (needed == 3 ? "_1" : "_2");
            ASSERT_TRUE(h.click(kM + "sc_1/" + place));
        }
    }
    // Plays the whole of scene 1 from the hub to the hub again.
    void playScene1() {
        startScene1();
        handOverAndWaitForChase();
        catchBoth();
        h.until([&] { return root()->currentFrame() == 1; }, 60000);
    }

    harness::GameHarness h;
    rt::ModuleLoaderPtr loader;
};

}  // namespace niv1test
