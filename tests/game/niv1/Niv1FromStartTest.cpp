// The way a child gets to the cats: start-up, menu, chooser, level 1, scene 1 to its end,
// and back to the chooser, all through clicks on the drawn clips.
#include "Niv1Fixture.h"

namespace niv1test {
namespace {

class Niv1FromStart : public Niv1Fixture {};

TEST_F(Niv1FromStart, MenuChooserSceneOneAndBack) {
    h.start();
    auto mainRoot = [&] { return std::dynamic_pointer_cast<rt::Clip>(h.find("main")); };
    ASSERT_TRUE(h.until([&] { return mainRoot() && mainRoot()->currentFrame() == 2; }, 6000));
    ASSERT_TRUE(h.click("main/btn_playGame"));
    ASSERT_TRUE(h.click("main/niv1"));
    ASSERT_TRUE(h.until([&] { return h.find("Orlavine") != nullptr; }, 5000));
    for (auto& l : h.runtime().loaders())
        if (l->moduleName() == "Orlavine") loader = l;
    ASSERT_TRUE(loader);

    waitHubReady();
    playScene1();
    EXPECT_EQ(store().getInt("l1"), 2);
    EXPECT_EQ(store().getInt("l2"), 1);
    EXPECT_EQ(store().getInt("punctaj"), 60);
    // Back on the hub, scene 2's lock breaks.
    auto lock = std::dynamic_pointer_cast<rt::Clip>(clip("scena_2")->getChildByName("lacat"));
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->isPlaying());
    waitHubReady();

    ASSERT_TRUE(h.click("main/btn_back"));
    EXPECT_EQ(mainRoot()->currentFrame(), 3);
    EXPECT_FALSE(h.find("Orlavine"));
    EXPECT_EQ(h.runtime().activeTimers(), 0u);
}

}  // namespace
}  // namespace niv1test
