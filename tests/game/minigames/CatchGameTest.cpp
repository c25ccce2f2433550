// The catch game on its real board, steered only by tilt readings, as a player would.
#include <string>
#include <vector>

#include "CatchPlayer.h"
#include "MinigamesFixture.h"
#include "game/reusables/ButtonClass.h"
#include "game/reusables/minigames/catchGame.h"

namespace minigamestest {
namespace {

using reusables::VarClass;
using reusables::minigames::catchGame;

// Plays the catch game through tilt readings alone and checks how a round ends. start() places the
// board and builds a catchGame on its flakes, markers and basket. playUntil() then reads the board
// each frame, lets basketTarget() choose a spot and turns it into a tilt with steerTo(), so the
// tests depend on what the board shows and not on a fixed shuffle. The callbacks do nothing but
// count, which lets a test tell an outcome that never came from one reported twice. start()
// appends to the lists, so a test that calls it again has to clear them first.
class CatchGame : public MinigamesFixture {
protected:
    void start(int nivDif = 1) {
        // Set before the game is built, so that the round starts with this difficulty.
        VarClass::_nivDif = nivDif;
        board = placeBoard("gameMc", 400, 0);
        ASSERT_TRUE(board);
        for (int i = 0; i < 10; ++i) objects.push_back(rt::need(*board, "pica_" + std::to_string(i)));
        for (int i = 0; i < 5; ++i) markers.push_back(rt::need(*board, "v_" + std::to_string(i)));
        cos = rt::need(*board, "cos");
        // The callbacks are success, failure and close, in that order. Failure alone receives an
        // event, and its type is kept so that a test can tell what set it off.
        game = rt::make<catchGame>(
            objects, markers, host, sound("beep_click"), sound("soundG"), [this] { ++won; },
            [this](rt::Event& e) {
                ++lost;
                lostOn = e.type;
            },
            [this] { ++closed; });
        for (auto& ob : objects) starts.push_back({ob->x(), ob->y()});
    }

    // The flake's first child carries the caught look: frame 1 is whole, frame 2 is caught. The
    // result is null if that child is not a clip.
    static rt::ClipPtr whole(const rt::ClipPtr& ob) { return std::dynamic_pointer_cast<rt::Clip>(ob->childAt(0)); }
    // Needs alpha 1 and an inner clip on frame 1, so neither a flake back at its start with alpha
    // 0 nor one already caught counts.
    static bool falling(const rt::ClipPtr& ob) { return flakeFalling(ob); }
    std::pair<double, double> choose(Aim aim) const { return basketTarget(objects, cos, aim); }
    // One frame of play: the tilt that brings the basket to (x, y) of the board.
    void steerTo(std::pair<double, double> at) {
        // The tilt is the distance left divided by the speed. With 35 units to go to the right and
        // 70 units a frame for a full tilt, the x reading is 0.5.
        auto [x, y] = tiltTowards(cos, at);
        h.tilt(x, y);
        h.ticks(1);
    }
    // Plays until pred holds; false after maxMs of game time.
    template <class P>
    bool playUntil(P pred, Aim aim, double maxMs = 120000) {
        const double end = h.runtime().nowMs() + maxMs;
        // The condition is tested before each frame, so one that already holds returns true
        // without moving the game. The target is chosen anew every frame because the flakes keep
        // falling.
        while (!pred()) {
            if (h.runtime().nowMs() > end) return false;
            steerTo(choose(aim));
        }
        return true;
    }
    int filledMarkers() const {
        int n = 0;
        // A marker on frame 2 is filled, and each comparison adds 0 or 1.
        for (auto& m : markers) n += m->currentFrame() == 2;
        return n;
    }
    void expectAllAtStart() {
        for (size_t i = 0; i < objects.size(); ++i) {
            SCOPED_TRACE(objects[i]->name());
            // The game's shuffle reordered the list; each object keeps its own start.
            bool found = false;
            for (auto& s : game->_arrLocOb) found |= s.first == objects[i]->x() && s.second == objects[i]->y();
            EXPECT_TRUE(found);
        }
    }
    // Nothing on the board moves any more, whatever the tilt.
    void expectStopped() {
        // Positions are taken before the tilt and compared exactly afterwards. A steady tilt for
        // three seconds would move the basket of a game that still listened, and flakes still in
        // the air would have fallen further.
        std::vector<std::pair<double, double>> before;
        for (auto& ob : objects) before.push_back({ob->x(), ob->y()});
        double bx = cos->x(), by = cos->y(), decorY = rt::need(*board, "decor")->y();
        h.tilt(1, 1);
        h.advanceMs(3000);
        for (size_t i = 0; i < objects.size(); ++i) {
            EXPECT_EQ(objects[i]->x(), before[i].first);
            EXPECT_EQ(objects[i]->y(), before[i].second);
        }
        EXPECT_EQ(cos->x(), bx);
        EXPECT_EQ(cos->y(), by);
        EXPECT_EQ(rt::need(*board, "decor")->y(), decorY) << "the background has stopped";
    }

    rt::ClipPtr board, cos;
    // These stay in the board's name order, while the game shuffles its own _arrOb. A test that
    // cares about the order of drops has to read the game's list.
    std::vector<rt::ClipPtr> objects, markers;
    std::vector<std::pair<double, double>> starts;
    std::shared_ptr<catchGame> game;
    int won = 0, lost = 0, closed = 0;
    std::string lostOn;
};

TEST_F(CatchGame, FiveRightCatchesWin) {
    start();
    EXPECT_FALSE(h.runtime().pointerVisible()) << "the pointer is hidden while the game runs";
    int wantedBefore = game->_nrFrame;
    EXPECT_EQ(cos->currentFrame(), wantedBefore) << "the basket shows the kind it wants";
    ASSERT_TRUE(playUntil([&] { return game->_nrOb == 1; }, Aim::Right));
    EXPECT_EQ(markers[0]->currentFrame(), 2);
    EXPECT_EQ(filledMarkers(), 1);
    EXPECT_EQ(cos->currentFrame(), game->_nrFrame) << "a new wanted kind is shown after a catch";
    // Waits for either outcome, so an unwanted loss shows in the counts below at once instead of
    // as a timeout.
    ASSERT_TRUE(playUntil([&] { return won > 0 || lost > 0; }, Aim::Right));
    EXPECT_EQ(won, 1);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(closed, 0) << "the game never calls the close callback";
    EXPECT_EQ(game->_nrOb, 5);
    EXPECT_EQ(filledMarkers(), 5);
    EXPECT_TRUE(soundStarted(soundName("beep_click")));
    expectAllAtStart();
    for (auto& ob : objects) EXPECT_EQ(whole(ob)->currentFrame(), 1) << "every flake is whole again";
    expectStopped();
    // Checked again after the three seconds in expectStopped(), when a second report would have
    // arrived.
    EXPECT_EQ(won, 1) << "the success callback runs once";
}

TEST_F(CatchGame, AWrongKindLosesAfterTheWrongSoundEvenWithFourMarkersFilled) {
    start();
    ASSERT_TRUE(playUntil([&] { return game->_nrOb == 4; }, Aim::Right));
    ASSERT_EQ(filledMarkers(), 4);
    // Any way out of Running ends this wait, and the next line makes sure it was a loss and not a
    // fifth right catch.
    ASSERT_TRUE(playUntil([&] { return game->state() != catchGame::State::Running; }, Aim::Wrong));
    EXPECT_EQ(game->state(), catchGame::State::Lost);
    EXPECT_EQ(rt::need(*cos, "mc")->currentFrame(), 5) << "the wrong-catch pose";
    EXPECT_EQ(lost, 0) << "the failure waits for the wrong sound to end";
    ASSERT_TRUE(h.until([&] { return lost > 0; }, 5000));
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(lostOn, rt::ev::SOUND_COMPLETE) << "the failure callback gets the sound's completion";
    EXPECT_EQ(won, 0);
    EXPECT_EQ(filledMarkers(), 4);
    expectAllAtStart();
    expectStopped();
    EXPECT_EQ(lost, 1);
}

TEST_F(CatchGame, TheTiltSteersTheBasketWithinItsRangeAndLeansIt) {
    start();
    auto figure = rt::need(*cos, "mc");
    const double x0 = cos->x(), y0 = cos->y();
    // Tipped right, the basket goes right and leans that way.
    h.tilt(0.5, 0);
    h.ticks(1);
    // Half a unit of tilt moves the basket 35 in one frame, so a full unit is worth 70.
    EXPECT_DOUBLE_EQ(cos->x(), x0 + 35);
    EXPECT_DOUBLE_EQ(cos->y(), y0);
    EXPECT_EQ(figure->currentFrame(), 2);
    h.tilt(-0.5, 0);
    h.ticks(2);
    // Two frames at -0.5 take off 70, which leads from x0 + 35 to x0 - 35.
    EXPECT_DOUBLE_EQ(cos->x(), x0 - 35);
    EXPECT_EQ(figure->currentFrame(), 3);
    // The top tipped away sends it up; it stops at the edges of its range.
    h.tilt(0, 0.5);
    h.ticks(1);
    EXPECT_DOUBLE_EQ(cos->y(), y0 - 35);
    // A reading of 10 asks for 700 units in one frame, enough to run into the limits on both axes.
    h.tilt(10, 10);
    h.ticks(1);
    EXPECT_DOUBLE_EQ(cos->x(), catchGame::kMaxX);
    EXPECT_DOUBLE_EQ(cos->y(), catchGame::kMinY);
    h.tilt(-10, -10);
    h.ticks(1);
    EXPECT_DOUBLE_EQ(cos->x(), catchGame::kMinX);
    EXPECT_DOUBLE_EQ(cos->y(), catchGame::kMaxY);
}

TEST_F(CatchGame, DropsAndFallsKeepThePaceOfTheDifficultyAndMissesCostNothing) {
    struct Case {
        int nivDif;
        double nextDropMs, fallMs;
    } cases[] = {{0, 2000, 6000}, {1, 1000, 5000}, {2, 500, 4000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nivDif);
        // start() appends, so the flakes and markers of the last difficulty must go before the
        // next board is read.
        objects.clear();
        markers.clear();
        if (board) host->removeChild(board);
        won = lost = 0;
        start(c.nivDif);
        auto droppedAt = [&](const rt::ClipPtr& ob) {
            double t0 = h.runtime().nowMs();
            while (!falling(ob) && h.runtime().nowMs() - t0 < 10000) steerTo(choose(Aim::Dodge));
            return h.runtime().nowMs();
        };
        const double t0 = h.runtime().nowMs();
        // Taken from the game's shuffled list, whose order is the order of the drops. The first
        // entries of objects could be any flakes.
        auto first = game->_arrOb[0], second = game->_arrOb[1];
        double firstAt = droppedAt(first);
        EXPECT_NEAR(firstAt - t0, catchGame::kFirstDropMs, 20);
        double secondAt = droppedAt(second);
        // Measured from the first drop and not from the start, so the fixed opening delay does not
        // mix with the interval set by the difficulty.
        EXPECT_NEAR(secondAt - firstAt, c.nextDropMs, 20);
        // Left alone, the first flake falls to the bottom and goes back, alpha 0.
        while (first->alpha() == 1.0 && game->_nrOb == 0 && h.runtime().nowMs() - firstAt < 10000) {
            steerTo(choose(Aim::Dodge));
        }
        EXPECT_NEAR(h.runtime().nowMs() - firstAt, c.fallMs, 40);
        EXPECT_EQ(game->_nrOb, 0);
        EXPECT_EQ(won + lost, 0) << "a flake that falls past costs nothing";
        // Ends this round before the next difficulty builds another game on a new board.
        game->inchideJoc();
    }
}

TEST_F(CatchGame, TheExitButtonStopsTheGameWhereItIs) {
    start();
    // The button hands its event to inchideJoc(), so the press takes the same way into the game as
    // a player's.
    auto exit = rt::make<reusables::ButtonClass>(rt::need(*board, "bt_exit"),
                                                 [this](rt::Event& e) { game->inchideJoc(e); }, false, false);
    // The third flake in drop order is in the air, so the exit comes in the middle of play.
    ASSERT_TRUE(playUntil([&] { return falling(game->_arrOb[2]); }, Aim::Right));
    h.ticks(30);
    rt::Point at;
    ASSERT_TRUE(pointAt(*rt::need(*board, "bt_exit"), at));
    h.driver().moveTo(at.x, at.y);
    h.driver().down();
    // The game is closed by the press alone, as the pointer has not been released yet.
    EXPECT_EQ(game->state(), catchGame::State::Closed);
    int dropped = 0;
    for (auto& ob : objects) dropped += ob->alpha() == 1.0;
    EXPECT_GT(dropped, 0) << "the flakes in the air stay where they are";
    expectStopped();
    EXPECT_EQ(won, 0);
    EXPECT_EQ(closed, 0);
}

TEST_F(CatchGame, AFifthCatchWhoseSoundEndsAfterTheExitDoesNotWin) {
    start();
    ASSERT_TRUE(playUntil([&] { return game->_nrOb == 4; }, Aim::Right));
    // The fifth right catch: its marker fills at once, the win waits for the catch sound.
    ASSERT_TRUE(playUntil([&] { return filledMarkers() == 5; }, Aim::Right));
    ASSERT_EQ(won, 0);
    // Falls between the filling of the fifth marker and the end of its sound. That gap is why
    // _nrOb still reads 4 below while five markers are full.
    game->inchideJoc();
    h.advanceMs(3000);
    EXPECT_EQ(won, 0) << "the player has left; a late catch sound reports nothing";
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(game->_nrOb, 4);
    EXPECT_EQ(game->state(), catchGame::State::Closed);
}

}  // namespace
}  // namespace minigamestest
