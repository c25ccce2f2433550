#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "RuntimeTestSupport.h"

using namespace rt;

namespace {

// Two overlapping buttons on the stage: "under" at 0..100, "over" at 50..150 (on top).
struct Input : ::testing::Test, rtt::RuntimeFixture {
    std::shared_ptr<Container> under = button("under", 0);
    std::shared_ptr<Container> over = button("over", 50);
    std::vector<std::string> log;
    std::shared_ptr<Container> button(const std::string& name, double x) {
        auto c = rt::make<Container>();
        c->setName(name);
        c->addChild(rt::make<Shape>(rtt::box(0, 0, 100, 100)));
        c->setX(x);
        runtime.stage()->addChild(c);
        for (const char* type : {ev::MOUSE_DOWN, ev::MOUSE_UP, ev::CLICK, ev::MOUSE_OVER, ev::MOUSE_OUT})
            c->on(type, [this, name, type](Event&) { log.push_back(name + " " + type); });
        return c;
    }
    std::string hit(double x, double y) {
        auto* t = runtime.stage()->hitTarget({x, y});
        return t ? t->name() : "-";
    }
};

TEST_F(Input, HitTestingHonoursOrderVisibilityAndMouseFlags) {
    EXPECT_EQ(hit(75, 50), "over");
    EXPECT_EQ(hit(25, 50), "under");
    EXPECT_EQ(hit(175, 50), "-");
    over->setVisible(false);
    EXPECT_EQ(hit(75, 50), "under");
    over->setVisible(true);
    over->setMouseEnabled(false);  // transparent to the pointer, children unchanged
    EXPECT_EQ(hit(75, 50), "under");
    over->setMouseEnabled(true);

    auto inner = rt::make<Container>();
    inner->setName("inner");
    inner->addChild(rt::make<Shape>(rtt::box(0, 0, 20, 20)));
    over->addChild(inner);
    EXPECT_EQ(hit(55, 5), "inner");
    over->setMouseChildren(false);  // the container answers for its subtree
    EXPECT_EQ(hit(55, 5), "over");
    over->setMouseEnabled(false);  // and with neither, the pointer goes through to what is below
    EXPECT_EQ(hit(55, 5), "under");
    over->setMouseChildren(true);
    EXPECT_EQ(hit(55, 5), "inner");
}

// A drawing that takes no pointer (confetti over a scene) lets it through to what lies
// below, and its shape is not asked: a hit mask can cost a bitmap drawn on the game thread.
TEST_F(Input, ADrawingThatTakesNoPointerIsNotHitTested) {
    struct Counted : rtt::BoxGraphic {
        using rtt::BoxGraphic::BoxGraphic;
        mutable int asked = 0;
        bool hitShape(Point p) const override {
            ++asked;
            return rtt::BoxGraphic::hitShape(p);
        }
    };
    auto counted = std::make_shared<Counted>(Rect{0, 0, 200, 200});
    auto confetti = rt::make<Shape>(counted);
    confetti->setMouseEnabled(false);
    runtime.stage()->addChild(confetti);
    EXPECT_EQ(hit(75, 50), "over");
    EXPECT_EQ(counted->asked, 0);
    confetti->setMouseEnabled(true);  // a drawing straight on the stage answers for nobody
    EXPECT_EQ(hit(75, 50), "-");
    EXPECT_EQ(counted->asked, 1);
}

TEST_F(Input, ClickNeedsDownAndUpOnTheSameNode) {
    runtime.pointerDown(75, 50);
    runtime.pointerUp(75, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"over mouseOver", "over mouseDown", "over mouseUp", "over click"}));
    log.clear();
    runtime.pointerDown(75, 50);
    runtime.pointerUp(25, 50);  // released elsewhere: no click anywhere
    EXPECT_EQ(log, (std::vector<std::string>{"over mouseDown", "over mouseOut", "under mouseOver", "under mouseUp"}));
}

// A double tap: what the first tap opened (it came on the stage, was made visible or sits
// in a clip made visible) takes no press from the second tap, nor does that release click;
// after the settling time it does. What was there before the tap, or appeared by itself
// later, takes presses at once.
TEST_F(Input, WhatATapJustOpenedTakesNoPressForAMoment) {
    auto pressOver = [&] {
        log.clear();
        runtime.pointerDown(75, 50);
        runtime.pointerUp(75, 50);
        return std::find(log.begin(), log.end(), "over mouseDown") != log.end() &&
               std::find(log.begin(), log.end(), "over click") != log.end();
    };
    auto firstTap = [&] {
        runtime.pointerDown(25, 50);
        runtime.pointerUp(25, 50);
    };
    auto frame = rt::make<Container>();  // what "over" may sit in
    runtime.stage()->addChild(frame);
    const struct {
        const char* name;
        std::function<void()> appear;
    } cases[] = {
        {"added to the stage", [&] { runtime.stage()->removeChild(over); runtime.stage()->addChild(over); }},
        {"made visible", [&] { over->setVisible(false); over->setVisible(true); }},
        {"inside a clip made visible", [&] {
             frame->setVisible(false);
             frame->setVisible(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.advanceMs(1000);
        firstTap();
        c.appear();  // the tap's handler opened it
        EXPECT_GT(runtime.settlingMs(*over), 0);
        runtime.advanceMs(150);
        EXPECT_FALSE(pressOver()) << "the second tap of a double tap";
        EXPECT_EQ(std::count(log.begin(), log.end(), "over mouseUp"), 1) << "the release still arrives";
        runtime.advanceMs(Runtime::kSettleMs - 150);
        EXPECT_EQ(runtime.settlingMs(*over), 0);
        EXPECT_TRUE(pressOver());
        if (c.name == std::string("made visible")) frame->addChild(over);  // for the next case
    }

    runtime.advanceMs(1000);
    firstTap();
    EXPECT_EQ(runtime.settlingMsAt(75, 50), 0) << "there before the tap";
    runtime.advanceMs(400);
    over->setVisible(false);
    over->setVisible(true);  // by itself, long after the tap
    EXPECT_TRUE(pressOver());
}

TEST_F(Input, DragKeepsTheRegistrationPointUnderThePointerOrTheGrabOffset) {
    runtime.pointerMove(60, 70);
    runtime.startDrag(over, true);
    EXPECT_DOUBLE_EQ(over->x(), 60);
    EXPECT_DOUBLE_EQ(over->y(), 70);
    runtime.pointerMove(200, 300);
    EXPECT_DOUBLE_EQ(over->x(), 200);
    EXPECT_DOUBLE_EQ(over->y(), 300);
    runtime.stopDrag();
    runtime.pointerMove(10, 10);
    EXPECT_DOUBLE_EQ(over->x(), 200);

    runtime.pointerMove(210, 320);  // grab 10, 20 inside
    runtime.startDrag(over, false, Rect{0, 0, 400, 350});
    runtime.pointerMove(300, 400);
    EXPECT_DOUBLE_EQ(over->x(), 290);
    EXPECT_DOUBLE_EQ(over->y(), 350);  // kept inside the rectangle
}

// Any release ends a drag: the dragged node hears it also when the pointer is over another
// node (here "over", on top of it), once, and a release over itself stays one release.
TEST_F(Input, ADraggedNodeHearsTheReleaseWhereverItIs) {
    runtime.pointerMove(25, 50);
    runtime.startDrag(under, false);
    runtime.pointerMove(75, 50);  // "under" follows, below "over"
    log.clear();
    runtime.pointerUp(75, 50);
    EXPECT_EQ(std::count(log.begin(), log.end(), "over mouseUp"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "under mouseUp"), 1) << "the held node missed the release";
    runtime.stopDrag();

    runtime.startDrag(under, false);
    runtime.pointerMove(20, 60);
    log.clear();
    runtime.pointerUp(20, 60);
    EXPECT_EQ(log, std::vector<std::string>{"under mouseUp"});
    runtime.stopDrag();
    runtime.pointerMove(75, 50);
    log.clear();
    runtime.pointerUp(75, 50);  // no drag: only what is under the pointer
    EXPECT_EQ(log, std::vector<std::string>{"over mouseUp"});
}

TEST_F(Input, GeometryConvertsThroughNestedTransforms) {
    auto inner = rt::make<Container>();
    inner->addChild(rt::make<Shape>(rtt::box(-10, -10, 20, 20)));
    inner->setScale(2);
    inner->setX(10);
    over->addChild(inner);
    Point g = inner->localToGlobal({5, 0});
    EXPECT_DOUBLE_EQ(g.x, 50 + 10 + 10);
    Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    Rect b = inner->getBounds();
    EXPECT_DOUBLE_EQ(b.x, 40);
    EXPECT_DOUBLE_EQ(b.width, 40);
    EXPECT_DOUBLE_EQ(inner->width(), 40);
    inner->setWidth(10);
    EXPECT_DOUBLE_EQ(inner->scaleX(), 0.5);
    EXPECT_TRUE(under->hitTestObject(*over));
    over->setX(100);  // touching edges do not overlap
    EXPECT_FALSE(under->hitTestObject(*over));
}

// Hit tests keep each node's inverse transform until the node moves; every way of moving
// it must be seen: code's setters, and keyframes.
TEST_F(Input, HitsFollowEveryChangeOfTransform) {
    struct Change {
        std::string what;
        std::function<void(DisplayObject&)> apply;
        Point now, before;  // where "over" is hit now, and a point of its old place it left
    };
    const std::vector<Change> changes = {
        {"x", [](DisplayObject& d) { d.setX(200); }, {250, 50}, {75, 50}},
        {"y", [](DisplayObject& d) { d.setY(200); }, {75, 250}, {75, 50}},
        {"scaleX", [](DisplayObject& d) { d.setScaleX(0.1); }, {55, 50}, {75, 50}},
        {"scaleY", [](DisplayObject& d) { d.setScaleY(0.5); }, {120, 40}, {120, 75}},
        {"rotation", [](DisplayObject& d) { d.setRotation(90); }, {25, 50}, {120, 50}},
    };
    for (auto& c : changes) {
        over->setX(50), over->setY(0), over->setScale(1), over->setRotation(0);
        ASSERT_EQ(hit(c.before.x, c.before.y), "over") << c.what;
        c.apply(*over);
        EXPECT_EQ(hit(c.now.x, c.now.y), "over") << c.what;
        EXPECT_NE(hit(c.before.x, c.before.y), "over") << c.what;
    }
    over->setX(50), over->setY(0), over->setScale(1), over->setRotation(0);
    over->setScaleY(0);  // squashed: covers no point
    EXPECT_EQ(hit(75, 50), "under");

    rtt::ModuleBuilder mb;
    auto& s = mb.symbol("Mover", 2);
    auto& span = rtt::ModuleBuilder::span(s, 0, 1, 2);
    span.graphic = rtt::box(0, 0, 100, 100);
    span.name = "mover";
    span.keys = {Keyframe{1, 0.0, 300.0}, Keyframe{2, 300.0, 300.0}};
    auto clip = mb.def()->instantiate("Mover");
    clip->setName("clip");
    clip->stop();
    runtime.stage()->addChild(clip);
    EXPECT_EQ(hit(50, 350), "clip");
    clip->gotoAndStop(2);
    EXPECT_EQ(hit(50, 350), "-");
    EXPECT_EQ(hit(350, 350), "clip");
}

TEST_F(Input, BackKeyCanBeCancelled) {
    EXPECT_FALSE(runtime.keyDown(Key::Back));
    runtime.stage()->on(ev::KEY_DOWN, [](Event& e) {
        if (e.key == Key::Back) e.preventDefault();
    });
    EXPECT_TRUE(runtime.keyDown(Key::Back));
}

TEST_F(Input, HandCursorFollowsButtonMode) {
    over->setButtonMode(true);
    runtime.pointerMove(75, 50);
    EXPECT_TRUE(runtime.handCursor());
    runtime.pointerMove(25, 50);
    EXPECT_FALSE(runtime.handCursor());
}

}  // namespace
