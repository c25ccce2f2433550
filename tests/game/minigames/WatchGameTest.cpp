// The icicle game on its real board, steered only by tilt readings, as a player would.
#include <string>
#include <vector>

#include "MinigamesFixture.h"
#include "game/reusables/minigames/watchGameAs.h"

namespace minigamestest {
namespace {

using reusables::VarClass;
using reusables::minigames::watchGameAs;

// Plays rounds of the icicle game and follows them through the callbacks handed to it: start()
// gathers ten icicles and ten markers from the placed board, builds the game on them, and lets
// won, lost and lostOn record how a round ends. A test then sets a tilt, runs the clock and
// compares the clips with the game's own counters. start() has to come first, because it fills the
// clip lists and the start positions that expectAllAtStart() looks up.
class WatchGame : public MinigamesFixture {
protected:
    void start(int nivDif = 1) {
        VarClass::_nivDif = nivDif;
        board = placeBoard("turturiMc", 400, 400);
        ASSERT_TRUE(board);
        for (int i = 0; i < 10; ++i) icicles.push_back(rt::need(*board, "pica_" + std::to_string(i)));
        for (int i = 0; i < 10; ++i) markers.push_back(rt::need(*board, "v_" + std::to_string(i)));
        // Taken before the game is constructed, so these are the board's own positions and not
        // ones the game has set.
        for (auto& ob : icicles) starts.push_back({ob->x(), ob->y()});
        vessa = rt::need(*board, "vessa");
        game = rt::make<watchGameAs>(
            icicles, markers, host, sound("soundC"), sound("soundG"), [this] { ++won; },
            [this](rt::Event& e) {
                ++lost;
                lostOn = e.type;
            },
            [] {});
    }
    int filledMarkers() const {
        int n = 0;
        for (auto& m : markers) n += m->currentFrame() == 2;
        return n;
    }
    // An icicle may sit at any of the ten recorded starts, not just its own, so the order in which
    // they hang is left open. Both coordinates must match exactly.
    void expectAllAtStart() {
        for (auto& ob : icicles) {
            bool found = false;
            for (auto& s : starts) found = found || (s.first == ob->x() && s.second == ob->y());
            EXPECT_TRUE(found) << ob->name() << " at " << ob->x() << ", " << ob->y();
        }
    }

    rt::ClipPtr board, vessa;
    std::vector<rt::ClipPtr> icicles, markers;
    std::vector<std::pair<double, double>> starts;
    std::shared_ptr<watchGameAs> game;
    int won = 0, lost = 0;
    std::string lostOn;
};

TEST_F(WatchGame, TiltedToTheSideSheDodgesTenAndWins) {
    start();
    h.tilt(1, 0);
    h.ticks(10);
    EXPECT_EQ(vessa->x(), watchGameAs::kMaxX) << "held at the board's edge";
    EXPECT_EQ(vessa->currentFrame(), 1) << "tipped right, the game's reading is below 0";
    ASSERT_TRUE(h.until([&] { return won > 0; }, 30000));
    EXPECT_EQ(won, 1);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(game->_nrOb, 10);
    EXPECT_EQ(filledMarkers(), 10);
    expectAllAtStart();
    // Nothing falls or moves after the win.
    h.tilt(-1, 0);
    // The tilt was reversed first: if the game still listened, she would leave kMaxX within these
    // three seconds.
    h.advanceMs(3000);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(vessa->x(), watchGameAs::kMaxX);
    expectAllAtStart();
}

TEST_F(WatchGame, AHitLosesOnceTheHitSoundHasEndedFacingTheWaySheFaced) {
    struct Case {
        const char* what;
        double lastTilt;  // after one tick at 0.5, which puts her at x 35 under an icicle
        int hitFrame;
    };
    // A tilt of 1e-9 keeps the sign of the reading but hardly moves her, so x stays within 0.01 of
    // 35 in both cases and just the facing differs: hit frame 3 while tipped, 4 at exactly 0.
    const Case cases[] = {
        {"still tipped right", 1e-9, 3},
        {"held level", 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh board inside one test. Tearing down first keeps the calls paired
        // with the SetUp before the test body and the TearDown after it.
        TearDown();
        SetUp();
        // start() appends to these lists, so leftovers would mix clips of the previous board with
        // the new ones.
        icicles.clear();
        markers.clear();
        starts.clear();
        won = lost = 0;
        start();
        h.tilt(0.5, 0);
        h.ticks(1);
        h.tilt(c.lastTilt, 0);
        h.ticks(1);
        ASSERT_NEAR(vessa->x(), 35, 0.01);
        ASSERT_TRUE(h.until([&] { return game->state() == watchGameAs::State::Lost; }, 15000));
        EXPECT_EQ(lost, 0) << "the failure waits for the hit sound";
        EXPECT_EQ(vessa->currentFrame(), c.hitFrame);
        EXPECT_TRUE(soundStarted(soundName("soundG")));
        expectAllAtStart();
        int falling = 0;
        for (auto& ob : icicles) falling += ob->alpha() == 1;
        EXPECT_EQ(falling, 0) << "the icicle that hit is hidden, the dodged ones hang back at the top";
        // Remembered while the hit sound still runs, to compare once the loss has been reported
        // and three more seconds have passed.
        const int dodged = game->_nrOb;
        ASSERT_TRUE(h.until([&] { return lost > 0; }, 2000));
        EXPECT_EQ(lostOn, rt::ev::SOUND_COMPLETE);
        h.advanceMs(3000);
        EXPECT_EQ(lost, 1);
        EXPECT_EQ(game->_nrOb, dodged) << "no icicle falls after the hit";
    }
}

TEST_F(WatchGame, TwoIciclesPastTheLineInOneCheckBothCount) {
    start();
    h.tilt(1, 0);
    ASSERT_TRUE(h.until([&] { return game->_arrOb[0]->alpha() == 1; }, 2000)) << "the first drop";
    ASSERT_LT(game->_arrOb[0]->y(), watchGameAs::kDangerLineY);
    // Two icicles that have not dropped yet are put past the line, visible, as if falling.
    for (int i : {5, 6}) {
        game->_arrOb[i]->setAlpha(1);
        // Puts icicle 5 at 50 and icicle 6 at 60 beyond the line, so a single check meets both.
        game->_arrOb[i]->setY(watchGameAs::kDangerLineY + 10 * i);
    }
    h.ticks(1);  // the falling icicle's update runs the check
    EXPECT_EQ(game->_nrOb, 2);
    EXPECT_EQ(filledMarkers(), 2);
    EXPECT_EQ(game->_arrOb[5]->alpha(), 0.8);
    EXPECT_EQ(game->_arrOb[6]->alpha(), 0.8);
    h.ticks(1);
    EXPECT_EQ(game->_nrOb, 2) << "a dodged icicle counts once";
}

TEST_F(WatchGame, WithoutATiltReadingSheStaysAndAClosedRoundStopsWhereItIs) {
    start();
    h.advanceMs(1600);
    EXPECT_EQ(vessa->x(), 0);
    game->inchideJoc();
    // Positions are read after closing, and a tilt is given only then, so both the icicles and
    // Vessa would have a reason to move if the round were still running.
    std::vector<double> ys;
    for (auto& ob : icicles) ys.push_back(ob->y());
    h.tilt(1, 0);
    h.advanceMs(3000);
    for (size_t i = 0; i < icicles.size(); ++i) EXPECT_EQ(icicles[i]->y(), ys[i]);
    EXPECT_EQ(vessa->x(), 0);
    EXPECT_EQ(won + lost, 0);
}

}  // namespace
}  // namespace minigamestest
