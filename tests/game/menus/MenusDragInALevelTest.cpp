// Level 1's kitten held by the pointer in the whole game, where the back arrow lies above
// the level: wherever the pointer is released, the drag ends; a press while it is held does
// not move its home; leaving the level in mid-drag leaves nothing on the pointer.
#include "MenusFixture.h"

namespace menustest {
namespace {

const std::string kLevel = "main/mcLoad/_main/Orlavine/";

class MenusDragInALevel : public MenusFixture {
protected:
    // From the chooser into scene 1, up to where the kitten can be picked up.
    void toTheKitten() {
        toChooser();
        startLevel("niv1");
        h->until([&] {
            auto b = h->find(kLevel + "scena_1");
            return b && b->buttonMode();
        }, 10000);
        ASSERT_TRUE(h->press(kLevel + "scena_1"));
        h->until([&] {
            auto k = h->find(kLevel + "sc_1/cat_1");
            return k && k->buttonMode();
        }, 30000);
        kitten = h->clip(kLevel + "sc_1/cat_1");
        home = {kitten->x(), kitten->y()};
    }
    rt::Point at() const { return {kitten->x(), kitten->y()}; }

    rt::ClipPtr kitten;
    rt::Point home;
};

TEST_F(MenusDragInALevel, AReleaseOverTheBackArrowEndsTheDragAsAMiss) {
    toTheKitten();
    ASSERT_TRUE(h->press(kLevel + "sc_1/cat_1"));
    ASSERT_EQ(runtime().dragged(), kitten.get());
    ASSERT_TRUE(h->move("main/btn_back"));
    ASSERT_TRUE(h->release("main/btn_back"));
    EXPECT_EQ(runtime().dragged(), nullptr) << "the kitten stays on the pointer";
    EXPECT_EQ(at(), home) << "a miss sends it home";
    EXPECT_EQ(root->currentFrame(), 4) << "a release does not press the arrow";

    // Picked up and missed again, it still goes to the same home, never left in mid-air.
    ASSERT_TRUE(h->press(kLevel + "sc_1/cat_1"));
    h->driver().moveTo(600, 120);
    h->driver().up();
    EXPECT_EQ(runtime().dragged(), nullptr);
    EXPECT_EQ(at(), home);
    EXPECT_TRUE(kitten->buttonMode()) << "it can be picked up again";
}

TEST_F(MenusDragInALevel, APressWhileHeldKeepsTheHome) {
    toTheKitten();
    ASSERT_TRUE(h->press(kLevel + "sc_1/cat_1"));
    h->driver().moveTo(600, 120);
    // A second press (another finger, a lost release) over the held kitten.
    ASSERT_TRUE(h->press(kLevel + "sc_1/cat_1"));
    h->driver().moveTo(650, 140);
    h->driver().up();
    EXPECT_EQ(runtime().dragged(), nullptr);
    EXPECT_EQ(at(), home) << "the second press recorded a new home point";
}

TEST_F(MenusDragInALevel, LeavingTheLevelInMidDragLeavesNothingOnThePointer) {
    toTheKitten();
    std::weak_ptr<rt::Clip> held = kitten;
    ASSERT_TRUE(h->press(kLevel + "sc_1/cat_1"));
    ASSERT_TRUE(h->press("main/btn_back"));
    EXPECT_EQ(root->currentFrame(), 3);
    h->driver().moveTo(300, 300);
    h->driver().up();
    h->ticks(2);
    EXPECT_EQ(runtime().dragged(), nullptr);
    kitten.reset();
    EXPECT_TRUE(held.expired()) << "the unloaded kitten is still kept for the pointer";
}

}  // namespace
}  // namespace menustest
