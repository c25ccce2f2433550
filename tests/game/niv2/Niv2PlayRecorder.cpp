// Writes level 2's play of scene 1 (plays/niv2-scene1.play and its .out): a player who
// reads the screen, recorded as the input script that replays it, from the title screen on
// a fresh store. Run only when asked for:
//   VESSA_RECORD_PLAYS=plays [VESSA_RECORD_SHOTS=docs/screens] ./vessa_tests --gtest_filter='Niv2PlayRecorder.*'
// The committed play comes from here; the suite replays it through the real program.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/PlayWriter.h"
#include "game/minigames/CatchPlayer.h"
#include "game/reusables/VarClass.h"
#include "harness/GameHarness.h"
#include "runtime/Lookup.h"

namespace niv2test {
namespace {

using minigamestest::Aim;
using minigamestest::basketTarget;
using minigamestest::tiltTowards;

// Plays scene 1 in a live game while writing the steps down as a script that can be replayed.
// Small helpers turn a player's moves into script lines, and they read the live clips to decide
// when to go on, which cards match and where to tilt. The steps depend on each other: heaps are
// cleared before what lies under them is collected, and things are collected before they are
// traded. Expected values that depend on the run, such as the score, are read from the game and
// written as plain numbers, and the script is saved at the very end.
class Niv2PlayRecorder : public gametest::PlayRecording {
protected:
    Niv2PlayRecorder() : PlayRecording("winter-") {}

    rt::ClipPtr clip(const std::string& path) { return h.clip("Skarvelle/" + path); }
    int score() { return reusables::VarClass::_level.intOr("punctaj", 0); }

    void run(const std::string& lines) { w.run(lines); }
    void tick(std::pair<double, double> tilt = {0, 0}) { w.tick(tilt); }
    // Ticks until the meadow takes clicks again, written as the frames it took.
    void waitEnabled() {
        // A mouseDown listener on the left arrow is the sign that the scene is ready. The limit of
        // 3600 ticks keeps a stuck game from looping forever, and the assertion then reports it.
        for (int i = 0; i < 3600 && !clip("st")->hasEventListener("mouseDown"); ++i) tick();
        ASSERT_TRUE(clip("st")->hasEventListener("mouseDown")) << "the meadow did not come back";
    }
    // Fixes the score reached now as a literal: at 150 it writes "expect store punctaj 150", so a
    // replay has to arrive at the same number.
    void expectScore() { run("expect store punctaj " + std::to_string(score()) + "\n"); }
    void click(const std::string& path) {
        run("click Skarvelle/sc_1/" + path + "\n");
        // One frame lets the clicked step begin; otherwise the wait could end at once on the
        // listener still there from before the click.
        tick();
        waitEnabled();
    }
    void collect(int n) {
        std::string el = "el_" + std::to_string(n);
        // The object disappearing shows that it was taken, and its picture at full alpha in the
        // banner shows that it was put away.
        run("click Skarvelle/sc_1/" + el + "\nuntil Skarvelle/sc_1/" + el + " visible false 3000\n");
        waitEnabled();
        run("expect Skarvelle/banner_1/" + el + " alpha 1\n");
        expectScore();
    }
    // Each press moves the view by one, so going from one end to the other takes two.
    void view(const char* arrow, int times = 1) {
        for (int i = 0; i < times; ++i) run(std::string("down Skarvelle/") + arrow + "\nup\n");
    }
    // The memory game's cards by motif, as a player who remembers them.
    std::vector<std::vector<int>> pairs() {
        // The card's frame is its motif and serves directly as the index, so the nine slots hold
        // frames up to 8. The trailing 2 belongs to the clip names: card 5 is mc_52 and card 12 is
        // mc_122.
        std::vector<std::vector<int>> at(9);
        for (int i = 1; i <= 12; ++i) at[clip("memoMc/mc_" + std::to_string(i) + "2")->currentFrame()].push_back(i);
        std::vector<std::vector<int>> found;
        // Slots that no card uses are empty and drop out here.
        for (auto& p : at)
            if (p.size() == 2) found.push_back(p);
        return found;
    }
    // The catch game, steered tick by tick until done holds.
    template <class P>
    void steerUntil(P done, bool wantWrong) {
        // Gives up after 7200 ticks, so a game that cannot be won ends in a failed assertion
        // instead of an endless recording.
        for (int i = 0; i < 60 * 120 && !done(); ++i) {
            std::vector<rt::ClipPtr> flakes;
            // The flakes and the basket are looked up again on every tick, because a lost round
            // replaces the whole gameMc clip.
            for (int k = 0; k < 10; ++k) flakes.push_back(clip("gameMc/pica_" + std::to_string(k)));
            auto cos = clip("gameMc/cos");
            tick(tiltTowards(cos, basketTarget(flakes, cos, wantWrong ? Aim::Wrong : Aim::Right)));
        }
        ASSERT_TRUE(done()) << "the player did not get there";
        // A last tick with no tilt, so the steering does not carry over into what follows.
        tick();
    }

};

TEST_F(Niv2PlayRecorder, Scene1) {
    w.text = "# Level 2 from the title screen on a fresh store: the hub's pictures and defaults, scene 1's\n"
           "# lock, the opening pictures and Vessa's words, every object of the meadow and its trade,\n"
           "# the memory game timed out once (-100) and won, the catch game lost once on a wrong kind\n"
           "# and won by tilt, the sleigh, the score table, the ad and the next button; scene 2 opens\n"
           "# and scene 1 is played again from the chooser. Recorded by tests/game/niv2/Niv2PlayRecorder.cpp.\n";
    // The lock starts only once the pictures are in, hence the long limit; its frame 2 catches it
    // in the middle of breaking.
    run("until main label menu 8000\n"
        "click main/btn_playGame\n"
        "until main label chooser\n"
        "click main/niv2\n"
        "until Skarvelle/scena_1/lacat frame 2 30000\n");
    w.shot("01-hub-lock");
    run("until Skarvelle/scena_1 frame 2 3000\n"
        "store\n"
        "expect store l1_1 1\nexpect store l2_1 0\nexpect store f1_1 false\nexpect store f2_1 true\n"
        "expect Skarvelle/scena_2 frame 1\nexpect Skarvelle/scena_3 frame 1\n"
        "frames 2\n");
    w.shot("02-hub");
    w.comment("the opening: three pictures, three seconds each");
    run("click Skarvelle/scena_1\nexpect Skarvelle frame 2\nexpect Skarvelle/cadru1/mc numChildren 1\nframes 30\n");
    w.shot("03-picture-1");
    run("until Skarvelle frame 3 4000\nexpect Skarvelle/cadru3/mc numChildren 1\nframes 30\n");
    w.shot("04-picture-2");
    run("until Skarvelle frame 4 4000\nframes 30\n");
    w.shot("05-picture-3");
    // The words are waited for at full alpha so that the screenshot shows them complete.
    run("until Skarvelle frame 5 4000\nexpect Skarvelle/snowMc numChildren 100\n"
        "until Skarvelle/sc_1/mcBula alpha 1 3000\n");
    w.shot("06-words");
    waitEnabled();

    w.comment("the middle view: an acorn, the part under the small heap, the sleigh too early");
    collect(10);
    // The part lies under this heap, so the heap has to finish its animation on frame 18 before
    // the part is collected.
    click("zapada2");
    run("until Skarvelle/sc_1/zapada2 frame 18 2000\n");
    collect(7);
    // Sent as plain lines and not through click(), which would wait until the bubble is over
    // before it could be checked and pictured. The part just collected already shows on the
    // sleigh.
    run("click Skarvelle/sc_1/sanie\nexpect Skarvelle/sc_1/sanie/bula visible true\n"
        "expect Skarvelle/sc_1/sanie/el_7 alpha 1\nframes 20\n");
    w.shot("07-sleigh-bubble");
    waitEnabled();
    w.comment("the snowman asks for a bucket");
    view("dr");
    run("expect Skarvelle/sc_1 x -400\nexpect Skarvelle/dr visible false\n");
    run("click Skarvelle/sc_1/om\nexpect Skarvelle/sc_1/om frame 2\n");
    w.shot("08-snowman-asks");
    waitEnabled();
    run("expect Skarvelle/sc_1/om frame 1\n");
    view("st");

    w.comment("the reindeer's memory game: the time runs out once (-100, never below 0), then every pair");
    run("click Skarvelle/sc_1/ren\nexpect Skarvelle frame 6\nexpect Skarvelle/memoMc frame 2\nframes 2\n");
    w.shot("09-memory");
    // Both fields are needed to see the end: the minutes read 00 with up to 59 seconds left, and
    // the seconds alone would also read 00 at 01:00. The minutes going back to 02 on the same root
    // frame mean a new round.
    run("until Skarvelle/memoMc/txt_Min text 00 130000\nuntil Skarvelle/memoMc/txt_Sec text 00 61000\n"
        "until Skarvelle/memoMc/txt_Min text 02 5000\nexpect Skarvelle frame 6\nframes 2\n");
    expectScore();
    // The pairs are read once, after the restart, so they describe the cards of the new round.
    for (auto& p : pairs())
        for (int i : p) run("click Skarvelle/memoMc/peste_" + std::to_string(i) + "2\nwait 200\n");
    run("until Skarvelle frame 5 3000\nexpect Skarvelle/dr visible true\nexpect Skarvelle/st visible false\nframes 20\n");
    w.shot("10-bucket");
    waitEnabled();
    expectScore();

    w.comment("the snowman with the bucket: the catch game, a wrong catch first, then five right ones");
    view("dr");
    run("click Skarvelle/sc_1/om\nexpect Skarvelle frame 7\nexpect Skarvelle/sc_1/om frame 3\n");
    std::string firstRound = "";
    // A lost round is recognised by gameMc being a different clip. Keeping the old one alive rules
    // out a new clip at the same address.
    auto round = clip("gameMc");
    steerUntil([&] { return clip("gameMc") != round; }, true);
    run("expect Skarvelle frame 7\n");
    w.shot("11-catch");
    // Winning is seen by the root going back to the meadow on frame 5.
    steerUntil([&] { return h.clip("Skarvelle")->currentFrame() == 5; }, false);
    run("expect Skarvelle/sc_1/om frame 4\n");
    waitEnabled();
    expectScore();

    w.comment("still on the right: the rabbit refuses, the nest's nails, the big heap, the part on the hill");
    run("click Skarvelle/sc_1/iepure\nexpect Skarvelle/sc_1/iepure frame 2\n");
    waitEnabled();
    click("cuib");
    collect(3);
    // Plain lines again, so that the picture is taken while the digging is still going on.
    run("click Skarvelle/sc_1/zapada3\nexpect Skarvelle/sc_1/lopata visible false\nframes 10\n");
    w.shot("12-digging");
    waitEnabled();
    collect(5);
    collect(6);

    w.comment("the left view: the heap in two clicks, an acorn, a part, a decoy, the third acorn, the scarf");
    // Two presses, from -400 through 400 to 1200, where the left arrow disappears.
    view("st", 2);
    run("expect Skarvelle/sc_1 x 1200\nexpect Skarvelle/st visible false\n");
    run("click Skarvelle/sc_1/veverita\nexpect Skarvelle/sc_1/veverita frame 2\n");
    waitEnabled();
    // The first click brings the heap to frame 4 and the second to frame 7; click() waits in
    // between until the scene reacts again.
    click("zapada1");
    run("expect Skarvelle/sc_1/zapada1 frame 4\n");
    click("zapada1");
    run("expect Skarvelle/sc_1/zapada1 frame 7\n");
    collect(9);
    collect(4);
    // The acorn el_11 stays at alpha 0 after the first decoy and shows only after the second, so
    // it can be collected only then.
    run("click Skarvelle/sc_1/elG1\nexpect Skarvelle/sc_1/elG1 frame 3\nexpect Skarvelle/sc_1/el_11 alpha 0\n"
        "click Skarvelle/sc_1/elG3\nexpect Skarvelle/sc_1/elG3 frame 2\nexpect Skarvelle/sc_1/el_11 alpha 1\n");
    collect(11);
    run("click Skarvelle/sc_1/veverita\nexpect Skarvelle/sc_1/veverita frame 3\nframes 10\n");
    w.shot("13-scarf");
    run("until Skarvelle/sc_1/el_1 visible false 3000\n");
    waitEnabled();
    expectScore();

    w.comment("the scarf buys the hammer; then the sleigh with everything");
    view("dr", 2);
    // The rabbit refused on frame 2 earlier; with the scarf it goes to frame 3, and the hammer
    // el_2 is put away by itself.
    run("click Skarvelle/sc_1/iepure\nexpect Skarvelle/sc_1/iepure frame 3\nuntil Skarvelle/sc_1/el_2 visible false 3000\n");
    waitEnabled();
    expectScore();
    view("st");
    run("click Skarvelle/sc_1/sanie\nframes 16\n");
    w.shot("14-sleigh");
    // The result is in the store as soon as the score table shows: scene 1 is at 2 and scene 2 is
    // open at 1, well before the next button appears.
    run("until Skarvelle/tabelaScor visible true 3000\n"
        "store l1_1\nstore l2_1\nexpect store l1_1 2\nexpect store l2_1 1\n"
        "until Skarvelle/tabelaScor frame 4 3000\nframes 90\n");
    w.shot("15-score");
    run("until Skarvelle/btn_next visible true 20000\nexpect Skarvelle/fer_wait visible false\nframes 2\n");
    w.shot("16-next");
    // Back in the chooser the buttons show their state plus one: scene 1 at 2 is on frame 3, and
    // scene 2 at 1 reaches frame 2 once its lock has broken.
    run("down Skarvelle/btn_next\nup\nexpect Skarvelle frame 1\nexpect Skarvelle/sc_1 exists false\n"
        "expect Skarvelle/main/mc numChildren 1\n"
        "until Skarvelle/scena_2/lacat frame 2 3000\nuntil Skarvelle/scena_2 frame 2 3000\n"
        "expect Skarvelle/scena_1 frame 3\n");
    expectScore();
    run("store\nframes 2\n");
    w.shot("17-hub-after");
    w.comment("scene 1 again from the chooser: the opening pictures and the words come back");
    // The limit of 12000 leaves room for three pictures of three seconds each. The acorn collected
    // first is visible again, which shows that the scene starts afresh.
    run("click Skarvelle/scena_1\nexpect Skarvelle frame 2\nuntil Skarvelle frame 5 12000\n"
        "until Skarvelle/sc_1/mcBula alpha 1 3000\nexpect Skarvelle/sc_1/el_10 alpha 1\n");
    save("niv2-scene1");
}

}  // namespace
}  // namespace niv2test
