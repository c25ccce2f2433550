// From start-up to the final screen and back to the menu, through the player's clicks only.
#include "MenusFixture.h"

namespace menustest {
namespace {

class MenusPlay : public MenusFixture {};

TEST_F(MenusPlay, StartUpToTheFinalScreenAndBack) {
    startMain();
    h->until([&] { return root->currentFrame() == 2; }, 6000);  // the panel's answer at 5 s
    ASSERT_TRUE(h->click("main/btn_sound"));
    EXPECT_EQ(clip("btn_sound")->currentFrame(), 2);
    ASSERT_TRUE(h->click("main/btn_sound"));
    EXPECT_EQ(clip("btn_sound")->currentFrame(), 1);

    ASSERT_TRUE(h->click("main/btn_playGame"));
    ASSERT_EQ(root->currentFrame(), 3);
    ASSERT_TRUE(h->click("main/niv1"));
    ASSERT_EQ(root->currentFrame(), 4);
    h->until([&] { return h->find("main/mcLoad/_main/Orlavine") != nullptr; }, 5000);
    h->advanceMs(500);
    ASSERT_TRUE(h->click("main/btn_back"));
    ASSERT_EQ(root->currentFrame(), 3);

    ASSERT_TRUE(h->click("main/niv2"));
    h->until([&] { return h->find("main/mcLoad/_main/Skarvelle") != nullptr; }, 5000);
    h->until([&] {
        auto b = h->find("main/mcLoad/_main/Skarvelle/scena_1");
        return b && b->buttonMode();
    }, 10000);
    // Level 2 ends with its last scene; until that scene is built the level says so itself.
    finishLevel(newest<specialized::Tamsel_main>(*root));
    ASSERT_EQ(root->currentFrame(), 5);
    EXPECT_EQ(h->text("main/txtPG"), std::to_string(*store().getInt("punctaj")));
    h->advanceMs(3000);
    ASSERT_TRUE(h->click("main/btn_replay"));
    EXPECT_EQ(root->currentFrame(), 2);
}

}  // namespace
}  // namespace menustest
