/*
 * Puppeteers a clip named btnTest with a simulated pointer and checks what a ButtonClass built on
 * it does to its frame, glow filters, button mode and handler. Handlers only bump counters, so a
 * registration that is missing, doubled or left behind shows up as a wrong number after the next
 * press. Each test ends its buttons with removeAll, which is itself under test for what it
 * detaches and what it leaves on the clip.
 */
#include "game/reusables/ButtonClass.h"

#include "ReusablesFixture.h"

namespace reustest {
namespace {

using reusables::ButtonClass;
using reusables::VarClass;

class ReusablesButton : public ReusablesFixture {};

// The two flags act independently: butBol decides whether the frame moves, glowBol whether the
// glow appears. With {true, false}, hovering takes the clip from frame 1 to 2 and back while its
// filters stay empty.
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
        // The next row puts a button with other flags on the same clip name, so this one has to
        // let go first.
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
    // Checked before releaseAt, because a handler that waited for the release would still show 0
    // here.
    EXPECT_EQ(runs, 1) << "acts on press, before any release";
    EXPECT_EQ(pressed, btn.get());
    EXPECT_EQ(pressed->name(), "btnTest");
    releaseAt(middle(*btn));
    EXPECT_EQ(runs, 1);
}

// The same owner and method given twice for one clip is one registration, as with any
// listener; another owner, another method or a plain function is a registration of its own.
struct Counter : rt::Object {
    int runs = 0, others = 0;
    void hit(rt::Event&) { ++runs; }
    void other(rt::Event&) { ++others; }
};

TEST_F(ReusablesButton, SameHandlerTwiceRunsOncePerPress) {
    auto btn = clip("btnTest");
    auto counter = rt::make<Counter>();
    auto second = rt::make<Counter>();
    // Clip and construction stay fixed, so registrations made through this differ only in owner or
    // method.
    auto make = [&](Counter* owner, void (Counter::*method)(rt::Event&)) {
        return inModule([&] { return rt::make<ButtonClass>(btn, owner, method); });
    };
    auto first = make(counter.get(), &Counter::hit);
    auto again = make(counter.get(), &Counter::hit);
    press(*btn);
    // Two live buttons, one press, one run: the second construction added no registration.
    EXPECT_EQ(counter->runs, 1);

    auto otherMethod = make(counter.get(), &Counter::other);
    auto otherOwner = make(second.get(), &Counter::hit);
    int plain = 0;
    auto lambda = inModule([&] { return rt::make<ButtonClass>(btn, [&plain](rt::Event&) { ++plain; }); });
    press(*btn);
    // The duplicate pair again adds one, 1 to 2, while the three distinct registrations run once
    // each.
    EXPECT_EQ(counter->runs, 2);
    EXPECT_EQ(counter->others, 1);
    EXPECT_EQ(second->runs, 1);
    EXPECT_EQ(plain, 1);

    // Removing either duplicate removes the one registration, and only that one.
    again->removeAll();
    press(*btn);
    // Stays at 2 although first was never removed itself; the other three move on from 1 to 2.
    EXPECT_EQ(counter->runs, 2);
    EXPECT_EQ(counter->others, 2);
    EXPECT_EQ(second->runs, 2);
    EXPECT_EQ(plain, 2);
    // The registration behind first went with again, so this also calls removeAll on a button with
    // nothing left to detach.
    for (auto* b : {&first, &otherMethod, &otherOwner, &lambda}) (*b)->removeAll();
    press(*btn);
    EXPECT_EQ(counter->others, 2);
    EXPECT_EQ(plain, 2);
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
    // Leaving would have put frame 1 back had the hover end still been attached.
    EXPECT_EQ(btn->currentFrame(), 2);
    hover(*btn);
    press(*btn);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(runtime().handCursor());

    // A new button on the clip after removeAll works again.
    auto again = inModule([&] { return rt::make<ButtonClass>(btn, [&](rt::Event&) { ++runs; }); });
    press(*btn);
    // One more than before: the removed button adds nothing, or this would be 3.
    EXPECT_EQ(runs, 2);
    again->removeAll();
}

}  // namespace
}  // namespace reustest
