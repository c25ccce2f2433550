/*
 * Sends clicks through the harness to clips of the fixture module and checks which handlers run or
 * which refusal comes back. The AppClickTest tests start with "Fix" loaded into a harness that
 * reads the temporary assets folder. A click can be asked for in two ways: h.click turns a refusal
 * into a test failure, while h.driver().click hands the refusal back as text. Tests of refusals
 * therefore either inspect that text or catch the failure with EXPECT_NONFATAL_FAILURE.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "FixtureModule.h"
#include "app/ClickPoint.h"
#include "harness/GameHarness.h"

namespace {

// The order of the members matters: h is built from assets.dir(), so assets must come first.
// Destruction runs backwards, so the folder is still there while the harness shuts down.
struct AppClickTest : ::testing::Test {
    apptest::FixtureAssets assets;
    harness::GameHarness h{7, assets.dir()};
    void SetUp() override { ASSERT_TRUE(h.loadModule("Fix")); }
};

TEST_F(AppClickTest, ClicksAFreeClipThroughTheRealHitTest) {
    auto dog = h.clip("Fix/dog");
    std::vector<std::string> events;
    for (const char* type : {rt::ev::MOUSE_DOWN, rt::ev::MOUSE_UP, rt::ev::CLICK})
        dog->on(type, [&events](rt::Event& e) { events.push_back(e.type); });
    ASSERT_TRUE(h.click("Fix/dog"));
    EXPECT_EQ(events, (std::vector<std::string>{"mouseDown", "mouseUp", "click"}));
    EXPECT_TRUE(dog->getBounds().contains(h.runtime().mouseX(), h.runtime().mouseY()));
}

TEST_F(AppClickTest, FindsTheUncoveredPartOfAPartlyCoveredClip) {
    auto flap = h.clip("Fix/flap");
    int clicks = 0;
    h.clip("Fix/peek")->on(rt::ev::CLICK, [&clicks](rt::Event&) { ++clicks; });
    ASSERT_TRUE(h.click("Fix/peek"));
    EXPECT_EQ(clicks, 1);
    // The flap ends at x 270 (220 plus half of 100), so a click that reaches peek has to land at
    // 270 or further right.
    EXPECT_GE(h.runtime().mouseX(), flap->getBounds().right());
}

TEST_F(AppClickTest, RefusesClipsThePointerCannotReachAndSaysWhy) {
    struct Case {
        const char* path;
        const char* fragment;
    };
    // A path is resolved one part at a time and the message names the part that failed:
    // "Fix/dog/eye" gets as far as Fix/dog, while "Nope/cat" already stops at the module.
    const Case cases[] = {
        {"Fix/cat", "Fix/cat: Fix/cat is covered by Fix/box"},
        {"Fix/ghost", "is hidden"},
        {"Fix/deaf", "does not take the pointer"},
        {"Fix/nope", "no \"nope\" in Fix"},
        {"Fix/dog/eye", "no \"eye\" in Fix/dog"},
        {"Nope/cat", "no module \"Nope\" on the stage"},
    };
    for (const auto& c : cases) {
        std::string error = h.driver().click(c.path);
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.path << " -> " << error;
    }
}

TEST_F(AppClickTest, HarnessFailsTheTestOnACoveredClip) {
    int clicks = 0;
    h.clip("Fix/cat")->on(rt::ev::CLICK, [&clicks](rt::Event&) { ++clicks; });
    // The macro wants exactly one non-fatal failure containing this text, so a harness that
    // reported the refusal twice would fail here too.
    EXPECT_NONFATAL_FAILURE(h.click("Fix/cat"), "covered by Fix/box");
    EXPECT_EQ(clicks, 0);
    // Once the lid is gone the same click goes through.
    h.clip("Fix/box")->setVisible(false);
    EXPECT_TRUE(h.click("Fix/cat"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(AppClickTest, ContainerWithoutMouseChildrenTakesTheClickForThem) {
    auto root = h.clip("Fix");
    root->setMouseChildren(false);
    std::string error = h.driver().click("Fix/dog");
    EXPECT_NE(error.find("is inside Fix"), std::string::npos) << error;
}

TEST_F(AppClickTest, HarnessReadsClipsAndTextsAndRunsTheClock) {
    auto root = h.clip("Fix");
    EXPECT_EQ(h.text("Fix/txtScore"), "0");
    EXPECT_TRUE(h.until([&] { return root->currentLabel() == "end"; }, 1000));
    EXPECT_EQ(root->currentFrame(), 3);
    // The walker's tween runs from x 0 on frame 1 to 200 on frame 3, so this holds only once the
    // root has reached its last frame.
    EXPECT_DOUBLE_EQ(h.clip("Fix/walker")->x(), 200);
    EXPECT_EQ(h.find("Fix/nope"), nullptr);
    EXPECT_NONFATAL_FAILURE(h.clip("Fix/nope"), "no \"nope\" in Fix");
    EXPECT_NONFATAL_FAILURE(h.text("Fix/dog"), "not a text field");
    EXPECT_NONFATAL_FAILURE(h.until([] { return false; }, 100), "within 100 ms");
}

// A plain TEST without the fixture class, so no module has been loaded before the one that fails.
TEST(AppHarness, StrictContentFaultFailsTheTestWhereItHappened) {
    apptest::FixtureAssets assets;
    harness::GameHarness h(1, assets.dir());
    EXPECT_NONFATAL_FAILURE(h.loadModule("Missing", 1000), "content fault: module Missing cannot be loaded");
}

}  // namespace
