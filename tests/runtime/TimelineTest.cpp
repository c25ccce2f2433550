/*
 * Checks how a clip's playhead builds, keeps and drops the children its layers describe, and when
 * frame scripts run. Both fixtures write a symbol into a ModuleBuilder, instantiate it and put the
 * clip on the stage; tests then move it by go-to calls or by ticks. Timeline hands each test a
 * clip stopped on frame 1, while Scripts leaves its clip playing.
 */
#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "runtime/Lookup.h"

using namespace rt;
using rtt::ModuleBuilder;

namespace {

// Root "S" with 10 frames:
//   layer 0: "always" over 1-10 (a nested 4-frame clip "Spin")
//   layer 1: "early" over 1-4, "late" over 7-10 (drawings)
//   layer 2: "mid" over 3-8, moving from x 0 at frame 3 to x 50 at frame 8 (linear)
struct Timeline : ::testing::Test, rtt::RuntimeFixture {
    ModuleBuilder mb;
    ClipPtr clip;
    void SetUp() override {
        auto& spin = mb.symbol("Spin", 4);
        ModuleBuilder::span(spin, 0, 1, 4).graphic = rtt::box(0, 0, 5, 5);
        auto& s = mb.symbol("S", 10);
        s.labels = {{"start", 1}, {"middle", 5}};
        auto& a = ModuleBuilder::span(s, 0, 1, 10);
        a.symbol = "Spin";
        a.name = "always";
        auto& e = ModuleBuilder::span(s, 1, 1, 4);
        e.graphic = rtt::box(0, 0, 10, 10);
        e.name = "early";
        // This second span on layer 1 may move the first in memory, so "early" has to be complete
        // before this call and e must not be used after it.
        auto& l = ModuleBuilder::span(s, 1, 7, 10);
        // "late" is an instance of Spin, like "always", so tests can cast it to Clip and read its
        // playhead.
        l.symbol = "Spin";
        l.name = "late";
        auto& m = ModuleBuilder::span(s, 2, 3, 8);
        m.graphic = rtt::box(0, 0, 10, 10);
        m.name = "mid";
        m.keys = {Keyframe{3, 0.0, 0.0}, Keyframe{8, 50.0, 0.0}};
        // The ease sits on the key that starts the move and covers the stretch up to the next key,
        // here frames 3 to 8.
        m.keys[0].tween = Ease::Linear;
        clip = mb.def()->instantiate("S");
        runtime.stage()->addChild(clip);
        runtime.tick();  // made between ticks, it shows frame 1 for a tick before it plays
        // Only the outer clip stops; the Spin inside it plays on.
        clip->stop();
    }
    // Gives an empty pointer when the current frame has no child of that name.
    DisplayPtr child(const std::string& n) { return clip->getChildByName(n); }
};

// An instance lives as long as its span: a go-to within the span keeps the object, leaving the
// span drops it, and entering builds a new one. For example, 4 to 7 stays inside "mid" (3-8),
// while 9 to 4 enters it from outside.
TEST_F(Timeline, SpanRuleAcrossGotos) {
    struct Case {
        int from, to;
        const char* name;
        enum { Kept, Fresh, Gone } expect;
    };
    const Case cases[] = {
        {1, 4, "always", Case::Kept}, {1, 4, "early", Case::Kept},  {1, 5, "early", Case::Gone},
        {1, 9, "late", Case::Fresh},  {9, 2, "late", Case::Gone},   {9, 2, "early", Case::Fresh},
        {4, 7, "mid", Case::Kept},    {9, 4, "mid", Case::Fresh},   {1, 1, "always", Case::Kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.from) + "->" + std::to_string(c.to));
        clip->gotoAndStop(c.from);
        DisplayPtr before = child(c.name);
        // The alpha is a marker: a kept instance still has 0.5 after the go-to, a new one starts
        // at 1. In the Fresh rows the starting frame lies outside the span, so there is nothing to
        // mark.
        if (before) before->setAlpha(0.5);  // what code did to it
        clip->gotoAndStop(c.to);
        DisplayPtr after = child(c.name);
        switch (c.expect) {
            case Case::Kept:
                ASSERT_TRUE(before);
                EXPECT_EQ(before, after);
                EXPECT_DOUBLE_EQ(after->alpha(), 0.5);
                break;
            case Case::Fresh:
                ASSERT_TRUE(after);
                EXPECT_NE(before, after);
                EXPECT_DOUBLE_EQ(after->alpha(), 1.0);
                break;
            case Case::Gone:
                EXPECT_FALSE(after);
                break;
        }
        // The rows share one clip, and "always" survives them all, so the marker must be cleared
        // for the next row.
        if (after) after->setAlpha(1);
    }
}

TEST_F(Timeline, CodeRemovedChildStaysAwayInItsSpanAndComesBackFreshOnReentry) {
    // Holding the removed child also keeps its address from being used again, so the comparison at
    // the end really tells two objects apart.
    auto early = child("early");
    clip->removeChild(early);
    clip->gotoAndStop(3);
    EXPECT_FALSE(child("early"));  // same span: the removal holds
    clip->gotoAndStop(6);
    clip->gotoAndStop(2);
    ASSERT_TRUE(child("early"));
    EXPECT_NE(child("early"), early);
}

TEST_F(Timeline, CodeChildrenAreNeverRemovedAndStayAbove) {
    auto mine = rt::make<Container>();
    mine->setName("mine");
    clip->addChild(mine);
    clip->gotoAndStop(9);
    clip->gotoAndStop(1);
    EXPECT_EQ(child("mine"), mine);
    // Frame 1 shows "always" and "early", so "mine" is expected at index 2 of 3 even though
    // "early" was rebuilt after it was added.
    EXPECT_EQ(clip->getChildIndex(mine.get()), clip->numChildren() - 1);
}

// Children stand in layer order, not in the order they entered.
TEST_F(Timeline, FreshInstancesTakeTheirLayerPlace) {
    clip->gotoAndStop(7);  // always(0), late(1), mid(2)
    EXPECT_LT(clip->getChildIndex(child("always").get()), clip->getChildIndex(child("late").get()));
    EXPECT_LT(clip->getChildIndex(child("late").get()), clip->getChildIndex(child("mid").get()));
    clip->gotoAndStop(2);  // early enters above "always", which stays
    EXPECT_LT(clip->getChildIndex(child("always").get()), clip->getChildIndex(child("early").get()));
}

TEST_F(Timeline, KeyframesMoveTheInstanceUntilCodeTakesItOver) {
    clip->gotoAndStop(3);
    auto mid = child("mid");
    clip->gotoAndStop(5);
    EXPECT_DOUBLE_EQ(mid->x(), 20.0);  // 2 of 5 frames of 0 -> 50
    clip->gotoAndStop(8);
    EXPECT_DOUBLE_EQ(mid->x(), 50.0);
    // Setting x from code ends the keyframes' hold on it. On frame 4 they would give 10, one fifth
    // of the way to 50, but 7 stays. All the frames visited lie within 3-8, so it is the same
    // instance throughout.
    mid->setX(7);
    clip->gotoAndStop(4);
    EXPECT_DOUBLE_EQ(mid->x(), 7.0);
}

TEST_F(Timeline, PlayingAdvancesOnePerTickAndWraps) {
    clip->gotoAndPlay(9);
    runtime.tick();
    EXPECT_EQ(clip->currentFrame(), 10);
    runtime.tick();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(Timeline, LabelsAndClamping) {
    clip->gotoAndStop("middle");
    EXPECT_EQ(clip->currentFrame(), 5);
    clip->gotoAndStop(7);
    // currentLabel() looks back to the nearest label at or before the frame, so 7 still reports
    // the one on 5; currentFrameLabel() wants a label on the frame itself.
    EXPECT_EQ(clip->currentLabel(), "middle");
    EXPECT_EQ(clip->currentFrameLabel(), "");
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 10);
    EXPECT_THROW(clip->gotoAndStop("nowhere"), ContentFault);
}

TEST_F(Timeline, NestedClipsKeepTheirOwnPlayheads) {
    clip->stop();
    auto spin = std::dynamic_pointer_cast<Clip>(child("always"));
    ASSERT_TRUE(spin);
    int before = spin->currentFrame();
    runtime.runTicks(2);
    EXPECT_EQ(clip->currentFrame(), 1);
    // Spin has four frames, so this sum holds only from its frame 1 or 2; more ticks would make it
    // wrap.
    EXPECT_EQ(spin->currentFrame(), before + 2);
}

TEST_F(Timeline, ClipsMadeInATickWaitForTheNextOne) {
    // Frame 6 is just before the span of "late" (7-10), so the tick itself has to build the clip
    // rather than this go-to.
    clip->gotoAndPlay(6);
    runtime.tick();  // enters 7: "late" is built in this tick and shows its first frame
    auto late = std::dynamic_pointer_cast<Clip>(child("late"));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->currentFrame(), 1);
    runtime.tick();
    EXPECT_EQ(late->currentFrame(), 2);
}

// Scripts: a 6-frame clip that stops on 3 and dispatches "gata" on 6.
struct Scripts : ::testing::Test, rtt::RuntimeFixture {
    ModuleBuilder mb;
    ClipPtr clip;
    std::vector<std::string> log;
    void SetUp() override {
        auto& s = mb.symbol("S", 6);
        s.scripts[3].stop = true;
        s.scripts[6].dispatch = "gata";
        s.scripts[6].stop = true;
        clip = mb.def()->instantiate("S");
        runtime.stage()->addChild(clip);
        // Listening on the stage instead of the clip shows that the event bubbles. The frame is
        // read while the event is being dispatched.
        runtime.stage()->on("gata", [this](Event& e) { log.push_back("gata " + std::to_string(clip->currentFrame())); });
    }
};

TEST_F(Scripts, RunOnPlayAndOnGoto) {
    runtime.runTicks(6);
    EXPECT_EQ(clip->currentFrame(), 3);  // the stop held
    EXPECT_FALSE(clip->isPlaying());
    clip->gotoAndStop(6);  // a go-to runs the script too, and it bubbles
    EXPECT_EQ(log, (std::vector<std::string>{"gata 6"}));
    clip->gotoAndStop(6);  // the current frame: nothing
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Scripts, StoppedClipToldToPlayGoesOnFromItsFrame) {
    runtime.runTicks(5);
    // The stop on frame 3 has already run and does not hold the clip a second time, so the next
    // tick moves on to 4.
    clip->play();
    runtime.tick();
    EXPECT_EQ(clip->currentFrame(), 4);
}

// The go-to made in the handler is put off until frame 6's script is done, but is carried out
// before the outer gotoAndStop() returns, so the second reading is 2. That script also stops the
// clip; it still ends up playing because the delayed go-to comes last.
TEST_F(Scripts, GotoFromAScriptHandlerWaitsForTheScriptToReturn) {
    std::vector<int> order;
    runtime.stage()->on("gata", [&](Event&) {
        clip->gotoAndPlay(2);
        order.push_back(clip->currentFrame());  // still 6 while the script runs
    });
    clip->gotoAndStop(6);
    order.push_back(clip->currentFrame());
    EXPECT_EQ(order, (std::vector<int>{6, 2}));
    EXPECT_TRUE(clip->isPlaying());
}

// A frame holds one code script, so "two" takes the place of "one". The authored script is kept
// apart and runs first, which puts "gata 6" ahead of "code 6".
TEST_F(Scripts, CodeScriptsRunAfterTheAuthoredOneAndReplaceEachOther) {
    clip->addFrameScript(2, [&] { log.push_back("one"); });
    clip->addFrameScript(2, [&] { log.push_back("two"); });
    clip->addFrameScript(6, [&] { log.push_back("code 6"); });
    clip->gotoAndStop(2);
    clip->gotoAndStop(6);
    EXPECT_EQ(log, (std::vector<std::string>{"two", "gata 6", "code 6"}));
}

// The playhead does not move to reach frame 1, so its script has to run when the clip is built.
// Otherwise the clip would have left frame 1 within these three ticks.
TEST_F(Scripts, FrameOneScriptRunsWhenBuilt) {
    auto& s = mb.symbol("Still", 3);
    s.scripts[1].stop = true;
    auto c = mb.def()->instantiate("Still");
    runtime.stage()->addChild(c);
    runtime.runTicks(3);
    EXPECT_EQ(c->currentFrame(), 1);
}

}  // namespace
