// Level 2, scene 1 through real input: the opening pictures, every object and its trade,
// both minigames lost once and then won, the sleigh, the points, the score table, the ad
// and the way back to the chooser.
#include "Niv2Fixture.h"
#include "game/reusables/AdMobAs.h"
#include "game/reusables/SnowflakeAs.h"

namespace niv2test {
namespace {

using reusables::VarClass;
using specialized::Niv2::Tamsel_sc1;

class Niv2Scene1 : public Niv2Fixture {
protected:
    void toScene() {
        load();
        waitChooser();
        startScene1();
    }
    // A held picture holder of the game state (picture n) sits in the holder at path.
    void expectPicture(int n, const std::string& path) {
        EXPECT_EQ(VarClass::_arrMC[n - 1]->parent(), clip(path).get()) << "picture " << n << " in " << path;
    }
    std::shared_ptr<reusables::minigames::catchGame> catchRound() { return scene()->_catch; }
};

TEST_F(Niv2Scene1, FromTheChooserToTheChooserThroughEveryStep) {
    // The ad wrapper as the game makes it; without an ad service it closes the interstitial.
    VarClass::adMobEv = rt::make<reusables::AdMobAs>();
    int adsClosed = 0;
    VarClass::adMobEv->on(reusables::ev::CLOSE_AD_MOB, [&](rt::Event&) { ++adsClosed; });
    load();
    waitChooser();
    ASSERT_TRUE(h->press(kM + "scena_1"));
    EXPECT_FALSE(h->find(kM + "main")) << "the chooser's panel leaves";
    EXPECT_EQ(root()->currentFrame(), 2);
    expectPicture(4, "cadru1/mc");
    expectPicture(5, "cadru2/mc");
    expectPicture(7, "sc_1/p11/mc");
    h->advanceMs(3000);
    EXPECT_EQ(root()->currentFrame(), 3);
    EXPECT_FALSE(h->find(kM + "cadru1"));
    expectPicture(6, "cadru3/mc");
    h->advanceMs(3000);
    EXPECT_EQ(root()->currentFrame(), 4);
    h->advanceMs(3000);
    EXPECT_EQ(root()->currentFrame(), 5);
    EXPECT_FALSE(VarClass::_firstBolS2);
    EXPECT_EQ(clip("snowMc")->numChildren(), Tamsel_sc1::kSnowflakes);
    int lowHalf = 0;
    for (auto& f : clip("snowMc")->children()) {
        ASSERT_TRUE(std::dynamic_pointer_cast<reusables::SnowflakeAs>(f)) << "the library clip Snowflake falls by itself";
        lowHalf += f->y() > 240;
    }
    EXPECT_GT(lowHalf, 20) << "snow over the whole stage from the first frame";
    EXPECT_FALSE(clip("snowMc")->mouseChildren());
    EXPECT_FALSE(clip("sc_1/sanie/bula")->visible());
    h->until([&] { return clip("sc_1/mcBula")->alpha() == 1; }, 3000);
    EXPECT_TRUE(soundStarted("j1_1"));
    EXPECT_FALSE(clip("st")->hasEventListener("mouseDown")) << "the meadow waits for Vessa's words";
    waitEnabled();
    EXPECT_EQ(clip("sc_1/mcBula")->alpha(), 0);
    auto sc = scene();

    // The middle view: an acorn on the hill, a part under a heap, the sleigh too early.
    EXPECT_EQ(clip("sc_1")->x(), Tamsel_sc1::kMiddleView);
    collect(10);
    EXPECT_EQ(score(), 30);
    EXPECT_EQ(h->text(kM + "txtPT1"), "30");
    EXPECT_EQ(sc->_nrGhinde, 1);
    clickAndWait("zapada2");
    h->until([&] { return !clip("sc_1/zapada2")->isPlaying(); }, 2000);
    collect(7);
    EXPECT_EQ(sc->_nrElem, 1);
    ASSERT_TRUE(h->click(kM + "sc_1/sanie"));
    EXPECT_TRUE(clip("sc_1/sanie/bula")->visible());
    EXPECT_FALSE(clip("banner_1/el_7")->visible()) << "the part found moves from the bar to the sleigh";
    EXPECT_EQ(clip("sc_1/sanie/el_7")->alpha(), 1);
    EXPECT_FALSE(clip("sc_1/sanie/bula/el_7")->visible());
    EXPECT_EQ(clip("sc_1/sanie/el_4")->alpha(), 0);
    waitEnabled();
    EXPECT_FALSE(clip("sc_1/sanie/bula")->visible());

    // The snowman asks for a bucket while there is none.
    view(Tamsel_sc1::kRightView);
    EXPECT_FALSE(clip("dr")->visible());
    clickAndWait("om");
    EXPECT_TRUE(soundStarted("j2_1"));
    EXPECT_EQ(clip("sc_1/om")->currentFrame(), 1) << "back to waiting once it has asked";
    view(Tamsel_sc1::kMiddleView);

    // The reindeer's memory game: 12 cards at difficulty 1, a time-out first, then a win.
    ASSERT_TRUE(h->click(kM + "sc_1/ren"));
    EXPECT_EQ(root()->currentFrame(), 6);
    EXPECT_EQ(clip("memoMc")->currentFrame(), 2);
    EXPECT_FALSE(clip("st")->visible());
    EXPECT_FALSE(clip("dr")->visible());
    auto firstDeal = sc->_memo;
    EXPECT_EQ(motifs(12, "2").size(), 6u) << "six motifs on two cards each";
    h->until([&] { return sc->_memo != firstDeal; }, 130000);
    EXPECT_TRUE(soundStarted("bad_sound"));
    EXPECT_EQ(score(), 0) << "the time-out takes 100, never below 0";
    EXPECT_EQ(root()->currentFrame(), 6) << "a fresh board, a new deal";
    winMemo(12, "2");
    h->until([&] { return root()->currentFrame() == 5; }, 3000);
    EXPECT_EQ(score(), 6 * 20 + 30) << "six pairs and the bucket";
    EXPECT_TRUE(sc->_bolGaleata);
    EXPECT_TRUE(clip("dr")->visible());
    EXPECT_FALSE(clip("st")->visible());
    waitEnabled();
    EXPECT_FALSE(clip("sc_1/el_0")->visible());
    EXPECT_EQ(clip("banner_1/el_0")->alpha(), 1);

    // The snowman with the bucket: the catch game, a wrong catch first, then five right ones.
    view(Tamsel_sc1::kRightView);
    ASSERT_TRUE(h->click(kM + "sc_1/om"));
    EXPECT_EQ(root()->currentFrame(), 7);
    EXPECT_EQ(clip("sc_1/om")->currentFrame(), 3);
    EXPECT_FALSE(clip("banner_1/el_0")->visible());
    auto firstRound = catchRound();
    ASSERT_TRUE(playCatchUntil([&] { return catchRound() != firstRound; }, true));
    EXPECT_TRUE(soundStarted("soundG"));
    EXPECT_EQ(root()->currentFrame(), 7) << "a lost round starts a new one at once";
    ASSERT_TRUE(playCatchUntil([&] { return root()->currentFrame() == 5; }, false));
    EXPECT_EQ(clip("sc_1/om")->currentFrame(), 4);
    EXPECT_TRUE(clip("st")->visible());
    EXPECT_TRUE(clip("dr")->visible());
    waitEnabled();
    EXPECT_EQ(sc->_nrElem, 2);
    EXPECT_TRUE(soundStarted("j3_1")) << "the second part";
    EXPECT_EQ(score(), 150 + 30);

    // Still on the right: the rabbit refuses without the scarf; the nest's nails, the big
    // heap and the part under it, the part up on the hill.
    clickAndWait("iepure");
    EXPECT_EQ(clip("sc_1/iepure")->currentFrame(), 1);
    clickAndWait("cuib");
    EXPECT_EQ(clip("sc_1/cuib")->currentFrame(), 2);
    collect(3);
    EXPECT_TRUE(sc->_bolCuie);
    ASSERT_TRUE(h->click(kM + "sc_1/zapada3"));
    EXPECT_FALSE(clip("sc_1/lopata")->visible());
    waitEnabled();
    EXPECT_TRUE(clip("sc_1/lopata")->visible());
    collect(5);
    collect(6);

    // The left view: the heap in two clicks, a part, the decoy over the third acorn, the
    // squirrel's scarf.
    view(Tamsel_sc1::kLeftView);
    EXPECT_FALSE(clip("st")->visible());
    clickAndWait("veverita");
    EXPECT_EQ(clip("sc_1/veverita")->currentFrame(), 1) << "it refuses while acorns are missing";
    clickAndWait("zapada1");
    EXPECT_EQ(clip("sc_1/zapada1")->currentFrame(), 4);
    clickAndWait("zapada1");
    EXPECT_EQ(clip("sc_1/zapada1")->currentFrame(), 7);
    EXPECT_FALSE(clip("sc_1/zapada1")->mouseEnabled());
    collect(9);
    collect(4);
    ASSERT_TRUE(h->click(kM + "sc_1/elG1"));
    EXPECT_EQ(clip("sc_1/elG1")->currentFrame(), 3) << "a decoy shakes its head";
    EXPECT_EQ(clip("sc_1/el_11")->alpha(), 0);
    ASSERT_TRUE(h->click(kM + "sc_1/elG3"));
    EXPECT_EQ(clip("sc_1/elG3")->currentFrame(), 2);
    collect(11);
    EXPECT_EQ(sc->_nrGhinde, 3);
    ASSERT_TRUE(h->click(kM + "sc_1/veverita"));
    EXPECT_EQ(clip("sc_1/veverita")->currentFrame(), 3);
    for (int a : {9, 10, 11}) EXPECT_FALSE(clip("banner_1/el_" + std::to_string(a))->visible());
    h->until([&] { return !clip("sc_1/el_1")->visible(); }, 5000);
    waitEnabled();
    EXPECT_TRUE(sc->_bolFular);

    // Back on the right, the scarf buys the hammer.
    view(Tamsel_sc1::kRightView);
    ASSERT_TRUE(h->click(kM + "sc_1/iepure"));
    EXPECT_EQ(clip("sc_1/iepure")->currentFrame(), 3);
    EXPECT_FALSE(clip("banner_1/el_1")->visible());
    EXPECT_TRUE(sc->_bolCiocan);
    h->until([&] { return !clip("sc_1/el_2")->visible(); }, 5000);
    waitEnabled();
    EXPECT_EQ(sc->_nrElem, 7);
    const int expected = 12 * 30 + 6 * 20 - 60;  // the time-out came at 60 points
    EXPECT_EQ(score(), expected);

    // The sleigh, the score table, the ad, the next button.
    view(Tamsel_sc1::kMiddleView);
    ASSERT_TRUE(h->click(kM + "sc_1/sanie"));
    for (int p = 4; p <= 8; ++p) EXPECT_EQ(clip("sc_1/sanie/el_" + std::to_string(p))->alpha(), 1);
    for (int p = 2; p <= 8; ++p) EXPECT_FALSE(clip("banner_1/el_" + std::to_string(p))->visible());
    EXPECT_TRUE(clip("sc_1/sanie")->isPlaying());
    h->until([&] { return clip("tabelaScor")->visible(); }, 3000);
    EXPECT_EQ(store().getInt("l1_1"), 2);
    EXPECT_EQ(store().getInt("l2_1"), 1);
    h->until([&] { return clip("fer_wait")->visible(); }, 20000);
    EXPECT_FALSE(clip("btn_next")->visible()) << "the next button waits for the ad";
    EXPECT_EQ(adsClosed, 0);
    h->until([&] { return clip("btn_next")->visible(); }, 5000);
    EXPECT_EQ(adsClosed, 1) << "closeAdMob after the interstitial";
    EXPECT_FALSE(clip("fer_wait")->visible());
    ASSERT_TRUE(h->press(kM + "btn_next"));
    EXPECT_EQ(root()->currentFrame(), 1);
    EXPECT_FALSE(h->find(kM + "sc_1"));
    expectPicture(3, "main/mc");
    EXPECT_EQ(h->text(kM + "txtPT"), std::to_string(expected));
    h->ticks(1);
    EXPECT_TRUE(clip("scena_2/lacat")->isPlaying()) << "scene 2 opens";
    waitChooser();
    EXPECT_EQ(clip("scena_1")->currentFrame(), 3);
    EXPECT_EQ(clip("scena_2")->currentFrame(), 2);

    // Played again from the chooser: the opening pictures and the words come back.
    ASSERT_TRUE(h->press(kM + "scena_1"));
    EXPECT_EQ(root()->currentFrame(), 2);
    expectPicture(4, "cadru1/mc");
    h->until([&] { return root()->currentFrame() == 5; }, 12000);
    h->until([&] { return clip("sc_1/mcBula")->alpha() == 1; }, 3000);
    EXPECT_EQ(clip("sc_1/el_10")->alpha(), 1) << "a fresh meadow";
}

// Leaving the catch game with its exit button stops it; the snowman can start it again, and
// a wrong sound that ends after the exit starts no new round.
TEST_F(Niv2Scene1, CatchGameLeftByItsExitButton) {
    toScene();
    auto sc = scene();
    sc->_bolGaleata = true;
    view(Tamsel_sc1::kRightView);
    ASSERT_TRUE(h->click(kM + "sc_1/om"));
    ASSERT_EQ(root()->currentFrame(), 7);
    auto round = catchRound();
    // A wrong flake in the basket; the player leaves while its sound still plays.
    ASSERT_TRUE(playCatchUntil([&] { return round->state() == reusables::minigames::catchGame::State::Lost; }, true));
    ASSERT_TRUE(h->press(kM + "gameMc/bt_exit"));
    EXPECT_TRUE(sc->_bolInchide);
    EXPECT_EQ(root()->currentFrame(), 5);
    EXPECT_TRUE(clip("st")->visible());
    EXPECT_TRUE(clip("dr")->visible());
    h->advanceMs(3000);
    EXPECT_EQ(root()->currentFrame(), 5) << "the late loss starts nothing";
    EXPECT_EQ(catchRound(), round);
    EXPECT_EQ(clip("sc_1/om")->currentFrame(), 3);
    waitEnabled();
    ASSERT_TRUE(h->click(kM + "sc_1/om"));
    EXPECT_EQ(root()->currentFrame(), 7) << "the snowman starts it again";
    EXPECT_FALSE(sc->_bolInchide);
    EXPECT_NE(catchRound(), round);
}

// The layout of the meadow by difficulty.
TEST_F(Niv2Scene1, LayoutByDifficulty) {
    struct Case {
        int nivDif;
        double x4, x6, x10, x11, y11;
        double alpha11;
    } cases[] = {
        {0, 120, 150, 100, -650, 110, 1},
        {1, -855, 600, 100, -620, 105, 0},
        {2, 120, 150, 253, -845, 185, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nivDif);
        loader.reset();
        h.reset();
        VarClass::reset();
        h = std::make_unique<harness::GameHarness>();
        load();
        waitChooser();
        VarClass::_nivDif = c.nivDif;
        startScene1();
        EXPECT_EQ(clip("sc_1/el_4")->x(), c.x4);
        EXPECT_EQ(clip("sc_1/el_6")->x(), c.x6);
        EXPECT_EQ(clip("sc_1/el_10")->x(), c.x10);
        EXPECT_EQ(clip("sc_1/el_11")->x(), c.x11);
        EXPECT_EQ(clip("sc_1/el_11")->y(), c.y11);
        EXPECT_EQ(clip("sc_1/el_11")->alpha(), c.alpha11);
        EXPECT_EQ(clip("sc_1/el_11")->mouseEnabled(), c.alpha11 == 1);
        EXPECT_EQ(Tamsel_sc1::layoutFor(c.nivDif).cards, 8 + 4 * c.nivDif);
    }
}

// With the sound off the praise is left out, but Vessa's word at the second part is not.
TEST_F(Niv2Scene1, PraiseOnlyWithTheSoundOn) {
    toScene();
    VarClass::_vol = 0;
    size_t before = rt::SoundSystem::of(h->runtime()).recentPlays().size();
    collect(10);
    auto& plays = rt::SoundSystem::of(h->runtime()).recentPlays();
    for (size_t i = before; i < plays.size(); ++i) EXPECT_NE(plays[i].name.substr(0, 2), "c1") << plays[i].name;
    clickAndWait("zapada2");
    h->until([&] { return !clip("sc_1/zapada2")->isPlaying(); }, 2000);
    collect(7);
    view(Tamsel_sc1::kLeftView);
    collect(4);
    EXPECT_TRUE(soundStarted("j3_1"));
}

}  // namespace
}  // namespace niv2test
