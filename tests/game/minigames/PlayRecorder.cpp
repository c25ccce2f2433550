// Writes the minigames' plays (plays/minigame-*.play): a player that reads the board and
// steers the basket tick by tick, recorded as the input script that replays it. Run only
// when asked for:  VESSA_RECORD_PLAYS=plays ./vessa_tests --gtest_filter='PlayRecorder.*'
// The committed plays come from here; the suite replays them through the real program.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CatchPlayer.h"
#include "game/PlayWriter.h"
#include "game/reusables/VarClass.h"
#include "game/reusables/minigames/catchGame.h"
#include "harness/GameHarness.h"
#include "runtime/Lookup.h"

namespace minigamestest {
namespace {

using reusables::minigames::catchGame;

// Plays the memory and catch games of level 2 and writes down each step as a line of a script.
// Lines given to run() take effect as they are recorded, so the code can read the board after them
// and decide what to do next, such as which covers hide a pair or where the basket should go. The
// script keeps just the resulting clicks, waits and tilts, which therefore fit the deal and the
// drops they were recorded on. Both tests go from the title screen through toScene1() and finish
// with save().
class PlayRecorder : public gametest::PlayRecording {
protected:
    PlayRecorder() : PlayRecording("") {}

    void run(const std::string& lines) { w.run(lines); }
    // Prints the score (the .out file keeps it) and checks it in the store.
    void score() {
        // The expected value is the one the store holds while recording, so the script pins down
        // what happened in this run. With 100 points it gets the line "expect store punctaj 100".
        run("store punctaj\nexpect store punctaj " + std::to_string(reusables::VarClass::_level.intOr("punctaj", 0)) + "\n");
    }

    // Looked up anew on each call, because the scene replaces its boards between rounds and a kept
    // pointer would go on showing the old one.
    rt::ClipPtr clip(const std::string& path) { return h.clip("Skarvelle/" + path); }

    // From the title screen to scene 1 of level 2, its opening and first speech over.
    void toScene1() {
        // The speech bubble is awaited at alpha 1 before alpha 0. Waiting for 0 alone could
        // succeed before the bubble had appeared, and the clicks that follow would come too early.
        run("until main label menu 8000\n"
            "click main/btn_playGame\n"
            "until main label chooser\n"
            "click main/niv2\n"
            "until Skarvelle/scena_1 frame 2 30000\n"
            "expect store punctaj 0\n"
            "click Skarvelle/scena_1\n"
            "until Skarvelle frame 5 30000\n"
            "until Skarvelle/sc_1/mcBula alpha 1 10000\n"
            "until Skarvelle/sc_1/mcBula alpha 0 30000\n"
            "frames 2\n");
    }
    // The layout part of the card names: difficulty 1 gives "2", so card 5 is mc_52.
    std::string suffix() const { return std::to_string(reusables::VarClass::_nivDif + 1); }
    int cards() const { return 8 + 4 * reusables::VarClass::_nivDif; }
    // Opens the cover of card i (1-based) and lets it turn.
    void open(int i) { run("click Skarvelle/memoMc/peste_" + std::to_string(i) + suffix() + "\nwait 200\n"); }
    std::vector<std::vector<int>> pairsOnBoard() {
        // Nine slots let motifs 1 to 8 serve as indexes, with slot 0 left empty.
        std::vector<std::vector<int>> at(9);
        for (int i = 1; i <= cards(); ++i) at[clip("memoMc/mc_" + std::to_string(i) + suffix())->currentFrame()].push_back(i);
        std::vector<std::vector<int>> pairs;
        for (auto& p : at)
            if (p.size() == 2) pairs.push_back(p);
        // Pairs come in order of motif, with card numbers counted from 1 as in the names. A motif
        // not in this deal has an empty slot and is left out.
        return pairs;
    }
    // Finds `howMany` pairs of the deal on the board (all when negative).
    void findPairs(int howMany) {
        // Read once before the first click. A new deal needs a new call, as pairs from the last
        // one no longer match the board.
        auto pairs = pairsOnBoard();
        int n = howMany < 0 ? int(pairs.size()) : howMany;
        for (int k = 0; k < n; ++k) {
            open(pairs[k][0]);
            open(pairs[k][1]);
        }
    }
    // The memory game from the reindeer to the bucket.
    void winMemory() {
        // Waits until the board is up and dealt, since findPairs() reads the cards straight away.
        run("click Skarvelle/sc_1/ren\nuntil Skarvelle frame 6 3000\nframes 2\n");
        findPairs(-1);
        // The last pair takes the level back to frame 5, which is the sign that the game was won.
        run("until Skarvelle frame 5 3000\n");
    }

    // --- the catch game's player -------------------------------------------------------
    std::vector<rt::ClipPtr> flakes() {
        std::vector<rt::ClipPtr> v;
        for (int i = 0; i < 10; ++i) v.push_back(clip("gameMc/pica_" + std::to_string(i)));
        return v;
    }
    static bool falling(const rt::ClipPtr& ob) { return flakeFalling(ob); }
    template <class P>
    void steerUntil(P done, Aim aim, double maxMs = 120000) {
        const double end = h.runtime().nowMs() + maxMs;
        while (!done()) {
            // A failed assertion leaves just this function and the caller carries on, and it can
            // be used here only while the function returns void.
            ASSERT_LT(h.runtime().nowMs(), end) << "the player did not get there";
            // Basket and flakes are fetched on every tick, and the tilt worked out from them is
            // both played and recorded.
            auto cos = clip("gameMc/cos");
            auto [x, y] = tiltTowards(cos, basketTarget(flakes(), cos, aim));
            w.tick({x, y});
        }
        // Levels the tilt so that the basket does not keep drifting during the lines that follow.
        w.tilt(0, 0);
    }
    int markersFilled() {
        int n = 0;
        for (int i = 0; i < 5; ++i) n += clip("gameMc/v_" + std::to_string(i))->currentFrame() == 2;
        return n;
    }

};

TEST_F(PlayRecorder, Memory) {
    w.text = "# Level 2, scene 1, from the title screen to the memory game and through it: a wrong pair\n"
           "# that turns back and costs nothing, five pairs (+20 each), the time running out (-100,\n"
           "# the clock at 00:00), a fresh deal with the full time, every pair of it, and the bucket.\n"
           "# Recorded by tests/game/minigames/PlayRecorder.cpp.\n";
    toScene1();
    run("click Skarvelle/sc_1/ren\nuntil Skarvelle frame 6 3000\nframes 2\n"
        "expect Skarvelle/memoMc frame 2\n"
        "expect Skarvelle/memoMc/txt_Min text 02\nexpect Skarvelle/memoMc/txt_Sec text 00\n");
    auto pairs = pairsOnBoard();
    // Difficulty 1 lays out 12 cards, hence six pairs. The literal 2 at the end of the cover names
    // below belongs to the same layout.
    ASSERT_EQ(pairs.size(), 6u);
    w.comment("a wrong pair: both cards turn back 300 ms after the second has turned");
    // The first cards of two different pairs can never match.
    const std::string a = std::to_string(pairs[0][0]), b = std::to_string(pairs[1][0]);
    run("click Skarvelle/memoMc/peste_" + a + "2\nwait 200\n"
        "click Skarvelle/memoMc/peste_" + b + "2\nwait 160\n");
    w.shot("skarvelle-memo-1-wrong-pair");
    // The second card was clicked 160 ms ago. After 200 ms more its 300 ms of showing are still
    // running, and after another 300 both covers must be back.
    run(""
        "expect Skarvelle/memoMc/peste_" + b + "2 scaleX 0\nexpect Skarvelle/cursor frame 2\n"
        "wait 200\nexpect Skarvelle/memoMc/peste_" + a + "2 scaleX 0\n"
        "wait 300\nexpect Skarvelle/memoMc/peste_" + a + "2 scaleX 1\nexpect Skarvelle/memoMc/peste_" + b + "2 scaleX 1\n");
    score();
    w.comment("five pairs of six");
    // One pair is left closed on purpose: a sixth would win the game and stop the clock that has
    // to run out next. Five pairs at 20 make the 100 expected below.
    findPairs(5);
    score();
    run("expect Skarvelle/txtPT1 text 100\n");
    w.shot("skarvelle-memo-2-five-pairs");
    w.comment("the clock runs out: 100 off, and a new deal with the full time");
    // Minutes first, then seconds. The seconds also read 00 at 01:00, so waiting for them alone
    // could stop a minute early, and once the minutes are 00 at most 59 seconds remain.
    run("until Skarvelle/memoMc/txt_Min text 00 130000\n"
        "until Skarvelle/memoMc/txt_Sec text 00 61000\n");
    score();
    w.shot("skarvelle-memo-3-time-out");
    // The minutes going back to 02 mark the new deal. The level must still be on frame 6, as a
    // time-out starts the game again without leaving it.
    run("expect Skarvelle/txtPunctaj text -100\n"
        "until Skarvelle/memoMc/txt_Min text 02 5000\n"
        "expect Skarvelle frame 6\n"
        "frames 2\n"
        "expect Skarvelle/memoMc/txt_Min text 02\nexpect Skarvelle/memoMc/txt_Sec text 00\n");
    // Reads the new deal, since the pairs found above belong to the old one.
    findPairs(-1);
    run("until Skarvelle frame 5 3000\nframes 20\n");
    w.shot("skarvelle-memo-4-bucket");
    run("wait 2500\n");
    score();
    save("minigame-memory");
}

TEST_F(PlayRecorder, Catch) {
    w.text = "# Level 2, scene 1, from the title screen to the catch game: the memory game won for the\n"
           "# bucket, the snowman with it starts the catch game; left once by its exit button; lost\n"
           "# and left while the wrong sound plays (no new round); lost on a wrong kind (a new round\n"
           "# starts by itself), then won with five right catches, steered by tilt readings alone.\n"
           "# The sleigh part is collected (+30).\n"
           "# Recorded by tests/game/minigames/PlayRecorder.cpp.\n";
    toScene1();
    winMemory();
    run("wait 2000\n");
    score();
    w.comment("to the snowman, on the right");
    run("click Skarvelle/dr\nframes 2\nclick Skarvelle/sc_1/om\nuntil Skarvelle frame 7 3000\nframes 2\n");
    w.comment("the exit button leaves the game where it is");
    // Lets some flakes drop before the exit, so that the game is left in the middle of play.
    for (int i = 0; i < 90; ++i) w.tick();
    // Frame 5 is checked again after three seconds, to show that nothing left over from the game
    // brings it back.
    run("click Skarvelle/gameMc/bt_exit\nexpect Skarvelle frame 5\nwait 3000\nexpect Skarvelle frame 5\n"
        "expect Skarvelle/sc_1/om frame 3\n");
    w.comment("played again and lost, then left by the exit button while the wrong sound plays:");
    w.comment("the loss that ends afterwards starts no new round");
    w.forgetTilt();
    // The tilt is set level before the game opens, so the new round does not start with readings
    // from the last one.
    run("tilt 0 0\nclick Skarvelle/sc_1/om\nuntil Skarvelle frame 7 3000\nframes 2\n");
    // Frame 5 of the figure is the wrong-catch pose, shown as soon as the flake is caught. The
    // exit below is therefore pressed before the wrong sound has ended.
    steerUntil([&] { return clip("gameMc/cos/mc")->currentFrame() == 5; }, Aim::Wrong);
    run("click Skarvelle/gameMc/bt_exit\nexpect Skarvelle frame 5\nwait 3000\nexpect Skarvelle frame 5\n"
        "expect Skarvelle/sc_1/om frame 3\n");
    score();
    w.comment("played again: a flake of another kind in the basket loses, and a new round starts");
    w.forgetTilt();
    run("tilt 0 0\nclick Skarvelle/sc_1/om\nuntil Skarvelle frame 7 3000\nframes 2\n");
    steerUntil([&] { return clip("gameMc/cos/mc")->currentFrame() == 5; }, Aim::Wrong);
    w.shot("skarvelle-catch-3-wrong-kind");
    // The wrong sound ends and the scene lays out a fresh board for the next round.
    auto lostBoard = clip("gameMc");
    while (clip("gameMc") == lostBoard) {
        // Stops the recording if no new board arrives.
        ASSERT_LT(w.pending, 600);
        w.tick();
    }
    run("expect Skarvelle frame 7\nexpect Skarvelle/gameMc/v_0 frame 1\n");
    score();
    w.comment("five right catches, each filling the next marker");
    // The win is seen on the level and not on the board, because the level leaves frame 7 when the
    // game is over.
    auto level = h.clip("Skarvelle");
    // Four catches here, each checked on its own marker. The fifth has its own wait below, as it
    // ends the game and its board may be gone before a marker could be read.
    for (int k = 0; k < 4; ++k) {
        steerUntil([&] { return markersFilled() > k; }, Aim::Right);
        if (k == 2) w.shot("skarvelle-catch-2-right-catch");
        run("expect Skarvelle/gameMc/v_" + std::to_string(k) + " frame 2\n");
        if (k == 0) {
            // Dodges until at least four flakes are falling below y 80, which fills the picture
            // without a catch that would change the count.
            steerUntil([&] {
                int n = 0;
                for (auto& ob : flakes()) n += falling(ob) && ob->y() > 80;
                return n >= 4;
            }, Aim::Dodge);
            w.shot("skarvelle-catch-1-falling");
        }
    }
    // Allows twice the usual time, and steers until the level has moved on after the fifth catch.
    steerUntil([&] { return level->currentFrame() != 7; }, Aim::Right, 240000);
    run("expect Skarvelle frame 5\nexpect Skarvelle/sc_1/om frame 4\nwait 2000\n");
    score();
    save("minigame-catch");
}

}  // namespace
}  // namespace minigamestest
