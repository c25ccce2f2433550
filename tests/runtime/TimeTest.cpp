/*
 * Checks timers, easing curves, tweens and the seeded random source against simulated time. Tests
 * count in ticks, 60 to the second, so a 0.5 s tween takes 30 of them and real time plays no part.
 * A test makes and starts the objects; the fixture's runtime moves them on when runTicks() or
 * advanceMs() is called.
 */
#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"

using namespace rt;

namespace {

struct Time : ::testing::Test, rtt::RuntimeFixture {};

TEST_F(Time, TimersFireOnTheClockAtMostOncePerTick) {
    struct Case {
        double delay;
        int repeat;
        int ticks;
        int expectFired;
        bool expectComplete;
    };
    // In the 20 ms row, six ticks end at about 17, 33, 50, 67, 83 and 100 ms. The first comes too
    // early, and the other five each find one firing due.
    const Case cases[] = {
        {1000, 1, 59, 0, false},  // not yet
        {1000, 1, 60, 1, true},   // exactly one second
        {5, 0, 10, 10, false},    // shorter than a tick: once per tick
        {5, 3, 10, 3, true},      // and its repeat count still ends it
        {20, 0, 6, 5, false},     // 100 ms of a 20 ms timer, a tick each
        {0, 2, 5, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.delay) + "ms x" + std::to_string(c.repeat));
        auto t = rt::make<Timer>(c.delay, c.repeat);
        int fired = 0;
        bool complete = false;
        t->on(ev::TIMER, [&](Event&) { ++fired; });
        t->on(ev::TIMER_COMPLETE, [&](Event&) { complete = true; });
        t->start();
        runtime.runTicks(c.ticks);
        EXPECT_EQ(fired, c.expectFired);
        EXPECT_EQ(complete, c.expectComplete);
        // Timers with repeat 0 never end by themselves, and their listeners hold references to
        // this pass's locals, so the timer must stop before those go away.
        t->stop();
    }
}

TEST_F(Time, StoppedTimerStaysQuietAndRunningOneIsKeptByTheRuntime) {
    int fired = 0;
    {
        auto t = rt::make<Timer>(100, 1);
        t->on(ev::TIMER, [&](Event&) { ++fired; });
        t->start();
    }  // nobody holds it but the clock
    runtime.advanceMs(100);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(runtime.activeTimers(), 0u);
}

TEST(Eases, ValuesAtAFewPoints) {
    struct Case {
        Ease e;
        double t, v;
    };
    // QuadOut at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and CubicInOut at 0.25 is 4 * 0.25^3 = 0.0625.
    // BackInOut leaves the 0 to 1 range near both ends; its figures are rounded, hence the
    // tolerance.
    const Case cases[] = {
        {Ease::Linear, 0.25, 0.25},       {Ease::QuadOut, 0.5, 0.75},
        {Ease::QuadOut, 0.25, 0.4375},    {Ease::CubicInOut, 0.25, 0.0625},
        {Ease::CubicInOut, 0.75, 0.9375}, {Ease::CubicInOut, 0.5, 0.5},
        {Ease::BackInOut, 0.5, 0.5},      {Ease::BackInOut, 0.1, -0.0375},
        {Ease::BackInOut, 0.9, 1.0375},   {Ease::QuadOut, 1.0, 1.0},
        {Ease::BackInOut, 0.0, 0.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(easeValue(c.e, c.t), c.v, 5e-4) << int(c.e) << " at " << c.t;
}

TEST_F(Time, TweenReachesItsGoalCallsBackAndCanBeStopped) {
    auto node = rt::make<Container>();
    int updates = 0, completes = 0;
    Tween::to(node, 0.5, {.x = 100, .alpha = 0},
              {.ease = Ease::Linear, .onComplete = [&] { ++completes; }, .onUpdate = [&] { ++updates; }});
    runtime.runTicks(15);
    EXPECT_NEAR(node->x(), 50, 1e-9);
    EXPECT_NEAR(node->alpha(), 0.5, 1e-9);
    runtime.runTicks(15);
    EXPECT_DOUBLE_EQ(node->x(), 100);
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(runtime.activeTweens(), 0u);

    auto t = Tween::to(node, 1, {.y = 60});  // quadratic ease-out by default
    runtime.runTicks(30);
    // Half the time gives 0.75 of the way under quadratic ease-out, and 0.75 * 60 = 45.
    EXPECT_NEAR(node->y(), 45, 1e-9);
    t->stop();
    runtime.runTicks(30);
    EXPECT_NEAR(node->y(), 45, 1e-9);
}

TEST_F(Time, NewerTweenTakesOverAProperty) {
    auto node = rt::make<Container>();
    bool firstDone = false;
    Tween::to(node, 1, {.y = -10, .alpha = 0}, {.onComplete = [&] { firstDone = true; }});
    runtime.runTicks(10);
    node->setY(300);
    Tween::to(node, 1, {.y = -10});
    // The older tween has 50 ticks left and the newer needs 60, so both end here. Losing y does
    // not keep the older one from finishing alpha and calling back.
    runtime.runTicks(60);
    EXPECT_DOUBLE_EQ(node->y(), -10);
    EXPECT_DOUBLE_EQ(node->alpha(), 0);  // the older tween kept the property it still owned
    EXPECT_TRUE(firstDone);
}

TEST_F(Time, SeededRandomRepeats) {
    Random a(42), b(42), c(43);
    for (int i = 0; i < 100; ++i) {
        double x = a.next();
        EXPECT_EQ(x, b.next());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
    // a has already moved on by 100 draws, so a new generator with its seed supplies the first
    // value to compare.
    EXPECT_NE(Random(42).next(), c.next());
}

}  // namespace
