// The demo module as shipped: its description is sound with the real drawings, and the
// scene plays as its code and timelines say.
#include <gtest/gtest.h>

#include "game/demo/DemoMain.h"
#include "platform/render/SvgGraphic.h"
#include "runtime/ContentCheck.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Runtime.h"

namespace {

// Parses the shipped module without running it, with the real SVG factory, so a drawing that
// cannot be read shows up here and not first in a scene.
TEST(ModuleParse, DemoModuleIsSoundWithRealDrawings) {
    rt::FolderAssets assets(VESSA_ASSETS_DIR);
    plat::SvgFactory svg;
    std::vector<rt::ContentError> errors;
    auto def = rt::parseModule("Demo", assets, svg, errors);
    std::string got;
    for (auto& e : errors) got += e.str() + "\n";
    ASSERT_TRUE(def) << got;
    EXPECT_EQ(def->documentClass, "DemoMain");
    // The description holds the class only as a name; this checks that code is registered under
    // it.
    EXPECT_TRUE(rt::ClassRegistry::find("DemoMain"));
    EXPECT_EQ(def->soundFiles.at("pop"), "modules/Demo/sounds/pop.ogg");
    EXPECT_EQ(def->soundFiles.at("hello"), "modules/Demo/sounds/hello.ogg");
    // The heroine is drawn around her feet: the registration point is at the bottom centre.
    auto body = def->findSymbol("Vessa")->layers.at(0).spans.at(0).graphic;
    ASSERT_TRUE(body);
    // The y axis points down, so a top edge under -150 means that the figure rises more than 150
    // units above its registration point, and a bottom edge of 0 or more that it reaches down to
    // it.
    EXPECT_LT(body->bounds().x, 0);
    EXPECT_LT(body->bounds().y, -150);
    EXPECT_GE(body->bounds().bottom(), 0);
}

// Loads the shipped demo module into a runtime of its own and keeps its root as main. The tests
// then move time by hand with ticks or milliseconds and tap through the runtime's pointer calls.
class DemoScene : public ::testing::Test {
protected:
    rt::Runtime runtime{std::make_shared<rt::FolderAssets>(VESSA_ASSETS_DIR),
                        std::make_shared<plat::SvgFactory>()};
    rt::ModuleLoaderPtr loader = rt::make<rt::ModuleLoader>();
    std::shared_ptr<demo::DemoMain> main;

    void SetUp() override {
        // Strictness is set by a free function and not on this runtime, so TearDown has to switch
        // it off again for the tests that follow.
        rt::setStrict(true);
        runtime.stage()->addChild(loader);
        loader->load("Demo");
        // Loading may take a few ticks; the limit of five keeps a module that does not arrive from
        // hanging the test.
        for (int i = 0; i < 5 && !loader->loaded(); ++i) runtime.tick();
        main = std::dynamic_pointer_cast<demo::DemoMain>(loader->content());
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use main
        // without checking it. TearDown still runs.
        ASSERT_TRUE(main) << "the root is not a DemoMain";
    }
    void TearDown() override {
        loader->unload();
        rt::setStrict(false);
    }
    // Taps the middle of the node's width, 60% of the way down: bounds with y 100 and height 50
    // are tapped at y 130. The bounds are read at each call, so a moving node is hit where it is
    // now.
    void tapAt(const rt::DisplayObject& node) {
        rt::Rect b = node.getBounds();
        double x = b.x + b.width / 2, y = b.y + b.height * 0.6;
        runtime.pointerMove(x, y);
        runtime.pointerDown(x, y);
        runtime.pointerUp(x, y);
    }
    // Runs the root to its last frame, where it stops.
    void playIntro() {
        // The intro ends on frame 40, so 60 ticks leave some room, and the limit ends the loop if
        // the root does not stop.
        for (int i = 0; i < 60 && main->isPlaying(); ++i) runtime.tick();
        ASSERT_FALSE(main->isPlaying());
    }
};

TEST_F(DemoScene, IntroWalksInStopsAndAnnouncesItself) {
    int done = 0;
    // Attached before the intro runs, and counting, so that both a missing and a repeated event
    // would show.
    main->on("introDone", [&](rt::Event&) { ++done; });
    auto vessa = rt::need<rt::Clip>(*main, "mcVessa");
    EXPECT_DOUBLE_EQ(vessa->x(), -90);
    // The title is not there at the start; the timeline brings it in later, which is why it is
    // looked up only after the intro.
    EXPECT_FALSE(main->getChildByName("txtTitle"));
    playIntro();
    EXPECT_EQ(main->currentFrame(), 40);
    EXPECT_EQ(main->currentLabel(), "party");
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(vessa->x(), 300);
    auto title = rt::need<rt::TextField>(*main, "txtTitle");
    EXPECT_DOUBLE_EQ(title->alpha(), 1);

    // Nested clips keep their own playheads while the root stands still.
    auto tail = rt::need<rt::Clip>(*main, "mcCat/mcTail");
    int vessaFrame = vessa->currentFrame(), tailFrame = tail->currentFrame();
    // Five ticks must not be a whole number of loops for either clip, or its playhead would be
    // back where it was and the checks below would fail.
    runtime.runTicks(5);
    EXPECT_EQ(main->currentFrame(), 40);
    EXPECT_NE(vessa->currentFrame(), vessaFrame);
    EXPECT_NE(tail->currentFrame(), tailFrame);
}

TEST_F(DemoScene, TappedCatJumpsAndLandsWhereItSat) {
    playIntro();
    auto cat = rt::need<rt::Clip>(*main, "mcCat");
    const double seat = cat->y();
    tapAt(*cat);
    EXPECT_EQ(main->jumps(), 1);
    EXPECT_EQ(rt::need<rt::TextField>(*main, "txtJumps")->text(), "Jumps: 1");
    runtime.advanceMs(250);
    // Up is the smaller y, so this asks for the cat to be more than 60 units above its seat.
    EXPECT_LT(cat->y(), seat - 60);
    tapAt(*cat);  // in the air: no second jump
    EXPECT_EQ(main->jumps(), 1);
    // 650 ms after the first tap the jump is over, and the cat must be back exactly, with no
    // drift, before it may jump again.
    runtime.advanceMs(400);
    EXPECT_DOUBLE_EQ(cat->y(), seat);
    tapAt(*cat);
    EXPECT_EQ(main->jumps(), 2);
}

TEST_F(DemoScene, TappedStarLetsABalloonFloatAway) {
    playIntro();
    const int before = main->numChildren();
    tapAt(*rt::need<rt::Clip>(*main, "mcStar"));
    EXPECT_EQ(main->balloons(), 1);
    EXPECT_EQ(main->numChildren(), before + 1);
    runtime.advanceMs(3100);
    // The count returns only if the balloon is taken off the root; one merely faded or hidden
    // would still be counted.
    EXPECT_EQ(main->numChildren(), before);
}

}  // namespace
