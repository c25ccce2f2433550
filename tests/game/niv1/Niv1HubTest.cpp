/*
 * Loads the level with prepared progress in the store and checks what the hub makes of it: which
 * buttons react, which lock breaks, and what a press sets off. Progress is written before the
 * load, since the hub takes its state from the store at that point, and buttons are judged once a
 * breaking lock has ended. Tests that walk through a table build a separate GameHarness for each
 * case, so no store carries over, but VarClass is static and has to be reset by hand.
 */
#include <functional>
#include <optional>
#include <vector>

#include "Niv1Fixture.h"
#include "game/reusables/GAnalyticsAs.h"
#include "game/reusables/Controller.h"
#include "runtime/Trace.h"
#include "services/RecordingServices.h"

namespace niv1test {
namespace {

using reusables::VarClass;

class Niv1Hub : public Niv1Fixture {};

// In these cases a stored l of 0 shows as frame 1 and inert, 1 as frame 2 and active, 2 as frame 3
// and active. A lock is due when its scene has a nonzero l and its f is still true; the lowest
// such scene breaks its lock and has its f cleared.
struct HubCase {
    const char* what;
    std::vector<int> l;         // l1..l4 before the visit; empty: a fresh store
    std::vector<bool> f;        // f1..f4 before the visit
    int lockBreaks;             // the scene whose lock breaks, 0: none
    std::vector<int> frames;    // the buttons' frames afterwards
    std::vector<bool> active;   // which buttons react afterwards
    // The f1..f4 values once the hub is ready; a flag that was due but had to wait for another
    // lock is still true here.
    std::vector<bool> flagsAfter;
};

TEST_F(Niv1Hub, EachVisitShowsTheStoredStatesAndBreaksAtMostOneLock) {
    // Traced for "after scene 1": f1 is already false, scene 2 has l2 = 1 and f2 true, so lock 2
    // breaks and f2 turns false. Scenes 3 and 4 have l = 0, so f3 and f4 stay true for a later
    // visit.
    const HubCase cases[] = {
        {"fresh store", {}, {}, 1, {2, 1, 1, 1}, {true, false, false, false}, {false, true, true, true}},
        {"after scene 1", {2, 1, 0, 0}, {false, true, true, true}, 2, {3, 2, 1, 1},
         {true, true, false, false}, {false, false, true, true}},
        {"scene 4 opened", {2, 2, 2, 1}, {false, false, false, true}, 4, {3, 3, 3, 2},
         {true, true, true, true}, {false, false, false, false}},
        {"two locks due: only the first breaks", {2, 1, 0, 0}, {true, true, true, true}, 1, {3, 2, 1, 1},
         {true, true, false, false}, {false, true, true, true}},
        {"nothing due", {2, 1, 0, 0}, {false, false, true, true}, 0, {3, 2, 1, 1},
         {true, true, false, false}, {false, false, true, true}},
        {"a locked scene keeps its flag", {1, 0, 0, 0}, {false, true, true, true}, 0, {2, 1, 1, 1},
         {true, false, false, false}, {false, true, true, true}},
    };
    for (const HubCase& c : cases) {
        SCOPED_TRACE(c.what);
        harness::GameHarness game;
        VarClass::reset();
        auto& st = *game.runtime().service<rt::Store>();
        // Empty lists write nothing, which leaves the keys absent as on a first start.
        for (size_t i = 0; i < c.l.size(); ++i) st.setInt("l" + std::to_string(i + 1), c.l[i]);
        for (size_t i = 0; i < c.f.size(); ++i) st.setBool("f" + std::to_string(i + 1), c.f[i]);
        auto ld = game.loadModule("Orlavine");
        ASSERT_TRUE(ld && ld->loaded());
        auto button = [&](int n) { return game.clip(kM + "scena_" + std::to_string(n)); };

        for (int n = 1; n <= 4; ++n) {
            auto lacat = std::dynamic_pointer_cast<rt::Clip>(button(n)->getChildByName("lacat"));
            // A button without a lacat clip on its present frame counts as not breaking.
            bool breaking = lacat && lacat->isPlaying();
            EXPECT_EQ(breaking, n == c.lockBreaks) << "lock of scena_" << n;
            // No button reacts while a lock breaks.
            if (c.lockBreaks) {
                EXPECT_FALSE(button(n)->buttonMode()) << "scena_" << n;
            }
        }
        // scena_1 is active in every case, so its hand cursor marks the end of the lock phase
        // whichever lock was breaking.
        game.until([&] { return button(1)->buttonMode(); }, 3000);
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(button(n)->currentFrame(), c.frames[n - 1]) << "scena_" << n;
            EXPECT_EQ(button(n)->buttonMode(), c.active[n - 1]) << "scena_" << n;
            EXPECT_EQ(st.getBool("f" + std::to_string(n)), c.flagsAfter[n - 1]) << "f" << n;
        }
        EXPECT_EQ(st.getInt("punctaj"), 0);
    }
}

TEST_F(Niv1Hub, ButtonsAreInertWhileTheLockBreaksAndLockedScenesStayInert) {
    load();
    ASSERT_TRUE(soundStarted("lacat"));
    EXPECT_TRUE(clip("scena_1/lacat")->isPlaying());
    // press() must succeed on an inert button too, so it is the root's frame that tells whether
    // the button reacted.
    ASSERT_TRUE(h.press(kM + "scena_1"));
    h.ticks(2);
    EXPECT_EQ(root()->currentFrame(), 1) << "a press during the lock animation does nothing";
    waitHubReady();
    EXPECT_EQ(clip("scena_1")->currentFrame(), 2);
    for (int n = 2; n <= 4; ++n) {
        ASSERT_TRUE(h.press(kM + "scena_" + std::to_string(n)));
        h.ticks(2);
        EXPECT_EQ(root()->currentFrame(), 1) << "locked scena_" << n << " reacted";
    }
    ASSERT_TRUE(h.press(kM + "scena_1"));
    EXPECT_EQ(root()->currentFrame(), 2);
    EXPECT_EQ(clip("c1/mc1/gura")->isPlaying(), true) << "the opening line talks";
}

TEST_F(Niv1Hub, TheLockSoundIsSilentWithTheMusicOffAndTheLockStillBreaks) {
    // Set after the fixture's reset and before the load, because the lock sound starts during
    // loading.
    VarClass::_vol = 0;
    load();
    auto ch = channelOf("lacat");
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->volume(), 0);
    waitHubReady();
    EXPECT_EQ(clip("scena_1")->currentFrame(), 2);
}

TEST_F(Niv1Hub, ReloadingRestartsTheScoreAndKeepsTheProgress) {
    load();
    waitHubReady();
    store().setInt("punctaj", 60);
    store().setInt("l1", 2);
    store().setInt("l2", 1);
    // Only the module goes; the harness and its store live on, so the second load meets the values
    // written above.
    loader->unload();
    h.ticks(1);
    load();
    EXPECT_EQ(store().getInt("punctaj"), 0);
    EXPECT_EQ(store().getInt("l1"), 2);
    EXPECT_EQ(store().getInt("l2"), 1);
    // The first visit broke lock 1 and cleared f1. With l2 now 1 and f2 still true, lock 2 is the
    // one due on the second visit.
    EXPECT_EQ(store().getBool("f1"), false);
    EXPECT_TRUE(clip("scena_2/lacat")->isPlaying()) << "scene 2's lock breaks on this visit";
    EXPECT_FALSE(clip("tabelaScor")->visible());
}

TEST_F(Niv1Hub, AFinishedSceneCanBePlayedAgain) {
    store().setInt("l1", 2);
    store().setInt("l2", 2);
    store().setInt("l3", 1);
    // With every flag cleared no lock is due, so finished scenes are tested without a lock
    // animation in between.
    for (const char* f : {"f1", "f2", "f3", "f4"}) store().setBool(f, false);
    load();
    waitHubReady();
    EXPECT_EQ(clip("scena_1")->currentFrame(), 3);
    EXPECT_EQ(clip("scena_2")->currentFrame(), 3);
    ASSERT_TRUE(h.press(kM + "scena_1"));
    EXPECT_EQ(root()->currentFrame(), 2);
    EXPECT_TRUE(scene());
}

TEST_F(Niv1Hub, ScenesNotBuiltYetMoveTheRootAndSayWhy) {
    store().setInt("l1", 2);
    store().setInt("l2", 1);
    for (const char* f : {"f1", "f2", "f3", "f4"}) store().setBool(f, false);
    load();
    waitHubReady();
    // Emptied after loading, so a matching message can only come from the press below.
    rt::clearTraceLog();
    ASSERT_TRUE(h.press(kM + "scena_2"));
    EXPECT_EQ(root()->currentFrame(), 4);
    // Once the class is registered the message is no longer expected, and the test then covers
    // just the root's move.
    if (!rt::ClassRegistry::find("specialized::Niv1::Tamsel_sc2")) {
        EXPECT_TRUE(rt::traceContains("Tamsel_sc2 is not built yet"));
    }
}

// Records what the level showed at the moment each screen view was reported.
class ScreenSpy : public svctest::RecordingAnalytics {
public:
    std::function<void()> onView;
    void trackScreenView(const std::string& name) override {
        // Recorded first, so the hook finds this view already in the list.
        svctest::RecordingAnalytics::trackScreenView(name);
        if (onView) onView();
    }
};

TEST_F(Niv1Hub, APressedSceneMovesTheRootThenReportsItsScreenThenStartsItsController) {
    const struct {
        int scene;
        int frame;
        const char* screen;
    } cases[] = {
        {1, 2, "level 1 Party"},
        {2, 4, "level 2 Party"},
        {3, 8, "level 3 Party"},
        {4, 12, "level 4 Party"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        harness::GameHarness game;
        VarClass::reset();
        auto spy = std::make_shared<ScreenSpy>();
        game.runtime().setService<rt::AnalyticsClient>(spy);
        VarClass::analyticsEv = rt::make<reusables::GAnalyticsAs>();
        auto& st = *game.runtime().service<rt::Store>();
        // Every scene open and no lock due: all four buttons can be pressed, including those of
        // scenes that normally need earlier ones finished.
        for (int n = 1; n <= 4; ++n) {
            st.setInt("l" + std::to_string(n), 1);
            st.setBool("f" + std::to_string(n), false);
        }
        auto ld = game.loadModule("Orlavine");
        ASSERT_TRUE(ld && ld->loaded());
        auto level = ld->content();
        game.until([&] { return game.clip(kM + "scena_1")->buttonMode(); }, 3000);
        // Counted as a difference before and after the press, so controllers already on the root
        // do not matter.
        auto controllers = [&] {
            int n = 0;
            for (auto& ch : level->children())
                if (std::dynamic_pointer_cast<reusables::Controller>(ch)) ++n;
            return n;
        };
        int controllersBefore = controllers();

        // Filled in from inside the screen view call. After press() returns all steps have
        // happened, so the order can only be seen from this snapshot.
        int frameAtView = 0;
        int controllersAtView = 0;
        bool mouthStillAtView = false;
        spy->onView = [&] {
            frameAtView = level->currentFrame();
            controllersAtView = controllers();
            if (c.scene == 1) {
                mouthStillAtView = !game.clip(kM + "c1/mc1/gura")->isPlaying();
            }
        };
        // Drops views reported while loading, leaving the list to the press alone.
        spy->screens.clear();
        ASSERT_TRUE(game.press(kM + "scena_" + std::to_string(c.scene)));
        EXPECT_EQ(spy->screens, std::vector<std::string>{c.screen});
        EXPECT_EQ(level->currentFrame(), c.frame);
        EXPECT_EQ(frameAtView, c.frame) << "the root moves before the screen view";
        EXPECT_EQ(controllersAtView, controllersBefore) << "the controller comes after the screen view";
        // A scene whose class is registered adds exactly one controller; otherwise the number
        // stays as it was.
        bool built = rt::ClassRegistry::find("specialized::Niv1::Tamsel_sc" + std::to_string(c.scene)) != nullptr;
        EXPECT_EQ(controllers(), controllersBefore + (built ? 1 : 0));
        if (c.scene == 1) {
            EXPECT_TRUE(built);
            EXPECT_TRUE(mouthStillAtView) << "the speaker's mouth is stopped before the screen view";
        }
        // The hook refers to locals of this case by reference, while the runtime still holds the
        // spy, so it is removed before they go out of scope.
        spy->onView = nullptr;
        VarClass::reset();
    }
}

}  // namespace
}  // namespace niv1test
