// While a level is shown, what the main module keeps under it must not take the pointer: the
// level covers the whole stage, so a tap where the level has nothing to press reaches nothing
// of the menus (only the back arrow stays above the level).
#include <string>
#include <vector>

#include "MenusFixture.h"

namespace menustest {
namespace {

using reusables::VarClass;

class MenusUnderALevel : public MenusFixture {
protected:
    // Every point of a grid over the stage where the pointer reaches a clip of the main
    // module that the level covers.
    std::vector<std::string> mainClipsUnderTheLevel() {
        auto mcLoad = clip("mcLoad");
        auto back = clip("btn_back");
        std::vector<std::string> found;
        for (int y = 4; y < rt::Stage::kHeight; y += 12) {
            for (int x = 4; x < rt::Stage::kWidth; x += 12) {
                rt::DisplayObject* hit = runtime().stage()->hitTarget({double(x), double(y)});
                if (!hit || !root->contains(hit) || mcLoad->contains(hit) || back->contains(hit)) continue;
                std::string where = rt::pathOf(*hit) + " at " + std::to_string(x) + "," + std::to_string(y);
                if (found.empty() || found.back().rfind(rt::pathOf(*hit), 0) != 0) found.push_back(where);
            }
        }
        return found;
    }
    // A tap where the music switch lies under the level.
    void tapOverTheSwitch() {
        rt::Rect r = clip("btn_sound")->getBounds();
        double x = r.x + r.width / 2, y = r.y + r.height / 2;
        runtime().pointerMove(x, y);
        runtime().pointerDown(x, y);
        runtime().pointerUp(x, y);
        h->ticks(1);
    }
};

TEST_F(MenusUnderALevel, TapsOnTheHubAndInSceneOneReachNothingOfTheMenus) {
    toChooser();
    startLevel("niv1");
    const std::string level = "main/mcLoad/_main/Orlavine/";
    h->until([&] {
        auto b = h->find(level + "scena_1");
        return b && b->buttonMode();
    }, 10000);

    EXPECT_EQ(mainClipsUnderTheLevel(), std::vector<std::string>{}) << "on the hub";
    tapOverTheSwitch();
    EXPECT_EQ(VarClass::_vol, 1) << "the hidden switch turned the voices off";
    EXPECT_EQ(clip("btn_sound")->currentFrame(), 1);

    ASSERT_TRUE(h->press(level + "scena_1"));
    h->until([&] { return std::dynamic_pointer_cast<rt::Clip>(h->find("main/mcLoad/_main/Orlavine"))->currentFrame() == 3; },
             20000);
    EXPECT_EQ(mainClipsUnderTheLevel(), std::vector<std::string>{}) << "in scene 1";
    tapOverTheSwitch();
    EXPECT_EQ(VarClass::_vol, 1);
    EXPECT_EQ(playing("soundB"), 1u) << "the music plays on";

    // Back on the chooser the switch is there again, with its wiring.
    ASSERT_TRUE(h->press("main/btn_back"));
    ASSERT_EQ(root->currentFrame(), 3);
    h->advanceMs(300);
    tapOverTheSwitch();
    EXPECT_EQ(VarClass::_vol, 0);
    EXPECT_EQ(clip("btn_sound")->currentFrame(), 2);
}

}  // namespace
}  // namespace menustest
