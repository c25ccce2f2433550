// The cup game on its real board: the player watches each swap on the board and picks the
// cup the bone went with.
#include <string>
#include <vector>

#include "MinigamesFixture.h"
#include "game/reusables/minigames/albaNeagraGame.h"

namespace minigamestest {
namespace {

using reusables::VarClass;
using reusables::minigames::albaNeagraGame;

// Plays the cup game as a player would: start builds the board and the host clips around it,
// watchRound follows the swaps by the cups' frames alone, and pick clicks an answer cup. The cups
// named bol_ are watched during the swaps and those named bolR_ are clicked once the board stands
// on kAnswerFrame. Comparing the watched cup with the game's own _raspAN shows that the picture
// and the answer agree. A test calls start first, then watchRound before each pick, and waits for
// the board to leave kAnswerFrame before watching again.
class AlbaNeagraGame : public MinigamesFixture {
protected:
    void start(int nivDif = 1) {
        VarClass::_nivDif = nivDif;
        board = placeBoard("animatieAN");
        ASSERT_TRUE(board);
        counter = addText("txtOs", "");
        auto cursor = def->instantiate("Cursor");
        cursor->setName("cursor");
        cursor->setMouseEnabled(false);
        host->addChild(cursor);
        // The host's Vessa, whose mouth says the wrong-pick line.
        auto sc = rt::make<rt::Clip>();
        // The names form the path sc_2, mcVessa, gura under the host; the mouth is also kept in a
        // member so that tests can read its frame.
        sc->setName("sc_2");
        auto vessa = rt::make<rt::Clip>();
        vessa->setName("mcVessa");
        mouth = def->instantiate("Mouth");
        mouth->setName("gura");
        vessa->addChild(mouth);
        sc->addChild(vessa);
        host->addChild(sc);
        game = rt::make<albaNeagraGame>(board, sound("magic"), sound("soundG"), soundName("g1"), host,
                                        [this] { ++won; });
    }
    rt::ClipPtr cup(const std::string& name) { return rt::need(*board, name); }

    // Watches a round as a player does, following the bone from cup to cup on the board;
    // returns the cup it ends under and counts the swaps seen.
    int watchRound(int& swaps) {
        swaps = 0;
        // Each round begins with the bone under cup 0, whichever cup it ended under in the round
        // before.
        int bone = 0;
        int seen = 0;
        // EXPECT and not ASSERT, because googletest's fatal assertions cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(h.until(
            [&] {
                // A changed count marks a new swap. Changes are counted separately from the game's
                // number, so a swap that passed unseen would make the totals differ.
                if (game->swapsThisRound() != seen) {
                    seen = game->swapsThisRound();
                    ++swaps;
                    // The lower cup of a swap of i < j shows i + j + 1: 2, 3 or 4.
                    int i = -1, j = -1;
                    // The pairs 0-1, 0-2 and 1-2 put the lower cup on frame 2, 3 or 4; the upper
                    // cup is known by a frame from 5 to 7.
                    for (int k = 0; k < 3; ++k) {
                        int f = cup("bol_" + std::to_string(k))->currentFrame();
                        if (f >= 2 && f <= 4) i = k;
                        if (f >= 5 && f <= 7) j = k;
                    }
                    EXPECT_GE(i, 0);
                    EXPECT_GT(j, i);
                    // With the bone under 0, a swap of 0 and 2 moves it to 2; a following swap of
                    // 0 and 1 leaves it there.
                    if (bone == i)
                        bone = j;
                    else if (bone == j)
                        bone = i;
                }
                return game->picking();
            },
            20000));
        EXPECT_EQ(board->currentFrame(), albaNeagraGame::kAnswerFrame);
        return bone;
    }
    bool pick(int k) { return click(*cup("bolR_" + std::to_string(k))); }

    rt::ClipPtr board, mouth;
    std::shared_ptr<rt::TextField> counter;
    std::shared_ptr<albaNeagraGame> game;
    int won = 0;
};

TEST_F(AlbaNeagraGame, ThreeRoundsOfThreeFourAndFiveSwapsAndTheBoneFollowsItsCup) {
    start(1);
    const int expectedSwaps[] = {3, 4, 5};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round + 1);
        EXPECT_EQ(counter->text(), std::to_string(3 - round));
        int swaps = 0;
        int bone = watchRound(swaps);
        EXPECT_EQ(swaps, expectedSwaps[round]);
        EXPECT_EQ(bone, game->_raspAN);
        EXPECT_EQ(rt::need(*host, "cursor")->currentFrame(), 1) << "a pick is awaited";
        ASSERT_TRUE(pick(bone));
        EXPECT_EQ(cup("bolR_" + std::to_string(bone))->currentFrame(), albaNeagraGame::kWithBone);
        EXPECT_EQ(counter->text(), std::to_string(2 - round));
        EXPECT_FALSE(game->picking());
        // The result of this click is ignored on purpose: what counts is that the second cup stays
        // closed.
        pick((bone + 1) % 3);
        EXPECT_EQ(cup("bolR_" + std::to_string((bone + 1) % 3))->currentFrame(), albaNeagraGame::kClosed)
            << "one pick a round";
        // After the third bone no new round follows, so there is no return to the swaps to wait
        // for.
        if (round < 2) {
            ASSERT_TRUE(h.until([&] { return board->currentFrame() < albaNeagraGame::kAnswerFrame; }, 3000));
        }
    }
    EXPECT_EQ(won, 0) << "the win waits for the right sound";
    ASSERT_TRUE(h.until([&] { return won > 0; }, 3000));
    // Extra time after the win, to show that the callback does not run a second time.
    h.advanceMs(3000);
    EXPECT_EQ(won, 1);
}

TEST_F(AlbaNeagraGame, AWrongPickSaysTheLineAndStartsAgainFromTheFirstRound) {
    start(1);
    int swaps = 0;
    int bone = watchRound(swaps);
    ASSERT_TRUE(pick(bone));
    ASSERT_TRUE(h.until([&] { return board->currentFrame() < albaNeagraGame::kAnswerFrame; }, 3000));
    bone = watchRound(swaps);
    EXPECT_EQ(swaps, 4);
    EXPECT_EQ(counter->text(), "2");
    // The next cup round, so never the right one: bone 2 gives cup 0.
    const int wrong = (bone + 1) % 3;
    ASSERT_TRUE(pick(wrong));
    EXPECT_EQ(cup("bolR_" + std::to_string(wrong))->currentFrame(), albaNeagraGame::kEmpty);
    EXPECT_EQ(counter->text(), "2") << "the counter goes back with the next round";
    ASSERT_TRUE(h.until([&] { return soundStarted(soundName("g1")); }, 3000)) << "the line after the wrong sound";
    EXPECT_NE(mouth->currentFrame(), 1) << "Vessa says it";
    EXPECT_EQ(board->currentFrame(), albaNeagraGame::kAnswerFrame) << "the rounds wait for the line";
    ASSERT_TRUE(h.until([&] { return board->currentFrame() < albaNeagraGame::kAnswerFrame; }, 5000));
    EXPECT_EQ(mouth->currentFrame(), 1);
    EXPECT_EQ(counter->text(), "3");
    EXPECT_EQ(game->_raspAN, 0) << "the bone starts under the first cup";
    EXPECT_EQ(game->_nrOase, 0);
    bone = watchRound(swaps);
    EXPECT_EQ(swaps, 3) << "the first round again";
    EXPECT_EQ(bone, game->_raspAN);
    EXPECT_EQ(won, 0);
}

TEST_F(AlbaNeagraGame, SwapsARoundByDifficultyAndBonesFound) {
    struct Case {
        int nivDif;
        int swaps[3];
    };
    const Case cases[] = {{0, {2, 3, 4}}, {1, {3, 4, 5}}, {2, {4, 5, 6}}, {7, {4, 5, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nivDif);
        // limitFor is one less than the number of swaps. Up to difficulty 2 the swaps are
        // difficulty + 2 + bones found: difficulty 1 with 2 bones gives 5, so the limit is 4.
        // Difficulty 7 counts as 2.
        for (int bones = 0; bones < 3; ++bones) EXPECT_EQ(albaNeagraGame::limitFor(c.nivDif, bones) + 1, c.swaps[bones]);
        // More than two bones found count as two, so the limit stops growing.
        EXPECT_EQ(albaNeagraGame::limitFor(c.nivDif, 5), albaNeagraGame::limitFor(c.nivDif, 2));
    }
}

}  // namespace
}  // namespace minigamestest
