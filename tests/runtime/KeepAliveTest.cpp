// Objects that run by themselves (listening to their own per-frame event, or to a timer they
// started) need no holder: they live until they stop or their scope closes, then go.
#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "runtime/Scope.h"
#include "runtime/Timer.h"

namespace {

// Counts frames until it has seen `frames` of them, then stops listening.
class Runner : public rt::EventTarget {
public:
    explicit Runner(int frames, int* seen) : frames_(frames), seen_(seen) {
        on(rt::ev::ENTER_FRAME, this, &Runner::frame);
    }
    ~Runner() override {
        if (auto other = stopsWhenGone.lock()) other->stop();
    }
    void stop() { off(rt::ev::ENTER_FRAME, this, &Runner::frame); }
    std::weak_ptr<Runner> stopsWhenGone;

private:
    void frame(rt::Event&) {
        if (++*seen_ >= frames_) stop();
    }
    int frames_;
    int* seen_;
};

// Waits for a timer of its own, listening to it with a member.
class Waiter : public rt::EventTarget {
public:
    explicit Waiter(bool* rang) : rang_(rang) {
        timer_ = rt::make<rt::Timer>(100, 1);
        timer_->on(rt::ev::TIMER, this, &Waiter::ring);
        timer_->start();
    }

private:
    void ring(rt::Event&) {
        *rang_ = true;
        timer_->off(rt::ev::TIMER, this, &Waiter::ring);
    }
    rt::TimerPtr timer_;
    bool* rang_;
};

TEST(KeepAlive, RunningObjectsLiveUntilTheyStopOrTheirScopeCloses) {
    rtt::RuntimeFixture f;
    int seen = 0, forever = 0;
    bool rang = false;
    auto scope = std::make_shared<rt::Scope>("level");
    std::weak_ptr<Runner> runner, endless;
    std::weak_ptr<Waiter> waiter;
    {
        rt::ScopeGuard guard(scope);
        runner = rt::make<Runner>(5, &seen);
        endless = rt::make<Runner>(1000000, &forever);
        waiter = rt::make<Waiter>(&rang);
    }
    f.runtime.runTicks(4);
    EXPECT_EQ(seen, 4);
    EXPECT_FALSE(runner.expired());
    EXPECT_FALSE(waiter.expired()) << "its running timer holds it";
    f.runtime.runTicks(3);
    EXPECT_EQ(seen, 5) << "it stopped by itself";
    EXPECT_TRUE(runner.expired()) << "and was let go";
    EXPECT_TRUE(rang);
    f.runtime.tick();
    EXPECT_TRUE(waiter.expired()) << "its timer has run out";

    EXPECT_FALSE(endless.expired());
    scope->close();
    int before = forever;
    f.runtime.tick();
    EXPECT_EQ(forever, before) << "a closed scope stops it";
    EXPECT_TRUE(endless.expired());
    EXPECT_EQ(f.runtime.enterFrameListeners(), 0u);
}

// The runtime looks over its per-frame list only when listeners came or went; what changes
// while it lets objects go, or between ticks, must still be seen on the next tick.
TEST(KeepAlive, ObjectsStoppedByOthersAreLetGoOnTheNextTick) {
    rtt::RuntimeFixture f;
    int first = 0, second = 0, third = 0;
    std::weak_ptr<Runner> a, b, c;
    {
        auto runA = rt::make<Runner>(2, &first);
        auto runB = rt::make<Runner>(1000000, &second);
        runA->stopsWhenGone = runB;
        a = runA, b = runB;
    }
    f.runtime.runTicks(2);
    EXPECT_TRUE(a.expired()) << "it stopped itself and was let go";
    EXPECT_FALSE(b.expired()) << "its stop came as the first was let go";
    int seen = second;
    f.runtime.tick();
    EXPECT_EQ(second, seen);
    EXPECT_TRUE(b.expired());

    c = rt::make<Runner>(1000000, &third);
    f.runtime.tick();
    c.lock()->stop();  // between ticks
    f.runtime.tick();
    EXPECT_EQ(third, 1);
    EXPECT_TRUE(c.expired());
    EXPECT_EQ(f.runtime.enterFrameListeners(), 0u);
}

}  // namespace
