/*
 * Checks how listeners on display objects are registered, called and let go. The fixture hangs a
 * child in a parent on the stage, and the tests dispatch by hand or move nodes on and off the
 * stage. Listeners append to a list that is mostly compared whole, so a missing, extra or
 * misplaced call fails the test. Ownership is checked through weak pointers, which expire once the
 * last listener holding an object has let it go.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RuntimeTestSupport.h"

using namespace rt;

namespace {

// onPing casts currentTarget without a check, so it may only be registered on display objects.
// currentTarget is the node whose listener is running, so one bubbling event leaves a different
// name at each level.
struct Recorder : EventTarget {
    std::vector<std::string> seen;
    void onPing(Event& e) { seen.push_back("ping@" + static_cast<DisplayObject*>(e.currentTarget)->name()); }
    void onOther(Event& e) { seen.push_back("other"); }
};

// The runtime is a base class, so it is built before the nodes below and outlives them.
struct Events : ::testing::Test, rtt::RuntimeFixture {
    std::shared_ptr<Container> parent = rt::make<Container>();
    std::shared_ptr<Container> child = rt::make<Container>();
    std::shared_ptr<Recorder> rec = rt::make<Recorder>();
    void SetUp() override {
        parent->setName("parent");
        child->setName("child");
        parent->addChild(child);
        runtime.stage()->addChild(parent);
    }
};

TEST_F(Events, BubblingReachesAncestorsAndOnlyWhenAsked) {
    parent->on("ping", rec.get(), &Recorder::onPing);
    child->on("ping", rec.get(), &Recorder::onPing);
    child->dispatchEvent("ping", true);
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"ping@child", "ping@parent"}));
    rec->seen.clear();
    child->dispatchEvent("ping", false);
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"ping@child"}));
}

TEST_F(Events, SameOwnerAndMethodRegistersOnceAndRemovesWithoutToken) {
    child->on("ping", rec.get(), &Recorder::onPing);
    child->on("ping", rec.get(), &Recorder::onPing);
    child->on("ping", rec.get(), &Recorder::onOther);  // another method is another listener
    auto rec2 = rt::make<Recorder>();
    child->on("ping", rec2.get(), &Recorder::onPing);  // another owner too
    child->dispatchEvent("ping");
    // Three registrations for rec give two calls: the repeated onPing counts once, and the calls
    // come in the order of registration.
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"ping@child", "other"}));
    EXPECT_EQ(rec2->seen.size(), 1u);
    child->off("ping", rec.get(), &Recorder::onPing);
    rec->seen.clear();
    child->dispatchEvent("ping");
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"other"}));
}

TEST_F(Events, ListenerKeepsItsOwnerAlive) {
    std::weak_ptr<Recorder> weak;
    {
        auto owner = rt::make<Recorder>();
        weak = owner;
        child->on("ping", owner.get(), &Recorder::onPing);
    }
    ASSERT_FALSE(weak.expired());
    // The pointer from lock() holds the owner until the whole statement ends, so off() gets a live
    // object even as it drops the listener's hold.
    child->off("ping", weak.lock().get(), &Recorder::onPing);
    EXPECT_TRUE(weak.expired());
}

TEST_F(Events, ChangesDuringDispatchApplyFromTheNextDispatch) {
    std::vector<std::string> log;
    // Declared ahead of the first listener, which captures it by reference and reads the id only
    // when it runs, after the second listener has been registered.
    ListenerId second = 0;
    ListenerId first = child->on("ping", [&](Event&) {
        log.push_back("first");
        child->off(second);                                          // removed: skipped now
        child->on("ping", [&](Event&) { log.push_back("added"); });  // added: runs next time
    });
    second = child->on("ping", [&](Event&) { log.push_back("second"); });
    child->dispatchEvent("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    // Left on, the first listener would log again in the second dispatch and add yet another
    // listener.
    child->off(first);
    log.clear();
    child->dispatchEvent("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"added"}));
}

// A sole listener taken off while it runs (by itself, with all of its target's listeners, or
// by its scope closing) lets go of its owner only once it has returned.
TEST_F(Events, ASoleListenerTakenOffWhileItRunsKeepsItsOwnerUntilItReturns) {
    // The owner and its target hold each other, through on_ and through the listener, so it goes
    // only when the listener is taken off. fire() reads its members after takeOff, which needs the
    // owner still alive.
    struct Once : EventTarget {
        std::shared_ptr<Container> on_;
        std::function<void(Once&)> takeOff;
        std::vector<std::string>* log;
        void fire(Event&) {
            takeOff(*this);
            log->push_back("fired " + on_->name());  // the owner is still whole here
        }
    };
    auto scope = std::make_shared<Scope>("level");
    const std::vector<std::pair<std::string, std::function<void(Once&)>>> ways = {
        {"itself", [](Once& o) { o.on_->off("ping", &o, &Once::fire); }},
        {"all", [](Once& o) { o.on_->removeAllListeners(); }},
        {"scope", [&scope](Once&) { scope->close(); }},
    };
    for (auto& [name, takeOff] : ways) {
        std::vector<std::string> log;
        std::weak_ptr<Once> weak;
        {
            // The listener is registered while this scope is current, so closing the scope takes
            // it off. Leaving the block drops the local pointer, and the listener alone then holds
            // the owner.
            ScopeGuard in(scope);
            auto once = rt::make<Once>();
            once->on_ = child;
            once->takeOff = takeOff;
            once->log = &log;
            child->on("ping", once.get(), &Once::fire);
            weak = once;
        }
        child->dispatchEvent("ping");
        // The second dispatch must add nothing, which shows that the listener is really off.
        child->dispatchEvent("ping");
        EXPECT_EQ(log, (std::vector<std::string>{"fired child"})) << name;
        EXPECT_TRUE(weak.expired()) << name;
        // A closed scope is not used again; the "scope" entry captures the variable by reference
        // and so closes whichever scope is current.
        scope = std::make_shared<Scope>("level");
    }
}

TEST_F(Events, RemovingTheTargetDuringBubblingStillReachesTheOldPath) {
    std::vector<std::string> log;
    child->on("ping", [&](Event&) {
        // The child has no parent from here on, yet the parent must still hear this event.
        parent->removeChild(child);
        log.push_back("child");
    });
    parent->on("ping", [&](Event&) { log.push_back("parent"); });
    child->dispatchEvent("ping", true);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(Events, AddedToStageReachesNodeAndDescendants) {
    auto holder = rt::make<Container>();
    auto inner = rt::make<Container>();
    holder->addChild(inner);
    std::vector<std::string> log;
    holder->on(ev::ADDED_TO_STAGE, [&](Event&) { log.push_back("holder"); });
    inner->on(ev::ADDED_TO_STAGE, [&](Event&) { log.push_back("inner"); });
    inner->on(ev::REMOVED_FROM_STAGE, [&](Event&) { log.push_back("inner out"); });
    runtime.stage()->addChild(holder);
    runtime.stage()->removeChild(holder);
    // Only holder was added and removed, yet inner hears both, after its parent on the way in.
    // Holder has no listener for removal, so it logs nothing then.
    EXPECT_EQ(log, (std::vector<std::string>{"holder", "inner", "inner out"}));
}

}  // namespace
