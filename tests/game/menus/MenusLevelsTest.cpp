// The level chooser: the promotion panel on the first visit, loading and unloading the
// level modules, back, and where a finished level leads.
#include <filesystem>

#include "MenusFixture.h"
#include "services/TempDir.h"

namespace menustest {
namespace {

using reusables::VarClass;
using specialized::Tamsel_main;

class MenusLevels : public MenusFixture {};

TEST(MenusLevelsFirstVisit, PromotionPanelOnTheFirstVisitOnlyWhenAllowed) {
    struct Case {
        const char* answer;
        bool shown;
    } cases[] = {{"TRUE", true}, {"FALSE", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        MenusRun run;
        run.toChooser(c.answer);
        EXPECT_EQ(run.clip("mcInter")->visible(), c.shown);
        EXPECT_EQ(run.reachable(*run.clip("niv1")), !c.shown) << "the panel covers the chooser";
        EXPECT_EQ(run.bannerCalls(), c.shown ? std::vector<std::string>{"banner hide"} : std::vector<std::string>{});
        if (c.shown) {
            run.clickNode(*rt::need(*std::static_pointer_cast<rt::Container>(run.promoPanel()), "bt_exit"));
            EXPECT_FALSE(run.clip("mcInter")->visible());
            EXPECT_EQ(run.bannerCalls(), (std::vector<std::string>{"banner hide", "banner show"}));
        }
        // The next visit never shows it again.
        auto chooser = run.startLevel("niv2");
        ASSERT_TRUE(run.h->press("main/btn_back"));
        EXPECT_EQ(run.root->currentFrame(), 3);
        EXPECT_FALSE(run.clip("mcInter")->visible());
        EXPECT_FALSE(VarClass::_interFirst == c.shown);
    }
}

// Each game starts from the start-up state (the tests start one game after another in one
// process): what a game left behind (the panel already shown, the music switched off, a
// level chosen) does not carry into the next.
TEST(MenusLevelsFirstVisit, AGameAfterAnotherStartsAsTheFirstDid) {
    for (int game = 1; game <= 2; ++game) {
        SCOPED_TRACE(game);
        MenusRun run;
        EXPECT_FALSE(VarClass::_levelLoad) << "no level chosen yet";
        run.toChooser("TRUE");
        EXPECT_TRUE(run.clip("mcInter")->visible()) << "the panel on the first visit of the game";
        run.clickNode(*rt::need(*std::static_pointer_cast<rt::Container>(run.promoPanel()), "bt_exit"));
        EXPECT_EQ(run.clip("btn_sound")->currentFrame(), 1) << "the music starts on";
        EXPECT_EQ(VarClass::_vol, 1);
        ASSERT_TRUE(run.h->press("main/btn_sound"));
        EXPECT_EQ(VarClass::_vol, 0);
        run.startLevel("niv1");
        EXPECT_EQ(VarClass::_levelLoad, 1);
    }
}

TEST_F(MenusLevels, MoreGamesFromTheChooser) {
    toChooser();
    ASSERT_TRUE(h->press("main/btn_more1"));
    EXPECT_TRUE(clip("moregames")->visible());
    clickNode(*rt::need(*std::static_pointer_cast<rt::Container>(moreGamesPanel()), "bt_exit"));
    EXPECT_FALSE(clip("moregames")->visible());
    EXPECT_EQ(bannerCalls(), (std::vector<std::string>{"banner hide", "banner show"}));
    EXPECT_TRUE(reachable(*clip("niv2")));
}

TEST_F(MenusLevels, BothLevelsOpenEvenWhenAnOlderRunStoredLevel2Locked) {
    store().setInt("level1", 1);
    store().setInt("level2", 0);
    toChooser();
    EXPECT_EQ(clip("niv1")->currentFrame(), 2);
    EXPECT_EQ(clip("niv2")->currentFrame(), 2);
    EXPECT_TRUE(clip("niv1")->buttonMode());
    EXPECT_TRUE(clip("niv2")->buttonMode());
}

TEST_F(MenusLevels, BackIsIgnoredUntilTheLevelHasArrived) {
    toChooser();
    auto chooser = newest<Tamsel_main>(*root);
    ASSERT_TRUE(h->press("main/niv2"));
    EXPECT_EQ(root->currentFrame(), 4);
    EXPECT_TRUE(clip("mcAsteapta")->visible()) << "the waiting sign shows while the level loads";
    EXPECT_FALSE(chooser->loader->loaded());
    // Headless the level arrives within a tick, so only a tap as quick as a double tap's
    // second one comes before it (a real device may take longer to load).
    ASSERT_TRUE(h->move("main/btn_back"));
    h->driver().down();
    h->driver().up();
    EXPECT_EQ(root->currentFrame(), 4) << "nothing to take away yet";
    EXPECT_EQ(VarClass::_levelLoad, 2);

    h->until([&] { return chooser->_currTarget != nullptr; }, 5000);
    EXPECT_EQ(clip("mcLoad")->numChildren(), 1);
    EXPECT_EQ(chooser->_currTarget->parent(), chooser->_main.get());
    EXPECT_FALSE(clip("mcAsteapta")->visible());
    h->until([&] {
        auto b = h->find("main/mcLoad/_main/Skarvelle/scena_1");
        return b && b->buttonMode();
    }, 10000);
    EXPECT_EQ(h->text("main/mcLoad/_main/Skarvelle/txtPT"), "0") << "the level runs";

    ASSERT_TRUE(h->release("main/btn_back"));
    ASSERT_TRUE(h->press("main/btn_back"));
    EXPECT_EQ(root->currentFrame(), 3);
    EXPECT_EQ(countChildren<Tamsel_main>(*root), 1u) << "a new chooser for the new visit, the old one gone";
    EXPECT_NE(newest<Tamsel_main>(*root), chooser);
}

TEST_F(MenusLevels, BackKeepsTheScoreAndNextVisitHasAFreshHolder) {
    toChooser();
    auto chooser = startLevel("niv1");
    auto firstLoad = clip("mcLoad");
    store().setInt("punctaj", 60);
    store().setInt("l2", 1);
    ASSERT_TRUE(h->press("main/btn_back"));
    EXPECT_EQ(root->currentFrame(), 3);
    EXPECT_EQ(store().getInt("punctaj"), 60);
    EXPECT_EQ(store().getInt("l2"), 1);
    startLevel("niv2");
    EXPECT_NE(clip("mcLoad"), firstLoad);
    EXPECT_EQ(clip("mcLoad")->numChildren(), 1) << "only the new level";
}

TEST(MenusLevelsEnd, FinishedLevelLeadsToChooserOrFinalScreen) {
    struct Case {
        const char* button;
        int frame;
    } cases[] = {{"niv1", 3}, {"niv2", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MenusRun run;
        run.toChooser();
        auto chooser = run.startLevel(c.button);
        run.finishLevel(chooser);
        EXPECT_EQ(run.root->currentFrame(), c.frame);
        EXPECT_EQ(countChildren<specialized::Tamsel_scF>(*run.root), c.frame == 5 ? 1u : 0u);
        EXPECT_EQ(countChildren<Tamsel_main>(*run.root), 1u);
        EXPECT_EQ(newest<Tamsel_main>(*run.root) == chooser, c.frame == 5) << "after level 1 a new chooser";
        EXPECT_FALSE(chooser->loader->loaded());
    }
}

// Visits to a level and back, played through the buttons: the root keeps one chooser, and
// each earlier one is freed (its buttons' listeners must not keep it alive).
TEST_F(MenusLevels, EachVisitReplacesTheChooserAndFreesTheOldOne) {
    toChooser();
    std::vector<std::weak_ptr<Tamsel_main>> earlier;
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        earlier.push_back(startLevel("niv1"));
        ASSERT_TRUE(h->press("main/btn_back"));
        ASSERT_EQ(root->currentFrame(), 3);
        h->ticks(1);
        EXPECT_EQ(countChildren<Tamsel_main>(*root), 1u);
        for (auto& old : earlier) EXPECT_TRUE(old.expired()) << "an earlier chooser is still alive";
    }
    // The one on the root still works.
    startLevel("niv2");
    EXPECT_EQ(root->currentFrame(), 4);
}

TEST_F(MenusLevels, UnloadingLeavesNothingOfTheLevelRunning) {
    toChooser();
    h->advanceMs(6000);  // the promotion panel's timer is long done
    const size_t timers = runtime().activeTimers(), tweens = runtime().activeTweens(),
                 frames = runtime().enterFrameListeners(), channels = sound().channels().size();
    for (const char* how : {"back", "finGame", "back"}) {
        SCOPED_TRACE(how);
        auto chooser = startLevel("niv2");
        std::weak_ptr<rt::DisplayObject> content = chooser->_currTarget;
        auto scope = chooser->loader->moduleScope();
        // Something of the level runs: its first scene's opening timer, then Vessa's words.
        h->until([&] {
            auto b = h->find("main/mcLoad/_main/Skarvelle/scena_1");
            return b && b->buttonMode();
        }, 10000);
        ASSERT_TRUE(h->press("main/mcLoad/_main/Skarvelle/scena_1"));
        h->ticks(2);
        EXPECT_GT(runtime().activeTimers(), timers);
        h->advanceMs(10500);
        EXPECT_GT(sound().channels().size(), channels);
        if (std::string(how) == "back") {
            ASSERT_TRUE(h->press("main/btn_back"));
        } else {
            finishLevel(chooser);
            // From the final screen back to the chooser for the next round.
            h->advanceMs(3100);
            ASSERT_TRUE(h->press("main/btn_replay"));
            ASSERT_TRUE(h->press("main/btn_playGame"));
        }
        h->ticks(2);
        EXPECT_EQ(runtime().activeTimers(), timers);
        EXPECT_EQ(runtime().activeTweens(), tweens);
        EXPECT_EQ(runtime().enterFrameListeners(), frames);
        EXPECT_EQ(sound().channels().size(), channels);
        for (auto& ch : sound().channels()) EXPECT_NE(ch->scope(), scope) << ch->soundName();
        EXPECT_TRUE(content.expired()) << "the level's display tree is released";
        EXPECT_EQ(root->currentFrame(), 3);
    }
}

// A level module that cannot be loaded must not strand the player on an empty frame.
class MenusLevelsBroken : public MenusFixture {
public:
    static std::string brokenAssets() {
        static svctest::TempDir dir;
        namespace fs = std::filesystem;
        const fs::path real = VESSA_ASSETS_DIR;
        fs::create_directories(fs::path(dir.path()) / "modules");
        for (auto& entry : fs::directory_iterator(real)) {
            if (entry.path().filename() == "modules") continue;
            if (!fs::exists(fs::path(dir.path()) / entry.path().filename()))
                fs::create_directory_symlink(entry.path(), fs::path(dir.path()) / entry.path().filename());
        }
        for (const char* m : {"main", "Orlavine"})
            if (!fs::exists(fs::path(dir.path()) / "modules" / m))
                fs::create_directory_symlink(real / "modules" / m, fs::path(dir.path()) / "modules" / m);
        return dir.path();
    }
    MenusLevelsBroken() : MenusFixture(brokenAssets()) {}
};

TEST_F(MenusLevelsBroken, BackLeavesALevelThatCannotBeLoaded) {
    toChooser();
    const bool wasStrict = rt::strict();
    rt::setStrict(false);
    ASSERT_TRUE(h->press("main/niv2"));
    h->ticks(3);
    rt::setStrict(wasStrict);
    EXPECT_FALSE(clip("mcAsteapta")->visible());
    ASSERT_TRUE(h->press("main/btn_back"));
    EXPECT_EQ(root->currentFrame(), 3);
    startLevel("niv1");
    EXPECT_EQ(clip("mcLoad")->numChildren(), 1);
}

}  // namespace
}  // namespace menustest
