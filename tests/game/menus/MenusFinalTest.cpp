// The final screen: the score history, the best of ten, the fading tiles and Replay.
#include "MenusFixture.h"
#include "game/reusables/playSoundB.h"
#include "runtime/services/BuildSettings.h"

namespace menustest {
namespace {

using Ints = std::vector<int>;
using specialized::Tamsel_main;

class MenusFinal : public MenusFixture {
public:
    // Plays level 2 to its end with the given score and waits out the tiles' fade.
    void finishWith(int score) {
        // Returns as soon as the final screen is up, with the fade still running; a caller that
        // wants to press something there has to advance the clock first.
        auto chooser = startLevel("niv2");
        // Puts the score straight into the store, before the level reports its end, because the
        // final screen takes it from there.
        store().setInt("punctaj", score);
        finishLevel(chooser);
        ASSERT_EQ(root->currentFrame(), 5);
    }
    void replayToChooser() {
        // Presses on the final screen have no effect until the fade is over, so the clock passes
        // it first. The way back leads through the menu (frame 2) to the chooser (frame 3), where
        // finishWith can start again.
        h->advanceMs(3100);
        ASSERT_TRUE(h->press("main/btn_replay"));
        ASSERT_EQ(root->currentFrame(), 2);
        ASSERT_TRUE(h->press("main/btn_playGame"));
        ASSERT_EQ(root->currentFrame(), 3);
    }
};

// Each finish drops the oldest entry on the left and adds the new score on the right; the best is
// then the highest of the ten that remain. With 500 as the oldest and a new score of 0, the 500
// goes and 90 is the best. A short history is filled with zeros on the left, so 70, 80 and a score
// of 10 end as seven zeros, 70, 80, 10.
TEST(MenusFinalHistory, ShiftsAndShowsTheBestOfTen) {
    struct Case {
        const char* name;
        std::optional<Ints> before;
        int score;
        Ints after;
        int best;
    } cases[] = {
        {"fresh store", std::nullopt, 120, {0, 0, 0, 0, 0, 0, 0, 0, 0, 120}, 120},
        {"a lower score than an earlier one", Ints{0, 0, 0, 0, 0, 0, 300, 0, 50, 40}, 90,
         {0, 0, 0, 0, 0, 300, 0, 50, 40, 90}, 300},
        {"the best drops out as the oldest", Ints{500, 10, 20, 30, 40, 50, 60, 70, 80, 90}, 0,
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 0}, 90},
        {"a damaged, short history", Ints{70, 80}, 10, {0, 0, 0, 0, 0, 0, 0, 70, 80, 10}, 80},
        // Level 1's end wrote its own entry just before: both finishes count for the best.
        {"after level 1's entry", Ints{0, 0, 0, 0, 0, 0, 0, 0, 0, 250}, 200, {0, 0, 0, 0, 0, 0, 0, 0, 250, 200}, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenusRun run;
        // Without a value the key stays unset, which is the case of a first finish.
        if (c.before) run.store().setInts("arrPunctaj", *c.before);
        run.toChooser();
        auto chooser = run.startLevel("niv2");
        run.store().setInt("punctaj", c.score);
        run.finishLevel(chooser);
        ASSERT_EQ(run.root->currentFrame(), 5);
        EXPECT_EQ(run.store().getInts("arrPunctaj"), c.after);
        EXPECT_EQ(run.h->text("main/txtPG"), std::to_string(c.score));
        EXPECT_EQ(run.h->text("main/txtPH"), std::to_string(c.best));
    }
}

TEST_F(MenusFinal, ElevenFinishesKeepTheLastTen) {
    toChooser();
    // The 990 is the highest score but also the oldest: it survives ten finishes and is pushed out
    // by the eleventh, the 100.
    const Ints scores{990, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    for (size_t i = 0; i < scores.size(); ++i) {
        SCOPED_TRACE(i);
        finishWith(scores[i]);
        // The last round stays on the final screen, because its txtPH is read below.
        if (i + 1 < scores.size()) replayToChooser();
    }
    EXPECT_EQ(store().getInts("arrPunctaj"), (Ints{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(h->text("main/txtPH"), "100") << "the 990 of the first finish has dropped out";
}

TEST_F(MenusFinal, TilesFadeInThenOpenTheirStorePages) {
    toChooser();
    finishWith(40);
    auto joc1 = clip("joc1");
    // No time has been advanced since the screen opened, so this is the start of the fade. The
    // bounds here and after one second are loose and do not fix the exact curve.
    EXPECT_LT(joc1->alpha(), 0.5) << "drawn faint";
    h->advanceMs(1000);
    EXPECT_GT(joc1->alpha(), 0.3);
    EXPECT_LT(joc1->alpha(), 1.0);
    ASSERT_TRUE(h->press("main/joc1"));
    ASSERT_TRUE(h->release("main/joc1"));
    ASSERT_TRUE(h->press("main/btn_replay"));
    EXPECT_TRUE(links->opened.empty()) << "nothing can be pressed during the fade";
    EXPECT_EQ(root->currentFrame(), 5);

    // Together with the 1000 ms above this makes 3100 ms, the same wait replayToChooser uses.
    h->advanceMs(2100);
    EXPECT_DOUBLE_EQ(joc1->alpha(), 1.0);
    EXPECT_DOUBLE_EQ(clip("joc2")->alpha(), 1.0);
    ASSERT_TRUE(h->move("main/joc1"));
    EXPECT_EQ(joc1->currentFrame(), 2) << "hover look";
    ASSERT_TRUE(h->press("main/joc1"));
    ASSERT_TRUE(h->press("main/joc2"));
    // The list is compared as a whole, so a link opened twice, or one left over from the presses
    // during the fade, would fail too.
    EXPECT_EQ(links->opened, (std::vector<std::string>{rt::build::kStoreLink1, rt::build::kStoreLink2}))
        << "one link per press, though the tiles were wired twice";
    EXPECT_EQ(root->currentFrame(), 5) << "the final screen stays";
}

TEST_F(MenusFinal, ReplayRebuildsTheMenuAndTheMusicGoesOn) {
    toChooser();
    // The channel is kept from before the level, so the later comparison shows that the same
    // playback went on and was not stopped and started again.
    auto music = start->_snd->_myChannel;
    finishWith(70);
    h->advanceMs(3100);
    ASSERT_TRUE(h->press("main/btn_replay"));
    EXPECT_EQ(root->currentFrame(), 2);
    EXPECT_FALSE(clip("creditsMc")->visible());
    EXPECT_FALSE(clip("mcPeste")->mouseEnabled()) << "the overlay made anew lets presses through";
    EXPECT_EQ(store().getInt("punctaj"), 0);
    EXPECT_EQ(start->_snd->_myChannel, music);
    // Exactly one: a rebuilt menu that started its own music would leave a second soundB over the
    // first.
    EXPECT_EQ(playing("soundB"), 1u);
    // The controller from before Replay is still a child of the root beside the new one, so code
    // that looks for the current one must take the newest.
    EXPECT_EQ(countChildren<specialized::Tamsel>(*root), 2u);
    // The new menu works: credits, then play again.
    ASSERT_TRUE(h->press("main/bt_credits"));
    EXPECT_TRUE(clip("creditsMc")->visible());
    ASSERT_TRUE(h->press("main/creditsMc/bt_inchide"));
    ASSERT_TRUE(h->press("main/btn_playGame"));
    EXPECT_EQ(root->currentFrame(), 3);
}

}  // namespace
}  // namespace menustest
