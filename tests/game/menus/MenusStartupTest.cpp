// Title screen and main menu: the promotion panel's answers, the store's defaults and the
// banner around the menu's panels.
#include "MenusFixture.h"
#include "game/PromoPanel.h"
#include "game/interstitialaAs.h"

namespace menustest {
namespace {

using reusables::VarClass;

// Drives start-up from the title screen (frame 1) to the main menu (frame 2) and checks what each
// step leaves in the clips, the store, the statics of VarClass and the recorded ad calls. The
// fixture tests play one game each, while the table tests build a new MenusRun per case, so that
// no case inherits the state of the one before. The promotion panel's answer, or its timer, is
// what opens the menu, so state meant to affect start-up is set before that point.
class MenusStartup : public MenusFixture {};

TEST_F(MenusStartup, TitleWaitsForTheAnswerAndTheTimerOpensTheMenu) {
    startMain();
    h->advanceMs(4500);
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_FALSE(clip("mcInter")->visible());
    EXPECT_FALSE(clip("moregames")->visible());
    // The menu's controller does not exist yet on the title frame; it comes with frame 2.
    EXPECT_EQ(countChildren<specialized::Tamsel>(*root), 0u);
    // Without network the panel gives up at 5 s.
    h->until([&] { return root->currentFrame() == 2; }, 1500);
    EXPECT_FALSE(VarClass::_interBol);
    EXPECT_EQ(ads->calls.front(), std::string("init ") + "ca-app-pub-0000000000000000/1111111111");
    EXPECT_EQ(ads->calls.at(1), "smartBanner");
    EXPECT_EQ(analytics->screens, std::vector<std::string>{"home screen"});
}

// The first answer already opens the menu and later ones must not open it again, yet a TRUE still
// counts whenever it comes. So FALSE, FALSE, TRUE, FALSE ends with _interBol true: the third
// answer sets it and the fourth does not take it back.
TEST(MenusStartupOrder, MenuOpensOnceWhateverTheAnswers) {
    struct Case {
        std::vector<std::string> answers;
        bool interBol;
    } cases[] = {
        {{"FALSE"}, false},
        {{"TRUE"}, true},
        {{"TRUE", "FALSE"}, true},
        {{"FALSE", "TRUE"}, true},
        {{"FALSE", "FALSE", "TRUE", "FALSE"}, true},
        {{"TRUE", "TRUE", "FALSE"}, true},
        {{"FALSE", "FALSE"}, false},
    };
    for (const Case& c : cases) {
        std::string seq;
        for (auto& a : c.answers) seq += a + " ";
        SCOPED_TRACE(seq);
        MenusRun run;
        run.startMain();
        for (auto& a : c.answers) {
            run.answer(a);
            run.h->ticks(2);
        }
        EXPECT_EQ(run.root->currentFrame(), 2);
        EXPECT_EQ(countChildren<specialized::Tamsel>(*run.root), 1u) << "one menu controller";
        EXPECT_EQ(run.playing("soundB"), 1u) << "the music started once";
        EXPECT_FALSE(run.start->_firstBolInter);
        EXPECT_EQ(VarClass::_interBol, c.interBol);
    }
}

// A feed that advertises this very game keeps the panel away, though it said "TRUE".
TEST_F(MenusStartup, TrueForThisVeryGameCountsAsFalse) {
    VarClass::_appID = "ro.studio.vessa.test";
    startMain();
    ASSERT_TRUE(start->_inter);
    // The feed is put in place before the answer, and its appID equals the _appID set above; that
    // match is what turns TRUE into FALSE.
    start->_inter->xmlContent = parsePromoFeed(
        "<data><GAME><INTER><app>1</app><appID>ro.studio.vessa.test</appID>"
        "<link>market://details?id=ro.studio.vessa.test</link></INTER></GAME></data>");
    ASSERT_TRUE(start->_inter->xmlContent);
    answer("TRUE");
    h->ticks(1);
    EXPECT_EQ(root->currentFrame(), 2);
    EXPECT_FALSE(VarClass::_interBol);
    // Unlike the FALSE, TRUE case of the table above, a second answer changes nothing here.
    answer("TRUE");
    h->ticks(1);
    EXPECT_FALSE(VarClass::_interBol) << "no longer listening";
    EXPECT_EQ(countChildren<specialized::Tamsel>(*root), 1u);
}

TEST(MenusStartupStore, DefaultsOnAFreshAndAnOlderStore) {
    using Ints = std::vector<int>;
    const Ints older{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    struct Case {
        const char* name;
        bool older;
    } cases[] = {{"fresh store", false}, {"store of an earlier run", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenusRun run;
        // The store is filled before toMenu, so that start-up finds the older values already
        // there.
        auto& s = *run.runtime().service<rt::Store>();
        if (c.older) {
            s.setInt("level1", 1);
            s.setInt("level2", 0);
            s.setInts("arrPunctaj", older);
            s.setInt("punctaj", 70);
            s.setInt("l1", 2);
            s.setInt("l2", 2);
            s.setInt("l3", 1);
            s.setBool("f1", false);
        }
        run.toMenu();
        EXPECT_EQ(s.getInt("level1"), 1);
        EXPECT_EQ(s.getInt("level2"), 1) << "level 2 is open at every start";
        // The parentheses matter: Ints(10, 0) is ten zeros, whereas braces would make a list of
        // the two values 10 and 0.
        EXPECT_EQ(s.getInts("arrPunctaj"), c.older ? older : Ints(10, 0));
        // The running score restarts at 0 even where 70 was stored, while the arrPunctaj list is
        // kept.
        EXPECT_EQ(s.getInt("punctaj"), 0);
        EXPECT_EQ(s.getInt("l1"), c.older ? 2 : 1);
        EXPECT_EQ(s.getInt("l2"), c.older ? 2 : 0);
        EXPECT_EQ(s.getInt("l3"), c.older ? 1 : 0);
        // The older store never had l4 or f4, and they stay absent: the defaults are written as a
        // group, not key by key.
        EXPECT_EQ(s.getInt("l4"), c.older ? std::nullopt : std::optional<int>(0)) << "only the guard key is tested";
        EXPECT_EQ(s.getBool("f1"), !c.older);
        EXPECT_EQ(s.getBool("f4"), c.older ? std::nullopt : std::optional<bool>(true));
    }
}

TEST_F(MenusStartup, BannerGivesWayToCreditsAndMoreGames) {
    toMenu();
    // Drops the calls made during start-up, so that the list checked at the end holds only what
    // the panels caused.
    ads->calls.clear();
    auto credits = clip("creditsMc");
    EXPECT_FALSE(credits->visible());
    EXPECT_FALSE(clip("mcPeste")->mouseEnabled());

    ASSERT_TRUE(h->press("main/btn_more"));
    EXPECT_TRUE(clip("moregames")->visible());
    EXPECT_EQ(bannerCalls(), std::vector<std::string>{"banner hide"});
    // The panel covers the menu: its buttons cannot be reached.
    EXPECT_FALSE(reachable(*clip("btn_playGame")));
    clickNode(*rt::need(*std::static_pointer_cast<rt::Container>(moreGamesPanel()), "bt_exit"));
    EXPECT_FALSE(clip("moregames")->visible());

    ASSERT_TRUE(h->press("main/bt_credits"));
    EXPECT_TRUE(credits->visible());
    EXPECT_EQ(credits->currentFrame(), 1);
    ASSERT_TRUE(h->press("main/creditsMc/bt_inchide"));
    EXPECT_FALSE(credits->visible());

    // The panel's back button closes it too.
    ASSERT_TRUE(h->press("main/btn_more"));
    clickNode(*rt::need(*std::static_pointer_cast<rt::Container>(moreGamesPanel()), "bt_back"));
    EXPECT_FALSE(clip("moregames")->visible());

    // Three openings and closings, each a hide and then a show: more games left by bt_exit, the
    // credits, and more games left by bt_back.
    EXPECT_EQ(bannerCalls(), (std::vector<std::string>{"banner hide", "banner show", "banner hide", "banner show",
                                                       "banner hide", "banner show"}));
    EXPECT_TRUE(ads->bannerVisible);
    EXPECT_EQ(root->currentFrame(), 2) << "the menu stays";
}

TEST_F(MenusStartup, ARefusedBannerDoesNotStopThePanels) {
    // Set before toMenu, so the refusal already holds during start-up as well as when the credits
    // open and close.
    ads->bannerError = "no banner loaded yet";
    toMenu();
    ASSERT_TRUE(h->press("main/bt_credits"));
    EXPECT_TRUE(clip("creditsMc")->visible());
    ASSERT_TRUE(h->press("main/creditsMc/bt_inchide"));
    EXPECT_FALSE(clip("creditsMc")->visible());
}

}  // namespace
}  // namespace menustest
