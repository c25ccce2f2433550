// Level 2, scene 3 through real input: the troll's patrol (announced at once, walks from
// alternate sides, hiding, coming out, being caught, held back while the scene is busy), the
// option board's two ways, the dig game (won, reset by a wrong hole, left with its pending
// steps cancelled), and the scene from the chooser to "finGame" with all it asks for.
#include <functional>

#include "Niv2Fixture.h"
#include "game/reusables/AdMobAs.h"
#include "game/specialized/Niv2/Tamsel_sc3.h"

namespace niv2test {
namespace {

using reusables::VarClass;
using specialized::Niv2::Tamsel_sc3;

class Niv2Scene3 : public Niv2Fixture {
protected:
    // Asked for anew at each call, because playing the scene again from the option board makes a
    // new controller.
    std::shared_ptr<Tamsel_sc3> sc3() { return newest<Tamsel_sc3>(); }

    // Scenes 1 and 2 done, scene 3 open: the store as the level leaves it.
    void toScene3(int points = 0) {
        store().setInt("l1_1", 2);
        store().setInt("l2_1", 2);
        store().setInt("l3_1", 1);
        store().setBool("f3_1", false);
        load();
        waitChooser();
        // The points are put in after the chooser is up and before the press that opens the scene.
        // With 0 the store is left as it is.
        if (points) store().setInt("punctaj", points);
        ASSERT_TRUE(h->press(kM + "scena_3"));
        ASSERT_EQ(root()->currentFrame(), 12);
        ASSERT_TRUE(sc3());
    }

    // Gives the tick of the latest sound on record, or 0 when there is none, and not the clock's
    // present tick. That is enough as a mark for startedAfter, which compares sounds with sounds.
    unsigned long long tickNow() {
        unsigned long long last = 0;
        for (auto& p : rt::SoundSystem::of(h->runtime()).recentPlays()) last = std::max(last, p.tick);
        return last;
    }
    // The comparison is strict, so a sound that started in the marked tick itself does not count.
    // soundStarted would not do here, as it cannot tell a new start of a line from an earlier one.
    bool startedAfter(const std::string& name, unsigned long long tick) {
        for (auto& p : rt::SoundSystem::of(h->runtime()).recentPlays())
            if (p.name == name && p.tick > tick) return true;
        return false;
    }
    // One hiding place stands for all three: the tests take the listener on acadea as the sign
    // that hiding is possible.
    bool hidingPlacesListen() { return clip("sc_3/acadea")->hasEventListener("click"); }
    // The tween pointer can be empty, so it is tested before it is asked whether it is active.
    bool walking() { return sc3()->_tweenV && sc3()->_tweenV->active(); }
    // Each of the three views has its own hiding place, and the player can use just the one in
    // sight. An x that is neither the left nor the right view counts as the middle one.
    std::string hidingPlace() {
        double x = clip("sc_3")->x();
        return x == Tamsel_sc3::kLeftView ? "sc_3/brad1" : x == Tamsel_sc3::kRightView ? "sc_3/brad2" : "sc_3/acadea";
    }

    // One tick of a player who hides as soon as the warning shows and comes out once the
    // walk is over.
    bool careful = true;
    // The sign's state at the previous playerTick. Going from on to off is what marks the end of a
    // walk.
    bool signWasOn = false;
    // The starting value lies so far back that ready() stays false until a first walk has been
    // seen to end, or the troll sleeps. Only playerTick updates it, so a walk that passes entirely
    // inside h->until or h->advanceMs goes unnoticed.
    double lastWalkEnd = -1e9;
    void playerTick() {
        auto s = sc3();
        bool signOn = clip("semnI")->visible();
        if (signWasOn && !signOn) lastWalkEnd = h->runtime().nowMs();
        signWasOn = signOn;
        // Two opposite moves, at most one per tick: hide when the sign is on and the places
        // listen, come out when the sign is off and no walk is running. Coming out during a walk
        // would get her caught.
        if (careful && s && root()->currentFrame() == 12) {
            if (clip("semnI")->visible() && !s->_bolAscuns && hidingPlacesListen()) {
                EXPECT_TRUE(h->click(kM + hidingPlace()));
            } else if (s->_bolAscuns && !clip("semnI")->visible() && !walking()) {
                EXPECT_TRUE(h->click(kM + "bt_back"));
            }
        }
        h->ticks(1);
    }
    // The condition is tested before the first tick, so nothing moves if it already holds. The
    // limit is in game time, and false means it ran out; a condition that is always false simply
    // lets the careful player live through maxMs.
    bool play(const std::function<bool()>& pred, double maxMs = 60000) {
        const double end = h->runtime().nowMs() + maxMs;
        while (!pred()) {
            if (h->runtime().nowMs() > end) return false;
            playerTick();
        }
        return true;
    }
    // The landscape takes clicks (no patrol step, no thing on show) and the troll is not
    // due for a while: a player acts between two walks.
    bool ready() {
        auto s = sc3();
        // The last part keeps 1.5 s clear before the next warning is due, counted from the end of
        // the last walk. Once the troll sleeps there is no next warning and the time no longer
        // matters.
        return s && root()->currentFrame() == 12 && clip("st")->hasEventListener("mouseDown") && !s->_bolAscuns &&
               !clip("semnI")->visible() && !s->_bolSound &&
               (s->_trollSleep || h->runtime().nowMs() - lastWalkEnd < Tamsel_sc3::patrolWaitMs(1) - 1500);
    }
    // Clicks once the scene is free and gives it one tick, but does not wait for what the click
    // sets off. A caller that needs the outcome has to wait for it, as collect does.
    void act(const std::string& path) {
        ASSERT_TRUE(play([&] { return ready(); })) << "the scene never got ready for " << path;
        ASSERT_TRUE(h->click(kM + path)) << path;
        h->ticks(1);
    }
    // This view and the collect below hide the fixture's helpers of the same names. They wait
    // through play, so the player keeps dodging the troll meanwhile, which a plain wait would not
    // do.
    void view(double x) {
        ASSERT_TRUE(play([&] { return ready(); }));
        // With three views, two presses reach any of them from any other. "st" raises x and "dr"
        // lowers it; x has its new value right after the press, so no tick is needed between them.
        for (int i = 0; i < 2 && clip("sc_3")->x() != x; ++i)
            ASSERT_TRUE(h->press(kM + (clip("sc_3")->x() < x ? "st" : "dr")));
        ASSERT_EQ(clip("sc_3")->x(), x);
    }
    void collect(const std::string& path) {
        act(path);
        ASSERT_TRUE(play([&] { return !clip(path)->visible(); }, 5000)) << path;
    }
    // Carries ladder part `part` from the bar to the next slot.
    void placePart(int part) {
        ASSERT_TRUE(play([&] { return ready(); }));
        std::string from = "banner_3/el_" + std::to_string(part);
        // Read before the press, because dropping the part in its slot moves _puse on to the next
        // one.
        int slot = sc3()->_puse;
        ASSERT_TRUE(h->press(kM + from));
        // Taking a part from the bar turns the scene to the right view by itself, where the slots
        // are, so the caller need not call view first.
        EXPECT_EQ(clip("sc_3")->x(), Tamsel_sc3::kRightView);
        EXPECT_TRUE(sc3()->_dragBol);
        ASSERT_TRUE(h->move(kM + "sc_3/el_s" + std::to_string(slot)));
        h->ticks(1);
        ASSERT_TRUE(h->release(kM + "sc_3/el_s" + std::to_string(slot)));
        h->ticks(1);
        // Frame 1 is the empty slot, so part 0 shows as frame 2 and part 2 as frame 4. The slot
        // takes a part whether or not it belongs there; the order is judged after the third.
        EXPECT_EQ(clip("sc_3/el_s" + std::to_string(slot))->currentFrame(), part + 2);
    }
    // The dig game: waits for the choosing step and digs the hole hiding picture `picture`
    // (or any other one).
    void dig(bool right) {
        // The holes listen only during the choosing step and stop as soon as one is dug. This wait
        // therefore cannot mistake the question just answered for the next one, and digs can be
        // called one after another.
        ASSERT_TRUE(h->until([&] { return clip("hideMc/gr_0")->hasEventListener("click"); }, 20000));
        auto s = sc3();
        for (int i = 0; i < s->_nrObGropi; ++i) {
            // Hole i hides picture i, and the picture asked for is the one whose frame equals
            // _frameAles. For a wrong dig the first hole that does not match is taken.
            bool isIt = s->_arrObJoc[i]->currentFrame() == s->_frameAles;
            if (isIt != right) continue;
            ASSERT_TRUE(h->click(kM + "hideMc/" + s->_arrGropiJoc[i]->name()));
            return;
        }
        FAIL() << "no hole to dig";
    }
    void openDig() {
        view(Tamsel_sc3::kMiddleView);
        act("sc_3/el_3");
        ASSERT_EQ(root()->currentFrame(), 13);
    }
    void winDig() {
        for (int turn = 0; turn < 3; ++turn) dig(true);
        ASSERT_TRUE(h->until([&] { return root()->currentFrame() == 12; }, 10000));
    }
    void shot(const std::string& name) {
        // Pictures are written only when VESSA_SHOTS names a folder. Unset or empty, the call does
        // nothing, and no test depends on it.
        if (const char* dir = std::getenv("VESSA_SHOTS"); dir && *dir)
            h->screenshot(std::string(dir) + "/winter-scene3-" + name + ".png");
    }
};

TEST_F(Niv2Scene3, TheTrollIsAnnouncedAtOnceAndCatchesWhoDoesNotHide) {
    toScene3(120);
    // Holding the old controller keeps it alive, so its address cannot be used again and the later
    // comparison with sc3() really shows a new one.
    auto s = sc3();
    EXPECT_EQ(clip("snowMc")->numChildren(), Tamsel_sc3::kSnowflakes);
    EXPECT_FALSE(clip("bt_back")->visible());
    EXPECT_FALSE(clip("sc_3/troll")->visible());
    h->ticks(3);
    EXPECT_TRUE(clip("semnI")->visible()) << "the first wait lasts 10 ms";
    EXPECT_EQ(clip("sc_3/mcVessa")->currentFrame(), 2);
    EXPECT_TRUE(soundStarted("j16_1") || soundStarted("j17_1") || soundStarted("j18_1"));
    EXPECT_FALSE(clip("st")->hasEventListener("mouseDown"));
    EXPECT_TRUE(hidingPlacesListen());
    shot("announced");
    // 1900 ms and then 200 ms more put the two looks on either side of the 2 s between warning and
    // walk.
    h->advanceMs(1900);
    EXPECT_FALSE(walking());
    h->advanceMs(200);
    EXPECT_TRUE(walking()) << "the troll sets off 2 s after the warning";
    ASSERT_TRUE(h->until([&] { return s->_bolCatch; }, 9000));
    EXPECT_LT(clip("troll")->x(), 800);
    EXPECT_EQ(clip("troll")->currentFrame(), 3);
    EXPECT_EQ(clip("sc_3/mcVessa")->currentFrame(), 3);
    EXPECT_TRUE(soundStarted("bad_sound"));
    shot("caught");
    ASSERT_TRUE(h->until([&] { return soundStarted("g3"); }, 5000));
    ASSERT_TRUE(h->until([&] { return clip("placa_but")->y() == Tamsel_sc3::kBoardShownY; }, 10000));
    EXPECT_EQ(clip("troll")->currentFrame(), 1);
    EXPECT_EQ(clip("troll")->x(), 1300);
    h->ticks(1);
    EXPECT_TRUE(clip("cursor")->visible());
    shot("option-board");
    EXPECT_EQ(score(), 120) << "being caught costs nothing";

    // Play the scene again: a fresh controller and fresh clips, the points kept.
    ASSERT_TRUE(h->click(kM + "placa_but/bt_2"));
    EXPECT_EQ(clip("placa_but/bt_2")->currentFrame(), 2);
    EXPECT_FALSE(clip("cursor")->visible());
    ASSERT_TRUE(h->until([&] { return sc3() != s; }, 3000));
    EXPECT_EQ(root()->currentFrame(), 12);
    EXPECT_EQ(score(), 120);
    EXPECT_EQ(h->text(kM + "txtPT"), "120");
    // Index 8 is picture 9. The holder is kept across the restart, so it has to hang in the new
    // scene's clip and not in the one that was thrown away.
    EXPECT_EQ(VarClass::_arrMC[8]->parent(), clip("sc_3/p13/mc").get());
    h->ticks(3);
    EXPECT_TRUE(clip("semnI")->visible()) << "the new scene has its own 10 ms first wait";
    EXPECT_EQ(clip("placa_but")->y(), Tamsel_sc3::kBoardHiddenY);

    // Caught again, and this time back to the chooser.
    ASSERT_TRUE(h->until([&] { return clip("placa_but")->y() == Tamsel_sc3::kBoardShownY; }, 30000));
    h->ticks(1);
    ASSERT_TRUE(h->click(kM + "placa_but/bt_1"));
    ASSERT_TRUE(h->until([&] { return root()->currentFrame() == 1; }, 3000));
    EXPECT_FALSE(h->find(kM + "sc_3"));
    EXPECT_TRUE(newest<specialized::Niv2::Tamsel_main>());
    EXPECT_EQ(h->text(kM + "txtPT"), "120");
    // Long enough for a full wait, the 2 s warning and the start of a walk, so a patrol timer
    // still alive would show itself.
    h->advanceMs(20000);
    EXPECT_EQ(root()->currentFrame(), 1) << "no patrol left behind";
}

TEST_F(Niv2Scene3, HidingComingOutAndWalksFromAlternateSides) {
    toScene3();
    auto s = sc3();
    h->ticks(3);
    ASSERT_TRUE(h->click(kM + "sc_3/acadea"));
    EXPECT_TRUE(s->_bolAscuns);
    EXPECT_FALSE(clip("sc_3/mcVessa")->visible());
    EXPECT_EQ(clip("sc_3/acadea")->currentFrame(), 2);
    EXPECT_TRUE(clip("bt_back")->visible());
    EXPECT_EQ(clip("bt_back")->x(), 90);
    EXPECT_EQ(clip("bt_back")->y(), 185);
    EXPECT_FALSE(hidingPlacesListen());
    shot("hidden");
    ASSERT_TRUE(h->until([&] { return walking(); }, 3000));
    h->advanceMs(4500);
    shot("troll-walks");
    ASSERT_TRUE(h->until([&] { return !walking(); }, 9000));
    EXPECT_FALSE(s->_bolCatch);
    EXPECT_EQ(clip("troll")->currentFrame(), 2) << "the first walk came from the right";
    // A walk from the right starts at 1300 and ends at -500, well off the stage on the other side.
    EXPECT_EQ(clip("troll")->x(), -500);
    double walkEnd = h->runtime().nowMs();
    EXPECT_FALSE(clip("st")->hasEventListener("mouseDown")) << "the scene stays off until she comes out";
    ASSERT_TRUE(h->click(kM + "bt_back"));
    EXPECT_TRUE(clip("sc_3/mcVessa")->visible());
    EXPECT_EQ(clip("sc_3/acadea")->currentFrame(), 1);
    EXPECT_TRUE(clip("st")->hasEventListener("mouseDown"));
    EXPECT_TRUE(hidingPlacesListen());
    ASSERT_TRUE(h->until([&] { return clip("semnI")->visible(); }, 8000));
    // The wait counts from the end of the walk; coming out of hiding in between does not start it
    // again. The 50 ms allow for whole ticks.
    EXPECT_NEAR(h->runtime().nowMs() - walkEnd, Tamsel_sc3::patrolWaitMs(1), 50);

    // The second walk from the left; she comes out while the troll is on the stage.
    ASSERT_TRUE(h->click(kM + "sc_3/acadea"));
    // Coming from the left, an x above 100 means the troll has entered the stage, where coming out
    // is punished at once.
    ASSERT_TRUE(h->until([&] { return walking() && clip("troll")->x() > 100; }, 8000));
    ASSERT_TRUE(h->click(kM + "bt_back"));
    h->ticks(2);
    EXPECT_TRUE(s->_bolCatch);
    // Frame 4 is the catch on a walk from the left; the catch from the right in the test before
    // this one shows frame 3.
    EXPECT_EQ(clip("troll")->currentFrame(), 4);
}

TEST_F(Niv2Scene3, TheAnnouncementWaitsWhileALineOrACollectedThingKeepsTheSceneBusy) {
    toScene3();
    auto s = sc3();
    struct Case {
        const char* what;
        double volume;
        const char* path;
    };
    // A line that is still playing when the troll is due, and (sound off) a thing on show.
    for (const Case& c : {Case{"the locked door's line", 1, "sc_3/casa/mc"}, Case{"a candy, sound off", 0, "sc_3/b_4"}}) {
        SCOPED_TRACE(c.what);
        // An x of 1300 is where the troll stands before its first walk, so this asks for a walk
        // that has ended on the other side.
        ASSERT_TRUE(play([&] { return ready() && clip("troll")->x() != 1300 && !walking() && !clip("semnI")->visible(); }));
        // The wait started at the walk's end; act half a second before it is over.
        ASSERT_TRUE(s->_timpF && s->_timpF->running());
        // Moves the clock to 700 ms before the wait is over. The click comes there, and the 1000
        // ms that follow run about 300 ms past the due time, so a missing sign then means it was
        // held back.
        h->advanceMs(lastWalkEnd + Tamsel_sc3::patrolWaitMs(1) - 700 - h->runtime().nowMs());
        VarClass::_vol = c.volume;
        ASSERT_FALSE(clip("semnI")->visible());
        ASSERT_TRUE(clip("st")->hasEventListener("mouseDown"));
        ASSERT_TRUE(h->click(kM + c.path));
        h->ticks(1);
        EXPECT_TRUE(s->_bolSound);
        h->advanceMs(1000);
        EXPECT_FALSE(clip("semnI")->visible()) << "held back";
        ASSERT_TRUE(h->until([&] { return !s->_bolSound; }, 10000));
        double free = h->runtime().nowMs();
        ASSERT_TRUE(h->until([&] { return clip("semnI")->visible(); }, 3000));
        // The due announcement is tried again every kHoldBackMs, so the sign may come at most that
        // much after the scene is free; 20 ms are added for whole ticks.
        EXPECT_LE(h->runtime().nowMs() - free, Tamsel_sc3::kHoldBackMs + 20);
        VarClass::_vol = 1;
    }
    EXPECT_EQ(h->text(kM + "banner_3/txtNr"), "8");
    EXPECT_FALSE(soundStarted("c11") || soundStarted("c12") || soundStarted("c13") || soundStarted("c14"))
        << "no praise with the sound off";

    // A ladder part carried past the troll's time: it waits until the part is in its slot.
    collect("sc_3/el_2");
    ASSERT_TRUE(play([&] { return ready() && !walking() && !clip("semnI")->visible(); }));
    h->advanceMs(lastWalkEnd + Tamsel_sc3::patrolWaitMs(1) - 700 - h->runtime().nowMs());
    ASSERT_TRUE(h->press(kM + "banner_3/el_2"));
    // The first empty slot is el_s0, so el_s1 is deliberately the wrong place to let go.
    ASSERT_TRUE(h->move(kM + "sc_3/el_s1"));
    // The part was picked up 700 ms before the troll was due, so this carries it more than 3 s
    // beyond that moment.
    h->advanceMs(4000);
    EXPECT_FALSE(clip("semnI")->visible()) << "held back while the part is carried";
    EXPECT_TRUE(s->_dragBol);
    ASSERT_TRUE(h->release(kM + "sc_3/el_s1")) << "a release away from the next slot keeps the part";
    h->ticks(1);
    EXPECT_TRUE(s->_dragBol);
    EXPECT_EQ(clip("sc_3/el_s1")->currentFrame(), 1);
    ASSERT_TRUE(h->move(kM + "sc_3/el_s0"));
    ASSERT_TRUE(h->release(kM + "sc_3/el_s0"));
    h->ticks(1);
    EXPECT_FALSE(s->_dragBol);
    EXPECT_EQ(clip("sc_3/el_s0")->currentFrame(), 4);
    double free = h->runtime().nowMs();
    ASSERT_TRUE(h->until([&] { return clip("semnI")->visible(); }, 3000));
    EXPECT_LE(h->runtime().nowMs() - free, Tamsel_sc3::kHoldBackMs + 20);
}

TEST_F(Niv2Scene3, TheDigGameIsWonByThreeRightDigsAndResetByAWrongOne) {
    toScene3(50);
    auto s = sc3();
    openDig();
    EXPECT_FALSE(clip("st")->visible());
    EXPECT_FALSE(clip("semnI")->visible());
    EXPECT_FALSE(s->_timpF->running()) << "the patrol pauses";
    EXPECT_EQ(s->_nrObGropi, 4);
    EXPECT_FALSE(clip("hideMc/ob_4")->visible());
    EXPECT_FALSE(clip("hideMc/gr_4")->visible());
    std::vector<int> frames;
    for (auto& ob : s->_arrObJoc) frames.push_back(ob->currentFrame());
    std::sort(frames.begin(), frames.end());
    // The pictures are dealt in random order, so they are sorted first: each of the four frames
    // must be there exactly once.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(s->_arrObCerute.size(), 3u);
    EXPECT_NE(s->_arrObCerute[0], s->_arrObCerute[1]);
    // Frame 1 is the knife, which is kept out of the drawn ones because the third question asks
    // for it in any case.
    EXPECT_GE(*std::min_element(s->_arrObCerute.begin(), s->_arrObCerute.end()), 2);
    h->advanceMs(700);
    shot("dig-show");
    ASSERT_TRUE(h->until([&] { return clip("hideMc/bula")->alpha() == 1; }, 8000));
    h->advanceMs(1500);
    shot("dig-bubble");

    // Turn 0 right, turn 1 wrong: back to turn 0, the markers cleared.
    dig(true);
    EXPECT_FALSE(clip("hideMc/gr_0")->hasEventListener("click"));
    EXPECT_TRUE(h->runtime().pointerVisible()) << "after a dig the pointer is back";
    EXPECT_EQ(clip("hideMc/sapa")->x(), Tamsel_sc3::kParkedShovelX);
    ASSERT_TRUE(h->until([&] { return clip("hideMc/v_0")->currentFrame() == 2; }, 5000));
    ASSERT_TRUE(h->until([&] { return s->_nrIncercari == 1; }, 5000));
    dig(false);
    // The count and the marker are waited for together, since they need not be reset in the same
    // tick.
    ASSERT_TRUE(h->until([&] { return s->_nrIncercari == 0 && clip("hideMc/v_0")->currentFrame() == 1; }, 8000));
    EXPECT_TRUE(soundStarted("soundG"));

    // Three right ones: the third asks for the knife, and the knife is won.
    dig(true);
    ASSERT_TRUE(h->until([&] { return s->_nrIncercari == 1; }, 8000));
    dig(true);
    ASSERT_TRUE(h->until([&] { return s->_nrIncercari == 2; }, 8000));
    // dig() would wait for this by itself; the test waits first so that it can look at the
    // question before it is answered.
    ASSERT_TRUE(h->until([&] { return clip("hideMc/gr_0")->hasEventListener("click"); }, 20000));
    EXPECT_EQ(s->_frameAles, 1) << "the third question is always the knife";
    shot("dig-choosing");
    dig(true);
    ASSERT_TRUE(h->until([&] { return root()->currentFrame() == 12; }, 10000));
    EXPECT_TRUE(s->_bolCutit);
    EXPECT_TRUE(clip("st")->visible());
    // The 50 from the start and 30 for the knife: right digs earn nothing and the wrong one cost
    // nothing.
    EXPECT_EQ(score(), 80);
    ASSERT_TRUE(h->until([&] { return !clip("sc_3/el_3")->visible(); }, 5000));
    EXPECT_EQ(clip("banner_3/el_3")->alpha(), 1);
    EXPECT_TRUE(s->_timpF->running()) << "the patrol starts again";
}

TEST_F(Niv2Scene3, LeavingTheDigGameCancelsEveryPendingStep) {
    toScene3();
    auto s = sc3();
    struct Case {
        const char* when;
        std::function<bool()> reached;
    };
    // The cases follow the game's own order, from the wait before the spoken line to the choice
    // after it. Leaving returns to the same controller, so s stays good for all three.
    std::vector<Case> cases = {
        {"during the 2 s wait", [&] { return s->_obAnim == s->_nrObGropi && clip("hideMc/ob_0")->scaleX() == 1; }},
        {"while j15_1 plays", [&] { return s->_bolSound && clip("hideMc/bula")->alpha() == 1 && soundStarted("j15_1"); }},
        {"while choosing", [&] { return clip("hideMc/gr_0")->hasEventListener("click"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.when);
        openDig();
        ASSERT_TRUE(h->until(c.reached, 20000));
        h->ticks(1);
        // Marks the last sound before the exit. In the later cases j15_1 has already been played,
        // so only a start after this mark is a fault.
        unsigned long long leftAt = tickNow();
        ASSERT_TRUE(h->click(kM + "hideMc/bt_exit"));
        EXPECT_EQ(root()->currentFrame(), 12);
        EXPECT_TRUE(clip("st")->visible());
        EXPECT_TRUE(h->runtime().pointerVisible());
        // The condition is never true: this lets 12 s pass with the player hiding from the troll,
        // enough for any step left pending to come due.
        play([] { return false; }, 12000);
        EXPECT_FALSE(startedAfter("j15_1", leftAt)) << "no line after the return";
        EXPECT_TRUE(h->runtime().pointerVisible()) << "no shovel after the return";
        EXPECT_FALSE(s->_bolCutit);
        EXPECT_FALSE(s->_bolCatch) << "the careful player hides";
        ASSERT_TRUE(play([&] { return ready(); }));
    }
}

TEST_F(Niv2Scene3, TheLevelLeftWhileTheShovelIsHeldGivesThePointerBack) {
    toScene3();
    openDig();
    ASSERT_TRUE(h->until([&] { return clip("hideMc/gr_0")->hasEventListener("click"); }, 20000));
    ASSERT_FALSE(h->runtime().pointerVisible());
    // No exit button this time: while choosing, the shovel takes the pointer's place, and
    // unloading alone has to bring the pointer back.
    loader->unload();
    h->ticks(2);
    EXPECT_TRUE(h->runtime().pointerVisible());
}

TEST_F(Niv2Scene3, TheSceneFromTheChooserToFinGame) {
    VarClass::adMobEv = rt::make<reusables::AdMobAs>();
    toScene3();
    auto s = sc3();
    int finGame = 0;
    root()->on("finGame", [&](rt::Event&) { ++finGame; });
    shot("start");

    // Left view: the heap over a ladder part, the machine's candy, two more candies, a part.
    view(Tamsel_sc3::kLeftView);
    shot("left");
    for (int i = 0; i < 7; ++i) act("sc_3/zapada");
    EXPECT_TRUE(clip("sc_3/zapada")->mouseEnabled());
    act("sc_3/zapada");
    // Frame 1 plus eight clicks. The heap still takes clicks after the seventh and stops at the
    // eighth.
    EXPECT_EQ(clip("sc_3/zapada")->currentFrame(), 9);
    EXPECT_FALSE(clip("sc_3/zapada")->mouseEnabled());
    collect("sc_3/el_0");
    EXPECT_EQ(clip("banner_3/el_0")->alpha(), 1);
    EXPECT_EQ(score(), 30);
    act("sc_3/automat");
    EXPECT_EQ(clip("sc_3/b_0")->alpha(), 1);
    collect("sc_3/b_0");
    // The number on the bar counts down from nine, the candies still to be found.
    EXPECT_EQ(h->text(kM + "banner_3/txtNr"), "8");
    act("sc_3/elG2");
    EXPECT_GE(clip("sc_3/elG2")->currentFrame(), 3) << "a decoy only shakes";
    for (const char* b : {"b_1", "b_2", "b_3"}) collect(std::string("sc_3/") + b);
    collect("sc_3/el_1");

    // Middle view: the door is locked, two candies, a ladder part.
    view(Tamsel_sc3::kMiddleView);
    shot("middle");
    act("sc_3/casa/mc");
    EXPECT_TRUE(soundStarted("j10_1"));
    for (const char* b : {"b_4", "b_5"}) collect(std::string("sc_3/") + b);
    collect("sc_3/el_2");

    // Right view: the donut out of reach, the box asks for candies, three candies.
    view(Tamsel_sc3::kRightView);
    shot("right");
    act("sc_3/gogoasa");
    EXPECT_TRUE(clip("sc_3/locScara")->visible());
    EXPECT_TRUE(soundStarted("j12_1"));
    act("sc_3/cutie");
    EXPECT_EQ(clip("sc_3/cutie")->currentFrame(), 2);
    EXPECT_TRUE(soundStarted("j11_1"));
    for (const char* b : {"b_6", "b_7", "b_8"}) collect(std::string("sc_3/") + b);
    EXPECT_EQ(h->text(kM + "banner_3/txtNr"), "0");
    EXPECT_EQ(s->_nrBomboane, 9);
    // Nine candies and three ladder parts at 30 each make 360.
    EXPECT_EQ(score(), 12 * 30);

    // The ladder wrong (1, 0, 2), then right.
    placePart(1);
    placePart(0);
    placePart(2);
    EXPECT_TRUE(soundStarted("g1"));
    // A wrong ladder costs 50, so 310 are left.
    EXPECT_EQ(score(), 12 * 30 - 50);
    // The wrong parts stay in their slots while the scene is busy; the slots are empty and the bar
    // is full again only once it is free.
    ASSERT_TRUE(play([&] { return ready(); }));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(clip("sc_3/el_s" + std::to_string(i))->currentFrame(), 1);
    EXPECT_EQ(clip("banner_3/el_1")->alpha(), 1);
    placePart(0);
    placePart(1);
    placePart(2);
    EXPECT_TRUE(s->_bolScara);
    EXPECT_TRUE(clip("sc_3/scaraMc")->visible());
    EXPECT_FALSE(clip("sc_3/locScara")->visible());
    // The finished ladder gives 100, which makes 410; the parts earn nothing for being placed a
    // second time.
    EXPECT_EQ(score(), 12 * 30 - 50 + 100);
    shot("ladder");

    // The donut before the knife, then the dig game for the knife.
    act("sc_3/gogoasa");
    EXPECT_EQ(clip("sc_3/gogoasa")->currentFrame(), 3);
    openDig();
    winDig();
    EXPECT_EQ(score(), 13 * 30 - 50 + 100);
    ASSERT_TRUE(play([&] { return ready(); }));
    EXPECT_EQ(clip("banner_3/el_3")->alpha(), 1);

    // The donut falls, the troll eats the candies and sleeps, the key, the house.
    view(Tamsel_sc3::kRightView);
    act("sc_3/gogoasa");
    EXPECT_FALSE(clip("banner_3/el_3")->visible());
    EXPECT_TRUE(clip("sc_3/mcVessa3")->visible());
    shot("donut");
    // From the cut on there is no hiding, so the steps that follow use h->until; the careful
    // player has nothing to do.
    EXPECT_FALSE(hidingPlacesListen());
    ASSERT_TRUE(h->until([&] { return clip("sc_3/troll")->currentFrame() == 2; }, 10000));
    ASSERT_TRUE(h->until([&] { return s->_trollSleep; }, 10000));
    EXPECT_TRUE(soundStarted("t1"));
    ASSERT_TRUE(h->until([&] { return soundStarted("j13_1"); }, 10000));
    shot("troll-asleep");
    // ready() no longer looks at the time since the last walk once _trollSleep is set. Otherwise
    // this would wait for a walk that does not come.
    ASSERT_TRUE(play([&] { return ready(); }));
    EXPECT_FALSE(hidingPlacesListen());
    act("sc_3/troll/mc");
    EXPECT_EQ(clip("sc_3/troll")->currentFrame(), 3);
    ASSERT_TRUE(play([&] { return !clip("sc_3/el_4")->visible(); }, 5000));
    EXPECT_EQ(clip("banner_3/el_4")->alpha(), 1);
    // Nine candies, three ladder parts, the knife and the key are 14 things, 420 points; with -50
    // and +100 that is 470, the number the store must hold at the end.
    EXPECT_EQ(score(), 14 * 30 - 50 + 100);
    h->advanceMs(10000);
    EXPECT_FALSE(clip("semnI")->visible()) << "the troll patrols no more";
    view(Tamsel_sc3::kMiddleView);
    act("sc_3/casa/mc");
    EXPECT_FALSE(clip("banner_3/el_4")->visible());
    ASSERT_TRUE(h->until([&] { return soundStarted("j14_1"); }, 5000));
    shot("house-open");
    ASSERT_TRUE(h->until([&] { return clip("tabelaScor")->visible(); }, 10000));
    ASSERT_TRUE(h->until([&] { return clip("btn_next")->visible(); }, 30000));
    EXPECT_FALSE(clip("fer_wait")->visible());
    EXPECT_EQ(finGame, 0);
    ASSERT_TRUE(h->press(kM + "btn_next"));
    // Checked without a tick in between: the event is sent while the button is being pressed.
    EXPECT_EQ(finGame, 1);
    EXPECT_FALSE(h->find(kM + "banner_3"));
    EXPECT_EQ(store().getInt("punctaj"), 470);
    EXPECT_EQ(store().getInt("l3_1"), 1) << "the scene writes nothing but points";
}

TEST_F(Niv2Scene3, EightCandiesAndTheDonutBringTheOptionBoard) {
    toScene3();
    auto s = sc3();
    // Straight to the state before the cut: ladder built, knife found, eight candies.
    ASSERT_TRUE(play([&] { return ready(); }));
    s->_bolScara = true;
    s->_bolCutit = true;
    // One short of the nine that put the troll to sleep in the full run. The three fields are set
    // by hand after the scene is ready, so the donut can be cut straight away.
    s->_nrBomboane = 8;
    view(Tamsel_sc3::kRightView);
    act("sc_3/gogoasa");
    ASSERT_TRUE(h->until([&] { return clip("sc_3/anim")->currentFrame() == 2; }, 10000));
    ASSERT_TRUE(h->until([&] { return clip("placa_but")->y() == Tamsel_sc3::kBoardShownY; }, 10000));
    EXPECT_FALSE(s->_trollSleep);
    // The same board as after a catch, but reached without one: the troll was neither put to sleep
    // nor did it catch her.
    EXPECT_FALSE(s->_bolCatch);
    EXPECT_EQ(clip("sc_3/troll")->currentFrame(), 1);
}

}  // namespace
}  // namespace niv2test
