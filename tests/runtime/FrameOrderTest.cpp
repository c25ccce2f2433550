#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"

using namespace rt;

namespace {

// One tick runs its steps in a fixed order: queued work, timers, timelines and their
// scripts, the per-frame tick, tweens.
TEST(FrameOrder, OneTickRunsItsStepsInOrder) {
    rtt::RuntimeFixture f;
    auto& runtime = f.runtime;
    std::vector<std::string> log;

    rtt::ModuleBuilder mb;
    mb.symbol("S", 2);
    auto clip = mb.def()->instantiate("S");
    runtime.stage()->addChild(clip);
    runtime.tick();  // made between ticks: waits one tick before it plays
    clip->gotoAndStop(1);
    clip->play();
    clip->addFrameScript(2, [&] { log.push_back("script"); });

    auto timer = rt::make<Timer>(0, 1);
    timer->on(ev::TIMER, [&](Event&) { log.push_back("timer"); });
    timer->start();
    auto node = rt::make<Container>();
    Tween::to(node, 1, {.x = 10}, {.onUpdate = [&] { log.push_back("tween"); }});
    runtime.stage()->on(ev::ENTER_FRAME, [&](Event&) { log.push_back("enterFrame"); });
    runtime.post([&] { log.push_back("posted"); });

    runtime.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "timer", "script", "enterFrame", "tween"}));
}

// A script may take clips off the stage, its own and ones not yet advanced, when the stage
// was all that held them: those do not advance, and go once the tick's timelines are done.
TEST(FrameOrder, ClipsAScriptTakesOffTheStageAreNotAdvancedAndGoAfterThePass) {
    rtt::RuntimeFixture f;
    rtt::ModuleBuilder mb;
    mb.symbol("S", 3);
    std::vector<std::string> log;
    std::weak_ptr<Clip> first, second;
    {
        auto a = mb.def()->instantiate("S");
        auto b = mb.def()->instantiate("S");
        f.runtime.stage()->addChild(a);
        f.runtime.stage()->addChild(b);
        first = a, second = b;
        Clip* ra = a.get();
        Clip* rb = b.get();
        a->addFrameScript(2, [&f, &log, ra, rb] {
            f.runtime.stage()->removeChild(rb);
            f.runtime.stage()->removeChild(ra);
            log.push_back("a at " + std::to_string(ra->currentFrame()));
        });
        b->addFrameScript(2, [&log] { log.push_back("b"); });
    }
    f.runtime.tick();  // made between ticks: they wait
    f.runtime.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a at 2"}));
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());
}

// Playing clips advance parents before children, in child order; the order follows every
// change of the tree between ticks (the runtime lists the clips again only after one).
TEST(FrameOrder, TimelinesAdvanceInTheOrderOfTheTreeAsItIsNow) {
    rtt::RuntimeFixture f;
    rtt::ModuleBuilder mb;
    mb.symbol("S", 50);
    std::vector<std::string> log;
    auto make = [&](const std::string& name) {
        auto c = mb.def()->instantiate("S");
        c->setName(name);
        for (int frame = 1; frame <= 50; ++frame) c->addFrameScript(frame, [&log, name] { log.push_back(name); });
        return c;
    };
    auto a = make("a"), b = make("b"), c = make("c");
    auto stage = f.runtime.stage();
    stage->addChild(a);
    stage->addChild(b);
    f.runtime.tick();  // made between ticks: they wait
    log.clear();
    auto order = [&] {
        log.clear();
        f.runtime.tick();
        std::string s;
        for (auto& n : log) s += n;
        return s;
    };
    EXPECT_EQ(order(), "ab");
    EXPECT_EQ(order(), "ab") << "nothing changed";
    stage->setChildIndex(b.get(), 0);
    EXPECT_EQ(order(), "ba");
    a->addChild(c);  // a child plays after its parent; made before the last tick, it plays now
    EXPECT_EQ(order(), "bac");
    stage->addChildAt(a, 0);  // moved to the bottom with what it holds
    EXPECT_EQ(order(), "acb");
    b->addChild(c);  // from one parent to another
    EXPECT_EQ(order(), "abc");
    b->removeChild(c);
    EXPECT_EQ(order(), "ab");
    stage->removeChild(a);
    EXPECT_EQ(order(), "b");
}

TEST(FrameOrder, WorkPostedDuringATickWaitsForTheNext) {
    rtt::RuntimeFixture f;
    int runs = 0;
    f.runtime.post([&] {
        ++runs;
        f.runtime.post([&] { ++runs; });
    });
    f.runtime.tick();
    EXPECT_EQ(runs, 1);
    f.runtime.tick();
    EXPECT_EQ(runs, 2);
}

}  // namespace
