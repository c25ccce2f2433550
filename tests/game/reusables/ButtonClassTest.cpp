#include "game/reusables/ButtonClass.h"

#include "ReusablesFixture.h"

namespace reustest {
namespace {

using reusables::ButtonClass;
using reusables::VarClass;

class ReusablesButton : public ReusablesFixture {};

TEST_F(ReusablesButton, HoverFollowsItsFlags) {
    // Without butBol the clip starts on frame 2, so that neither hover start nor hover end
    // may move it.
    struct Case {
        bool butBol, glowBol;
        int startFrame, hoverFrame, outFrame;
        bool glows;
    } cases[] = {{true, true, 1, 2, 1, true},
                 {false, true, 2, 2, 2, true},
                 {true, false, 1, 2, 1, false},
                 {false, false, 2, 2, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "butBol " << c.butBol << " glowBol " << c.glowBol);
        auto btn = clip("btnTest");
        btn->gotoAndStop(c.startFrame);
        auto b = inModule([&] { return rt::make<ButtonClass>(btn, [](rt::Event&) {}, c.butBol, c.glowBol); });
        EXPECT_TRUE(btn->buttonMode());
        hover(*btn);
        EXPECT_EQ(btn->currentFrame(), c.hoverFrame);
        if (c.glows) {
            EXPECT_EQ(btn->filters(), std::vector<rt::GlowFilter>{VarClass::GLOWS.glowsSelect});
        } else {
            EXPECT_TRUE(btn->filters().empty());
        }
        away();
        EXPECT_EQ(btn->currentFrame(), c.outFrame);
        EXPECT_TRUE(btn->filters().empty());
        b->removeAll();
    }
}

TEST_F(ReusablesButton, ActsOnPressWithThePressedClip) {
    auto btn = clip("btnTest");
    int runs = 0;
    rt::DisplayObject* pressed = nullptr;
    auto b = inModule([&] {
        return rt::make<ButtonClass>(btn, [&](rt::Event& e) {
            ++runs;
            pressed = e.currentDisplay();
        });
    });
    press(*btn);
    EXPECT_EQ(runs, 1) << "acts on press, before any release";
    EXPECT_EQ(pressed, btn.get());
    EXPECT_EQ(pressed->name(), "btnTest");
    releaseAt(middle(*btn));
    EXPECT_EQ(runs, 1);
}

// The same handler given twice for one clip is one registration, as with any listener.
struct Counter {
    int runs = 0;
    void hit(rt::Event&) { ++runs; }
};

TEST_F(ReusablesButton, SameHandlerTwiceRunsOncePerPress) {
    auto btn = clip("btnTest");
    Counter counter;
    Counter* c = &counter;
    auto make = [&] { return inModule([&] { return rt::make<ButtonClass>(btn, [c](rt::Event& e) { c->hit(e); }); }); };
    auto first = make();
    auto second = make();
    press(*btn);
    EXPECT_EQ(counter.runs, 1);

    // A different handler on the same clip is a registration of its own.
    int other = 0;
    auto third = inModule([&] { return rt::make<ButtonClass>(btn, [&other](rt::Event&) { ++other; }); });
    press(*btn);
    EXPECT_EQ(counter.runs, 2);
    EXPECT_EQ(other, 1);

    // Removing either duplicate removes the one registration.
    second->removeAll();
    press(*btn);
    EXPECT_EQ(counter.runs, 2);
    EXPECT_EQ(other, 2);
    first->removeAll();
    third->removeAll();
}

TEST_F(ReusablesButton, RemoveAllDetachesAndKeepsTheLook) {
    auto btn = clip("btnTest");
    int runs = 0;
    auto b = inModule([&] { return rt::make<ButtonClass>(btn, [&](rt::Event&) { ++runs; }); });
    hover(*btn);
    press(*btn);
    EXPECT_EQ(runs, 1);
    b->removeAll();
    EXPECT_FALSE(btn->buttonMode());
    EXPECT_EQ(btn->currentFrame(), 2) << "a button pressed while hovered keeps its hover look";
    EXPECT_EQ(btn->filters().size(), 1u);
    away();
    EXPECT_EQ(btn->currentFrame(), 2);
    hover(*btn);
    press(*btn);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(runtime().handCursor());

    // A new button on the clip after removeAll works again.
    auto again = inModule([&] { return rt::make<ButtonClass>(btn, [&](rt::Event&) { ++runs; }); });
    press(*btn);
    EXPECT_EQ(runs, 2);
    again->removeAll();
}

}  // namespace
}  // namespace reustest
