/*
 * Plays the module's two score displays and reads the results back from clips, text fields and the
 * store. scorClass rolls the stored score into the five boxes of tabelaScor and calls back once it
 * has left; punctajClass changes the score and floats a pop-up up from the pointer. Both work from
 * the "punctaj" key of VarClass::_level, so a test writes that key before it builds the component
 * in the module's scope. Game time then advances through ticks, ms or until.
 */
#include "game/reusables/punctajClass.h"
#include "game/reusables/scorClass.h"

#include "ReusablesFixture.h"

namespace reustest {
namespace {

using reusables::punctajClass;
using reusables::scorClass;
using reusables::VarClass;

class ReusablesScore : public ReusablesFixture {};

// What the table did, tick by tick.
struct Showing {
    std::vector<int> rollOrder;       // boxes (1-5) in the order they started rolling
    int mostRollingAtOnce = 0;
    // Game times in ms; -1 means the moment has not been seen yet, so each is recorded once.
    double arrivedAt = -1, digitsDoneAt = -1, leavingAt = -1, doneAt = -1;
};

// A score fills the five boxes from the right as if padded with zeros, and a zero digit does not
// roll. 120 reads as 00120, so boxes 3 and 4 roll to n1 and n2 while the others stay on frame 1;
// 90870 rolls boxes 1, 3 and 4.
TEST_F(ReusablesScore, RollsTheDigitsLeftToRightThenHoldsAndLeaves) {
    struct Case {
        int score;
        std::vector<int> rolls;            // boxes that roll, in order
        std::vector<std::string> digits;   // what c_1..c_5 show at the end ("" = 0, frame 1)
    } cases[] = {
        {0, {}, {"", "", "", "", ""}},
        {120, {3, 4}, {"", "", "n1", "n2", ""}},
        {1020, {2, 4}, {"", "n1", "", "n2", ""}},
        {90870, {1, 3, 4}, {"n9", "", "n8", "n7", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.score);
        VarClass::_level.setInt("punctaj", c.score);
        auto table = clip("tabelaScor");
        int called = 0;
        Showing s;
        auto board = inModule([&] { return rt::make<scorClass>(table, [&] { ++called; }); });
        EXPECT_TRUE(table->visible());
        EXPECT_EQ(table->alpha(), 1);

        // Six entries let the box numbers 1 to 5 index directly; entry 0 is unused.
        std::vector<bool> wasRolling(6, false);
        // A table that never calls back ends the loop after 20 s of game time and then fails the
        // checks below, instead of hanging the test.
        double deadline = runtime().nowMs() + 20000;
        while (!called && runtime().nowMs() < deadline) {
            ticks(1);
            double now = runtime().nowMs();
            // Frame 4 is where the board rests while the digits roll; a later frame means it is on
            // its way out.
            if (s.arrivedAt < 0 && table->currentFrame() == 4) s.arrivedAt = now;
            if (s.leavingAt < 0 && table->currentFrame() > 4) s.leavingAt = now;
            if (s.arrivedAt < 0) continue;
            int rolling = 0;
            for (int i = 1; i <= 5; ++i) {
                bool r = clip("tabelaScor/c_" + std::to_string(i))->isPlaying();
                // Only the change from still to playing counts as a start, so a box that rolls for
                // many ticks is listed once.
                if (r && !wasRolling[i]) s.rollOrder.push_back(i);
                wasRolling[i] = r;
                rolling += r;
            }
            s.mostRollingAtOnce = std::max(s.mostRollingAtOnce, rolling);
            // Between two digits nothing may be rolling either, so the number of starts must match
            // too. For score 0 both conditions hold on the arrival tick, which makes digitsDoneAt
            // equal to arrivedAt.
            if (s.digitsDoneAt < 0 && rolling == 0 && s.rollOrder.size() == c.rolls.size()) {
                s.digitsDoneAt = now;
                for (int i = 1; i <= 5; ++i) {
                    auto box = clip("tabelaScor/c_" + std::to_string(i));
                    const std::string& want = c.digits[i - 1];
                    if (want.empty())
                        EXPECT_EQ(box->currentFrame(), 1) << "c_" << i;
                    else
                        EXPECT_EQ(box->currentFrameLabel(), want) << "c_" << i;
                }
            }
        }
        s.doneAt = runtime().nowMs();
        EXPECT_EQ(s.rollOrder, c.rolls);
        EXPECT_LE(s.mostRollingAtOnce, 1) << "one digit after another";
        ASSERT_GE(s.digitsDoneAt, 0);
        // The hold runs from the last digit coming to rest, or from arrival when nothing rolls; 40
        // ms allows for the tick on which each moment is noticed.
        EXPECT_NEAR(s.leavingAt - s.digitsDoneAt, scorClass::kHoldMs, 40);
        if (c.score == 0) {
            EXPECT_NEAR(s.leavingAt - s.arrivedAt, scorClass::kHoldMs, 40);
        }
        EXPECT_EQ(called, 1);
        EXPECT_FALSE(table->visible());
        EXPECT_EQ(table->currentFrame(), 1);
        EXPECT_FALSE(table->isPlaying());
        // Further time must not bring a second callback.
        ms(4000);
        EXPECT_EQ(called, 1);
    }
}

// Nobody needs to hold a score table: it keeps itself for as long as it rolls and waits,
// and lets go once it has called back.
TEST_F(ReusablesScore, RollsToItsEndWhenNobodyHoldsIt) {
    VarClass::_level.setInt("punctaj", 120);
    auto table = clip("tabelaScor");
    int called = 0;
    // The shared pointer returned by inModule is gone at the end of this statement, so from here
    // on only references held inside the game can keep the object alive.
    std::weak_ptr<scorClass> weak = inModule([&] { return rt::make<scorClass>(table, [&] { ++called; }); });
    EXPECT_FALSE(weak.expired()) << "the table waits for its board to arrive";
    h.until([&] { return clip("tabelaScor/c_3")->isPlaying(); }, 2000);
    EXPECT_FALSE(weak.expired()) << "a rolling digit holds the table";
    h.until([&] { return called > 0; }, 20000);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(clip("tabelaScor/c_3")->currentFrameLabel(), "n1");
    EXPECT_EQ(clip("tabelaScor/c_4")->currentFrameLabel(), "n2");
    ticks(2);
    EXPECT_TRUE(weak.expired()) << "a table that has called back holds nothing";
}

// Five boxes hold at most 99999, so a larger score is capped there rather than cut to its last
// digits, and a negative one becomes 0.
TEST_F(ReusablesScore, DigitsOfScoresTheBoxesCannotHold) {
    EXPECT_EQ(scorClass::digitsOf(120), "120");
    EXPECT_EQ(scorClass::digitsOf(99999), "99999");
    EXPECT_EQ(scorClass::digitsOf(123450), "99999");
    EXPECT_EQ(scorClass::digitsOf(-10), "0");
}

class ReusablesPoints : public ReusablesFixture {};

// Mode 0 adds, modes 1 and 2 subtract. The pop-up names the full amount even when the score stops
// at zero: 10 minus 20 leaves 0 but still shows -20.
TEST_F(ReusablesPoints, ChangesTheScoreNeverBelowZero) {
    struct Case {
        int start, amount, mode, score;
        const char* popup;
    } cases[] = {
        {0, 30, 0, 30, "+30"}, {40, 10, 0, 50, "+10"}, {50, 20, 1, 30, "-20"}, {20, 20, 1, 0, "-20"},
        {10, 20, 1, 0, "-20"}, {0, 20, 1, 0, "-20"},   {30, 10, 2, 20, "-10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << (c.mode ? " - " : " + ") << c.amount);
        VarClass::_level.setInt("punctaj", c.start);
        moveTo({300, 200});
        // No time passes between the cases, so each pop-up starts over the one before it and must
        // still be fully opaque at once.
        inModule([&] { rt::make<punctajClass>(text("txtPT"), text("txtPunctaj"), c.amount, c.mode); });
        EXPECT_EQ(VarClass::_level.getInt("punctaj"), c.score);
        EXPECT_EQ(text("txtPunctaj")->text(), std::to_string(c.score));
        EXPECT_EQ(text("txtPT")->text(), c.popup);
        EXPECT_EQ(text("txtPT")->alpha(), 1);
    }
}

TEST_F(ReusablesPoints, PopUpRisesFromThePointerAndFades) {
    VarClass::_level.setInt("punctaj", 0);
    auto pop = text("txtPT");
    moveTo({300, 200});
    inModule([&] { rt::make<punctajClass>(pop, text("txtPunctaj"), 30, 0); });
    // The pop-up starts 50 left of the pointer and level with it: 300 gives 250, and 600 gives 550
    // in the next test.
    EXPECT_EQ(pop->x(), 250);
    EXPECT_EQ(pop->y(), 200);
    ms(1000);
    EXPECT_LT(pop->y(), 200);
    EXPECT_GT(pop->y(), -10);
    ms(1100);
    EXPECT_DOUBLE_EQ(pop->y(), -10);
    EXPECT_DOUBLE_EQ(pop->alpha(), 0);
}

// The first pop-up is 1.5 s into its rise when the second starts. A second later it would have
// reached -10 and pulled the shared field along, so a field still below -10 on the stage and still
// visible shows that the old rise was dropped. The score keeps both changes: 30 - 10 = 20.
TEST_F(ReusablesPoints, ASecondPopUpReplacesARunningOne) {
    VarClass::_level.setInt("punctaj", 0);
    auto pop = text("txtPT");
    moveTo({300, 200});
    inModule([&] { rt::make<punctajClass>(pop, text("txtPunctaj"), 30, 0); });
    ms(1500);
    moveTo({600, 300});
    inModule([&] { rt::make<punctajClass>(pop, text("txtPunctaj"), 10, 1); });
    EXPECT_EQ(pop->text(), "-10");
    EXPECT_EQ(pop->x(), 550);
    EXPECT_EQ(pop->y(), 300);
    EXPECT_EQ(pop->alpha(), 1);
    ms(1000);
    EXPECT_GT(pop->y(), -10) << "the first rise no longer pulls it";
    EXPECT_GT(pop->alpha(), 0);
    ms(1100);
    EXPECT_DOUBLE_EQ(pop->y(), -10);
    EXPECT_EQ(VarClass::_level.getInt("punctaj"), 20);
    EXPECT_EQ(runtime().activeTweens(), 0u);
}

}  // namespace
}  // namespace reustest
