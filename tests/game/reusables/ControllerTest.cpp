#include "game/reusables/Controller.h"

#include "ReusablesFixture.h"

namespace reustest {
namespace {

// A controller that counts what the base runs, and one delayed step.
class Probe : public reusables::Controller {
public:
    int added = 0, updated = 0, later = 0;
    rt::Clip* rootSeen = nullptr;
    rt::TimerPtr waiting;

    void startLater(double ms) { waiting = after(ms, &Probe::step); }

protected:
    void addStage() override {
        ++added;
        rootSeen = _root.get();
    }
    void updateStage() override { ++updated; }

private:
    void step() { ++later; }
};

class ReusablesController : public ReusablesFixture {};

TEST_F(ReusablesController, StartsOnceOnTheStageWithTheRootItSitsOn) {
    auto probe = inModule([] { return rt::make<Probe>(); });
    EXPECT_EQ(probe->added, 0) << "nothing before it is on the stage";
    root->addChild(probe);
    EXPECT_EQ(probe->added, 1);
    EXPECT_EQ(probe->updated, 1);
    EXPECT_EQ(probe->rootSeen, root.get());
    // Moved around, or added again, it does not start over.
    root->removeChild(probe);
    root->addChild(probe);
    root->addChildAt(probe, 0);
    EXPECT_EQ(probe->added, 1);
    EXPECT_EQ(probe->updated, 1);
}

// after(ms, method) runs once on time while the controller lives and its module is loaded,
// never keeps the controller alive, and stops with the module.
TEST_F(ReusablesController, AfterRunsOnceHoldsItsOwnerWeaklyAndStopsWithTheModule) {
    auto probe = inModule([] { return rt::make<Probe>(); });
    root->addChild(probe);
    inModule([&] { probe->startLater(500); });
    ms(450);
    EXPECT_EQ(probe->later, 0);
    ms(100);
    EXPECT_EQ(probe->later, 1);
    ms(1000);
    EXPECT_EQ(probe->later, 1);

    // Dropped before its time: the timer does not keep it.
    std::weak_ptr<Probe> gone;
    {
        auto dropped = inModule([] { return rt::make<Probe>(); });
        inModule([&] { dropped->startLater(200); });
        gone = dropped;
    }
    EXPECT_TRUE(gone.expired());
    ms(300);

    // Unloading the module stops a pending step.
    inModule([&] { probe->startLater(200); });
    auto timer = probe->waiting;
    loader->unload();
    ms(300);
    EXPECT_EQ(probe->later, 1);
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(runtime().activeTimers(), 0u);
}

}  // namespace
}  // namespace reustest
