// The memory game on its real board, played with real clicks on the covers.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MinigamesFixture.h"
#include "game/reusables/minigames/memoGame.h"

namespace minigamestest {
namespace {

using reusables::VarClass;
using reusables::minigames::memoGame;

// Deals memory games on the memoMc board and plays them by pointer, checking pairs, score, lock
// and countdown. start() picks the layout for a difficulty, gathers its cards and covers by name
// and gives them to a new memoGame. The tests then read the deal straight from the board: a card's
// frame is its motif, and a cover's scaleX is 1 while face down and 0 once turned. The board,
// pointer and texts outlive a start(), so a test that deals again in the middle of a countdown
// stops the old tickTimer() first.
class MemoGame : public MinigamesFixture {
protected:
    // The host's part: the board at the layout of the difficulty, its cards and covers by
    // name, and a new game on them.
    void start(int nivDif = 1) {
        VarClass::_nivDif = nivDif;
        // Built once for each test. Later calls deal again on the same board, as a new round does.
        if (!board) {
            board = placeBoard("memoMc");
            // Stands for the level's pointer clip: frame 1 normal, frame 2 busy.
            auto pointer = placeBoard("CatchMarker");
            pointer->setName("cursor");
            // The pointer clip lies on the same host as the board and must not take the clicks
            // meant for the covers.
            pointer->setMouseEnabled(false);
            cursor = pointer;
            txtPunctaj = addText("txtPunctaj", "");
            txtScore = addText("txtPT1", "0");
        }
        // Difficulties 0, 1 and 2 show frames 1, 2 and 3. The frame is chosen before the lookups
        // below, which use names belonging to that layout.
        board->gotoAndStop(nivDif + 1);
        // Gives 8, 12 or 16 cards.
        count = 8 + 4 * nivDif;
        cards.clear();
        covers.clear();
        const std::string layout = std::to_string(nivDif + 1);
        for (int i = 1; i <= count; ++i) {
            // A name is the card number followed by the layout, so card 12 at difficulty 1 is
            // mc_122. The names count from 1, the vectors from 0.
            cards.push_back(rt::need(*board, "mc_" + std::to_string(i) + layout));
            covers.push_back(rt::need(*board, "peste_" + std::to_string(i) + layout));
        }
        game = rt::make<memoGame>(cards, covers, count, rt::need<rt::TextField>(*board, "txt_Min"),
                                  rt::need<rt::TextField>(*board, "txt_Sec"), txtPunctaj, txtScore, sound("bad_sound"),
                                  host, cursor, [this] { ++won; }, [this] { ++resets; });
    }
    std::string clock() {
        return rt::need<rt::TextField>(*board, "txt_Min")->text() + ":" +
               rt::need<rt::TextField>(*board, "txt_Sec")->text();
    }
    // A real click on cover i, then time for it to turn.
    bool open(int i) {
        // i counts from 0. The wait runs even if the click found no way to the cover, and the
        // caller learns of that from the result.
        bool ok = click(*covers[i]);
        h.advanceMs(200);
        return ok;
    }
    // Card positions by motif.
    std::map<int, std::vector<int>> byMotif() const {
        std::map<int, std::vector<int>> m;
        // Cards at positions 3 and 7 that both show frame 2 give the entry 2: {3, 7}. The map is
        // sorted, so begin() is the lowest motif dealt, and different entries are sure to be a
        // wrong pair.
        for (int i = 0; i < count; ++i) m[cards[i]->currentFrame()].push_back(i);
        return m;
    }
    int score() { return VarClass::_level.intOr("punctaj", 0); }

    rt::ClipPtr board, cursor;
    std::shared_ptr<rt::TextField> txtPunctaj, txtScore;
    std::vector<rt::ClipPtr> cards, covers;
    int count = 0;
    std::shared_ptr<memoGame> game;
    int won = 0, resets = 0;
};

TEST_F(MemoGame, EachLayoutDealsHalfAsManyMotifsAsCardsTwoCardsEach) {
    for (int nivDif : {0, 1, 2}) {
        SCOPED_TRACE(nivDif);
        start(nivDif);
        auto motifs = byMotif();
        // 8, 12 and 16 cards need 4, 6 and 8 motifs, so the largest layout uses all eight frames
        // of a card.
        EXPECT_EQ(int(motifs.size()), count / 2);
        for (auto& [motif, at] : motifs) {
            EXPECT_GE(motif, 1);
            EXPECT_LE(motif, 8);
            EXPECT_EQ(at.size(), 2u) << "motif " << motif;
        }
        for (auto& c : covers) EXPECT_EQ(c->scaleX(), 1) << "every card starts face down";
        // Indexed by difficulty: 90 seconds, and 30 more for each step.
        const char* startsAt[] = {"01:30", "02:00", "02:30"};
        EXPECT_EQ(clock(), startsAt[nivDif]);
        game->tickTimer()->stop();
    }
}

TEST_F(MemoGame, DealsChangeFromOneGameToTheNext) {
    start(1);
    std::vector<int> first;
    for (auto& c : cards) first.push_back(c->currentFrame());
    std::set<std::vector<int>> deals{first};
    for (int k = 0; k < 4; ++k) {
        game->tickTimer()->stop();
        start(1);
        std::vector<int> d;
        for (auto& c : cards) d.push_back(c->currentFrame());
        deals.insert(d);
    }
    // Two shuffles may agree by chance, so the test asks only that five deals are not all the
    // same.
    EXPECT_GT(deals.size(), 1u);
}

TEST_F(MemoGame, FindingEveryPairWinsWithTwentyAPairAndStopsTheClock) {
    // The score starts above zero to show that pairs add to what the player already has.
    VarClass::_level.setInt("punctaj", 30);
    start(1);
    EXPECT_EQ(cursor->currentFrame(), 1);
    ASSERT_TRUE(move(*covers[0]));
    EXPECT_EQ(cursor->currentFrame(), 2) << "over a cover the pointer shows it can turn it";
    // Takes the pointer off the covers, which must bring back its normal frame.
    h.driver().moveTo(100, 450);
    h.ticks(1);
    EXPECT_EQ(cursor->currentFrame(), 1);
    h.advanceMs(5000);
    int pairs = 0;
    for (auto& [motif, at] : byMotif()) {
        ASSERT_TRUE(open(at[0]));
        ASSERT_TRUE(open(at[1]));
        ++pairs;
        EXPECT_EQ(game->_pereche, pairs);
        EXPECT_EQ(score(), 30 + 20 * pairs);
        EXPECT_EQ(txtScore->text(), std::to_string(30 + 20 * pairs));
        EXPECT_EQ(txtPunctaj->text(), "+20");
    }
    EXPECT_EQ(won, 1);
    const std::string shown = clock();
    // Five seconds of waiting and twelve cards at 200 ms each make 7.4 seconds. Seven whole
    // seconds off 02:00 leave 01:53.
    EXPECT_EQ(shown, "01:53") << "about seven seconds have gone";
    // Longer than the full two minutes, so a clock still running would have reached its end.
    h.advanceMs(130000);
    EXPECT_EQ(clock(), shown) << "the last pair stops the countdown";
    EXPECT_EQ(won, 1);
    EXPECT_EQ(resets, 0);
    for (auto& c : covers) EXPECT_EQ(c->scaleX(), 0) << "found pairs stay open";
}

TEST_F(MemoGame, AWrongPairTurnsBack300MsAfterTheSecondCardAndCostsNothing) {
    VarClass::_level.setInt("punctaj", 40);
    start(1);
    h.advanceMs(1000);  // the player looks at the new board first
    auto motifs = byMotif();
    int a = motifs.begin()->second[0];
    int b = std::next(motifs.begin())->second[0];
    ASSERT_TRUE(open(a));
    // click() and not open(), because the checks below time the wait from this click and open()
    // would already use up 200 ms of it.
    ASSERT_TRUE(click(*covers[b]));
    h.advanceMs(150);  // the second card has turned
    EXPECT_EQ(covers[b]->scaleX(), 0);
    EXPECT_EQ(cursor->currentFrame(), 2) << "the board is locked while the cards show";
    // A third cover takes no click now.
    int c = std::next(motifs.begin(), 2)->second[0];
    // Sent straight to the runtime, since click() fails the test when something lies over the
    // cover, and here the click is expected to have no effect.
    h.runtime().pointerMove(covers[c]->getBounds().x + 20, covers[c]->getBounds().y + 20);
    h.runtime().pointerDown(covers[c]->getBounds().x + 20, covers[c]->getBounds().y + 20);
    h.runtime().pointerUp(covers[c]->getBounds().x + 20, covers[c]->getBounds().y + 20);
    h.advanceMs(250);
    EXPECT_EQ(covers[c]->scaleX(), 1);
    // 400 ms after the second click: the card took part of that to turn, so its 300 ms are not
    // over yet.
    EXPECT_EQ(covers[a]->scaleX(), 0) << "still showing before the 300 ms are over";
    h.advanceMs(250);  // 300 ms wait and the turn back
    EXPECT_EQ(covers[a]->scaleX(), 1);
    EXPECT_EQ(covers[b]->scaleX(), 1);
    EXPECT_EQ(cursor->currentFrame(), 1);
    EXPECT_EQ(score(), 40);
    EXPECT_EQ(game->_pereche, 0);
    // The board takes clicks again: the right pair now counts.
    ASSERT_TRUE(open(motifs.begin()->second[0]));
    ASSERT_TRUE(open(motifs.begin()->second[1]));
    EXPECT_EQ(game->_pereche, 1);
}

TEST_F(MemoGame, OneCardClickedTwiceIsNotAPair) {
    start(1);
    h.advanceMs(1000);
    ASSERT_TRUE(click(*covers[3]));
    // Two frames leave the cover partway through its turn.
    h.ticks(2);
    // Clicked again while it turns: the click finds the narrowing cover or the card.
    auto r = covers[3]->getBounds();
    h.runtime().pointerDown(r.x + r.width / 2, r.y + r.height / 2);
    h.runtime().pointerUp(r.x + r.width / 2, r.y + r.height / 2);
    h.advanceMs(1000);
    EXPECT_EQ(game->_pereche, 0);
    EXPECT_EQ(covers[3]->scaleX(), 0) << "the card stays open, waiting for a second one";
}

TEST_F(MemoGame, TheClockCountsDownAndTheTimeOutCostsAHundredThenDealsAgain) {
    struct Case {
        // The second and third cases hold less than the penalty, so both must end at 0 and not at
        // -40 or -100.
        int start, after;
    } cases[] = {{150, 50}, {60, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        won = resets = 0;
        VarClass::_level.setInt("punctaj", c.start);
        // A time-out sends the host on to another frame, so each case puts it back first.
        host->gotoAndStop(1);
        start(1);
        struct At {
            double ms;
            const char* shown;
        } checks[] = {{0, "02:00"}, {1000, "01:59"}, {59000, "01:01"}, {60000, "01:00"},
                      {61000, "00:59"}, {119000, "00:01"}};
        double t0 = h.runtime().nowMs();
        for (const At& at : checks) {
            // Advances to a fixed moment counted from t0 instead of by a step, so that errors do
            // not add up over two minutes. The extra millisecond puts the check just past the
            // change of second.
            h.advanceMs(t0 + at.ms + 1 - h.runtime().nowMs());
            EXPECT_EQ(clock(), at.shown) << at.ms << " ms";
        }
        // One second before the end nothing has been taken off yet.
        EXPECT_EQ(score(), c.start);
        h.advanceMs(1000);
        EXPECT_EQ(clock(), "00:00");
        EXPECT_EQ(score(), c.after) << "100 off, never below 0";
        EXPECT_EQ(txtPunctaj->text(), "-100");
        EXPECT_EQ(cursor->currentFrame(), 2) << "the board is locked";
        EXPECT_EQ(resets, 0) << "the reset waits for the time-out sound";
        EXPECT_TRUE(soundStarted(soundName("bad_sound")));
        click(*covers[0]);
        h.advanceMs(200);
        EXPECT_EQ(covers[0]->scaleX(), 1) << "no card turns after the time-out";
        ASSERT_TRUE(h.until([&] { return resets > 0; }, 5000));
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(host->currentFrame(), host->totalFrames()) << "the root went on to its frame 9";
        EXPECT_EQ(won, 0);
        // Leaves time for a second reset, which must not come.
        h.advanceMs(5000);
        EXPECT_EQ(resets, 1);
    }
}

}  // namespace
}  // namespace minigamestest
