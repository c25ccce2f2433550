// Level 2, scene 2 through real input: the code drawn at each start, the digit hints, the
// lock's wheels, the lake's three answers, the owl's and the oar's games, the crossing, the
// points, the keys and the way back to the chooser.
#include "Niv2Fixture.h"
#include "game/reusables/AdMobAs.h"
#include "game/specialized/Niv2/Tamsel_sc2.h"

namespace niv2test {
namespace {

using reusables::VarClass;
using specialized::Niv2::Tamsel_sc2;

// An ASSERT that fails inside one of these helpers ends just that helper, and the calling test
// runs on. The first failure in the log is therefore the one to read; later ones may only follow
// from it.
class Niv2Scene2 : public Niv2Fixture {
protected:
    Niv2Scene2() { sceneNo = 2; }
    // Looked up again at each call and not kept, so that after the level is reloaded the helpers
    // talk to the new controller and not to the one before it.
    std::shared_ptr<Tamsel_sc2> scene2() { return newest<Tamsel_sc2>(); }
    // The level with scene 1 done, then scene 2 from the chooser up to the moment the lake
    // takes clicks after Vessa's first words.
    void toScene() {
        // These are the numbers the store holds once scene 1 has been played to its end: l1_1 at 2
        // and l2_1 at 1. They go in before load(), so the chooser already finds them when it comes
        // up.
        store().setInt("l1_1", 2);
        store().setInt("l2_1", 1);
        store().setBool("f2_1", false);
        load();
        waitChooser();
        ASSERT_TRUE(h->press(kM + "scena_2"));
        ASSERT_EQ(root()->currentFrame(), 8);
        ASSERT_TRUE(scene2());
        ASSERT_TRUE(h->until([&] { return clip("sc_2/mcBula")->alpha() == 1; }, 3000));
        waitEnabled();
    }
    // Returned by value: a code kept by a test stays as it was even when a later start draws
    // another.
    std::array<int, 3> code() { return scene2()->_arrCod; }
    // One click moves a wheel one step. The frames between two digits have no label, so the wait
    // asks for a label that is both non-empty and new; without the first half it would end in
    // mid-turn, where digitOn has no character to read.
    void turn(int wheel) {
        auto w = clip("sc_2/cifru/c_" + std::to_string(wheel));
        const std::string before = w->currentFrameLabel();
        ASSERT_TRUE(h->click(kM + "sc_2/cifru/c_" + std::to_string(wheel)));
        ASSERT_TRUE(h->until([&] { return !w->currentFrameLabel().empty() && w->currentFrameLabel() != before; }, 1000));
        waitEnabled();
    }
    // The digit is the second character of the frame label, so a '7' there gives 7. It can be read
    // only while the wheel rests on a labelled frame, which turn() waits for.
    int digitOn(int wheel) { return clip("sc_2/cifru/c_" + std::to_string(wheel))->currentFrameLabel()[1] - '0'; }
    void openLock() {
        view(Tamsel_sc2::kMiddleView);
        clickAndWait("cifru");
        ASSERT_TRUE(scene2()->_bolCifru);
        // The wheels start at 0 and code digits are at least 2, so a code of 4, 2, 9 takes 4, 2
        // and 9 turns. The last wheel always needs turning, which is why the lock cannot open
        // before the final pass of this loop.
        for (int k = 0; k < 3; ++k)
            while (digitOn(k) != code()[k]) turn(k);
        ASSERT_EQ(clip("sc_2/cifru")->currentFrame(), 2);
    }
    // The owl's game, won by tilting to the board's edge, where no icicle falls.
    void winWatch() {
        view(Tamsel_sc2::kLeftView);
        ASSERT_TRUE(h->click(kM + "sc_2/buhu"));
        ASSERT_EQ(root()->currentFrame(), 10);
        // The tilt is held for the whole game, which gets up to 30 s, and is levelled once the
        // scene is back so that it does not carry over into later steps.
        h->tilt(1, 0);
        ASSERT_TRUE(h->until([&] { return root()->currentFrame() == 8; }, 30000));
        h->tilt(0, 0);
        ASSERT_TRUE(h->until([&] { return !clip("sc_2/el_3")->visible(); }, 5000));
        waitEnabled();
    }
    // The cup game, picked by a player who followed the bone.
    void winCups() {
        ASSERT_TRUE(h->click(kM + "sc_2/el_4"));
        ASSERT_EQ(root()->currentFrame(), 9);
        auto game = scene2()->_albaNeagra;
        ASSERT_TRUE(game);
        // Each round waits until the game takes a pick and reads _raspAN only then, because the
        // right answer belongs to the round that is running.
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(h->until([&] { return game->picking(); }, 10000));
            ASSERT_TRUE(h->click(kM + "animatieAN/bolR_" + std::to_string(game->_raspAN)));
        }
        ASSERT_TRUE(h->until([&] { return root()->currentFrame() == 8; }, 5000));
        ASSERT_TRUE(h->until([&] { return !clip("sc_2/el_4")->visible(); }, 5000));
        waitEnabled();
    }
};

TEST_F(Niv2Scene2, DigitsAreTwoToNineWithTheEndsHalfAsOften) {
    struct Case {
        double r;
        int digit;
    };
    // The cases fit 2 + 7r rounded to the nearest whole number: 0.0714 gives 2.4998 and so 2,
    // 0.0715 gives 2.5005 and so 3. The digits 2 and 9 each get half a rounding interval, 1/14 of
    // the range, against 1/7 for the others.
    const Case cases[] = {{0, 2}, {0.0714, 2}, {0.0715, 3}, {0.5, 6}, {0.9285, 8}, {0.9286, 9}, {0.9999, 9}};
    for (const Case& c : cases) EXPECT_EQ(Tamsel_sc2::drawDigit(c.r), c.digit) << c.r;
}

TEST_F(Niv2Scene2, EachStartDrawsACodeAndTheHintsShowItsDigitsForThreeAndAHalfSeconds) {
    toScene();
    EXPECT_TRUE(soundStarted("j4_1"));
    EXPECT_FALSE(clip("sc_2/piatra1")->visible()) << "stone 1 is not used at difficulty 1";
    auto first = code();
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(first[k], 2);
        EXPECT_LE(first[k], 9);
        // Frame 1 stands for digit 0, so a code digit of 4 is shown by frame 5.
        EXPECT_EQ(clip("sc_2/nr_" + std::to_string(k))->currentFrame(), first[k] + 1);
        EXPECT_FALSE(clip("sc_2/nr_" + std::to_string(k))->mouseEnabled());
    }
    EXPECT_EQ(clip("sc_2/nr_1")->alpha(), 1) << "the second digit is on the birdhouse";
    EXPECT_EQ(clip("sc_2/nr_1")->x(), -650);

    struct Hint {
        double view;
        const char* by;
        int digit;
    };
    for (const Hint& hint : {Hint{Tamsel_sc2::kLeftView, "buturuga", 0}, Hint{Tamsel_sc2::kMiddleView, "piatra2", 2}}) {
        SCOPED_TRACE(hint.by);
        view(hint.view);
        auto nr = clip("sc_2/nr_" + std::to_string(hint.digit));
        ASSERT_EQ(nr->alpha(), 0);
        ASSERT_TRUE(h->click(kM + "sc_2/" + std::string(hint.by)));
        EXPECT_EQ(clip("sc_2/" + std::string(hint.by))->currentFrame(), 2);
        EXPECT_EQ(nr->alpha(), 1);
        EXPECT_TRUE(clip("st")->hasEventListener("mouseDown")) << "the scene goes on meanwhile";
        // The two steps bracket the 3.5 s: the digit is still there at 3450 ms and gone at 3550
        // ms.
        h->advanceMs(3450);
        EXPECT_EQ(nr->alpha(), 1);
        h->advanceMs(100);
        EXPECT_EQ(nr->alpha(), 0);
        EXPECT_EQ(clip("sc_2/" + std::string(hint.by))->currentFrame(), 1);
    }

    // The scene started again draws again.
    std::set<std::array<int, 3>> codes{first};
    for (int again = 0; again < 4; ++again) {
        // As the level chooser does: the level unloaded and loaded again.
        if (auto holder = loader->parent()) holder->removeChild(loader);
        // The pointer is dropped last, since removing and unloading both need it.
        loader->unload();
        loader.reset();
        load();
        waitChooser();
        ASSERT_TRUE(h->press(kM + "scena_2"));
        waitEnabled();
        codes.insert(code());
        for (int k = 0; k < 3; ++k) EXPECT_EQ(clip("sc_2/nr_" + std::to_string(k))->currentFrame(), code()[k] + 1);
    }
    // Two draws may well give the same code, so five different ones cannot be demanded. A second
    // code among the five starts is enough to show that the draw is made anew.
    EXPECT_GT(codes.size(), 1u);
}

TEST_F(Niv2Scene2, TheLockOpensOnTheStepThatMakesAllThreeRightInAnyOrder) {
    toScene();
    auto lock = clip("sc_2/cifru");
    clickAndWait("cifru");
    EXPECT_TRUE(soundStarted("j6_1"));
    EXPECT_EQ(lock->scaleX(), Tamsel_sc2::kLockZoom);
    const auto c = code();
    // The last wheel first, one step past its digit and a full turn back round to it.
    for (int i = 0; i < c[2] + 1; ++i) turn(2);
    // The wheel runs from 0 to 9 and round again: a digit of 4 leaves it on 5 here, while a digit
    // of 9 takes ten steps and leaves it on 0.
    EXPECT_EQ(digitOn(2), c[2] + 1 > 9 ? 0 : c[2] + 1);
    for (int i = 0; i < 9; ++i) turn(2);
    EXPECT_EQ(digitOn(2), c[2]) << "ten steps make a full turn";
    EXPECT_EQ(lock->currentFrame(), 1);
    for (int i = 0; i < c[0]; ++i) turn(0);
    // Stops one step short on purpose, so that the single turn further down is the one that
    // completes the code. A digit is at least 2, so at least one step is made here.
    for (int i = 0; i < c[1] - 1; ++i) turn(1);
    EXPECT_EQ(lock->currentFrame(), 1) << "two of three right";
    EXPECT_TRUE(scene2()->_bolCifru);
    turn(1);
    EXPECT_EQ(scene2()->_rasp, 3);
    EXPECT_EQ(lock->currentFrame(), 2);
    EXPECT_EQ(lock->scaleX(), 1);
    EXPECT_EQ(lock->x(), Tamsel_sc2::kLockOpenX);
    EXPECT_FALSE(scene2()->_bolCifru);
    EXPECT_FALSE(lock->hasEventListener("click")) << "an open lock takes no more clicks";
    EXPECT_FALSE(clip("sc_2/cifru/c_0")->hasEventListener("click"));
    // The hollow behind it is free now.
    clickAndWait("scorbura");
    ASSERT_TRUE(h->until([&] { return !clip("sc_2/el_2")->visible(); }, 5000));
    EXPECT_EQ(score(), 30);
}

TEST_F(Niv2Scene2, TheLakeAnswersThreeWaysAndTheSceneEndsAcrossIt) {
    VarClass::adMobEv = rt::make<reusables::AdMobAs>();
    int adsClosed = 0;
    VarClass::adMobEv->on(reusables::ev::CLOSE_AD_MOB, [&](rt::Event&) { ++adsClosed; });
    toScene();
    auto lake = clip("sc_2/lac");
    // Too early: "three things first".
    view(Tamsel_sc2::kRightView);
    ASSERT_TRUE(h->click(kM + "sc_2/lac"));
    EXPECT_EQ(lake->currentFrame(), 2);
    EXPECT_TRUE(soundStarted("j5_1"));
    waitEnabled();
    EXPECT_EQ(lake->currentFrame(), 1);
    // The fox refuses without the blackberries.
    ASSERT_TRUE(h->click(kM + "sc_2/vulpe"));
    EXPECT_EQ(clip("sc_2/vulpe")->currentFrame(), 2);
    waitEnabled();
    EXPECT_EQ(clip("sc_2/vulpe")->currentFrame(), 1);

    view(Tamsel_sc2::kMiddleView);
    for (int i = 0; i < 8; ++i) clickAndWait("zapada");
    EXPECT_EQ(clip("sc_2/zapada")->currentFrame(), Tamsel_sc2::kSnowCleared);
    collect(0);
    openLock();
    clickAndWait("scorbura");
    ASSERT_TRUE(h->until([&] { return !clip("sc_2/el_2")->visible(); }, 5000));
    waitEnabled();
    winWatch();
    EXPECT_EQ(clip("sc_2/buhu")->currentFrame(), 2);
    // Three things at 30 each: the one under the snow, the one in the hollow and the owl's
    // blackberries. Opening the lock adds nothing either.
    EXPECT_EQ(score(), 90) << "the game itself gives nothing";
    view(Tamsel_sc2::kRightView);
    clickAndWait("vulpe");
    ASSERT_TRUE(h->until([&] { return !clip("sc_2/el_1")->visible(); }, 5000));
    waitEnabled();
    EXPECT_FALSE(clip("banner_2/el_3")->visible()) << "the blackberries went to the fox";
    // Four things have been collected by now, but the blackberries were only for trading and do
    // not count towards the three the lake wants.
    EXPECT_EQ(scene2()->_nrElem, 3);

    // Three things: the lake takes them and the oar comes up.
    ASSERT_TRUE(h->click(kM + "sc_2/lac"));
    for (int n = 0; n < 3; ++n) EXPECT_FALSE(clip("banner_2/el_" + std::to_string(n))->visible());
    EXPECT_EQ(clip("sc_2/el_4")->alpha(), 1);
    ASSERT_TRUE(h->until([&] { return lake->currentFrame() == 70; }, 3000));
    EXPECT_EQ(clip("sc_2/mcVessa2")->currentFrame(), 2);
    waitEnabled();
    EXPECT_TRUE(soundStarted("j7_1"));
    EXPECT_EQ(clip("sc_2/mcVessa2")->currentFrame(), 3);
    // Not won yet: the lake asks for it.
    ASSERT_TRUE(h->click(kM + "sc_2/lac"));
    EXPECT_EQ(lake->currentFrameLabel(), "bula");
    waitEnabled();
    EXPECT_EQ(lake->currentFrameLabel(), "back");

    winCups();
    // Five things at 30: the 90 from before, the fox's and the oar. The cup game's three rounds
    // add no points of their own.
    EXPECT_EQ(score(), 150);
    EXPECT_TRUE(clip("st")->visible());
    EXPECT_FALSE(clip("dr")->visible()) << "nothing to the right before the crossing";
    ASSERT_TRUE(h->click(kM + "sc_2/lac"));
    EXPECT_EQ(lake->currentFrameLabel(), "anim");
    EXPECT_FALSE(clip("sc_2/mcVessa2")->visible());
    ASSERT_TRUE(h->until([&] { return clip("sc_2")->x() == Tamsel_sc2::kAcross; }, 3000));
    EXPECT_TRUE(soundStarted("j8_1"));
    ASSERT_TRUE(h->until([&] { return clip("tabelaScor")->visible(); }, 5000));
    EXPECT_EQ(store().getInt("l2_1"), 2);
    EXPECT_EQ(store().getInt("l3_1"), 1);
    ASSERT_TRUE(h->until([&] { return clip("btn_next")->visible(); }, 20000));
    EXPECT_EQ(adsClosed, 1);
    EXPECT_FALSE(clip("fer_wait")->visible());
    ASSERT_TRUE(h->press(kM + "btn_next"));
    EXPECT_EQ(root()->currentFrame(), 1);
    EXPECT_FALSE(h->find(kM + "sc_2"));
    EXPECT_FALSE(h->find(kM + "banner_2"));
    EXPECT_EQ(score(), 150);
}

}  // namespace
}  // namespace niv2test
