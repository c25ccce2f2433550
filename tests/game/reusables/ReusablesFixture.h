#pragma once
// The ScoreTest module loaded in a headless game, with the game state at its start-up
// values. Components are built in the module's scope (as its own code would be), and the
// pointer goes through the runtime's real hit testing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/reusables/VarClass.h"
#include "harness/GameHarness.h"
#include "runtime/Lookup.h"
#include "runtime/Runtime.h"
#include "runtime/sound/SoundSystem.h"

namespace reustest {

class ReusablesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        reusables::VarClass::reset();
        loader = h.loadModule("ScoreTest");
        ASSERT_TRUE(loader && loader->loaded());
        root = loader->content();
    }
    void TearDown() override { reusables::VarClass::reset(); }

    // Runs f as code of the module.
    template <class F>
    auto inModule(F&& f) {
        rt::ScopeGuard guard(loader->moduleScope());
        return f();
    }
    rt::ClipPtr clip(const std::string& path) { return rt::need(*root, path); }
    std::shared_ptr<rt::TextField> text(const std::string& path) { return rt::need<rt::TextField>(*root, path); }

    rt::Runtime& runtime() { return h.runtime(); }
    rt::SoundSystem& sound() { return rt::SoundSystem::of(h.runtime()); }
    void ms(double t) { h.advanceMs(t); }
    void ticks(int n) { h.ticks(n); }

    // Stage point in the middle of a node's bounds, and pointer actions there.
    static rt::Point middle(const rt::DisplayObject& node) {
        rt::Rect r = node.getBounds();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void moveTo(rt::Point p) { runtime().pointerMove(p.x, p.y); }
    void pressAt(rt::Point p) { runtime().pointerDown(p.x, p.y); }
    void releaseAt(rt::Point p) { runtime().pointerUp(p.x, p.y); }
    void hover(const rt::DisplayObject& node) { moveTo(middle(node)); }
    void press(const rt::DisplayObject& node) { pressAt(middle(node)); }
    void away() { moveTo({790, 470}); }

    harness::GameHarness h;
    rt::ModuleLoaderPtr loader;
    rt::ClipPtr root;
};

}  // namespace reustest
