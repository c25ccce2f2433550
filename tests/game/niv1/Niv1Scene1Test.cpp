/*
 * Plays scene 1 from the hub through the drag, the chase and the catches, checking clips, voices,
 * score and stored progress on the way. How the two runaways run is drawn at random when the scene
 * starts. Tests that need a certain draw ask seedFor(), which plays trial games until one shows
 * it, and then seed their own game at the same point as the trial did: after toHub() and before
 * startScene1(). Other tests read the drawn hover counts from the controller.
 */
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Niv1Fixture.h"

namespace niv1test {
namespace {

using reusables::VarClass;

class Niv1Scene1 : public Niv1Fixture {
protected:
    // Shared by trials and tests, so that seeding right after it leads to the same draws in both.
    void toHub() {
        load();
        waitHubReady();
    }
    // A seed with which the scene, started from the hub as the tests start it, shows the
    // runaways on these frames. The scene's own draw decides: seeds are tried in games of
    // their own until one shows them.
    static uint64_t seedFor(int frameCat2, int frameCat3);
};

// One game of its own, to see which frames a seed gives.
struct SeedTrial : Niv1Scene1 {
    // TestBody() is pure virtual in testing::Test; an empty one lets a trial be created by hand,
    // outside the test runner.
    void TestBody() override {}
    std::pair<int, int> framesWith(uint64_t seed) {
        // The runner does not call SetUp() or TearDown() on a hand-made object. Both reset the
        // static VarClass, so a trial also wipes settings of the test that asked for it; call
        // seedFor() before changing any.
        SetUp();
        toHub();
        h.runtime().random().seed(seed);
        startScene1();
        std::pair<int, int> f{clip("sc_1/cat_2")->currentFrame(), clip("sc_1/cat_3")->currentFrame()};
        TearDown();
        return f;
    }
};

uint64_t Niv1Scene1::seedFor(int frameCat2, int frameCat3) {
    // Both statics outlive a single test: results are reused by later ones, and the search resumes
    // at the next untried seed. No seed is played twice, and the limit of 64 holds for all
    // searches together.
    static std::map<std::pair<int, int>, uint64_t> found;
    static uint64_t tried = 0;
    const std::pair<int, int> want{frameCat2, frameCat3};
    while (!found.count(want) && tried < 64) {
        ++tried;
        SeedTrial trial;
        // Stored under the frames the seed showed, wanted or not. If seed 1 gives 2, 2 while 1, 2
        // is wanted, a later request for 2, 2 needs no trial. emplace keeps the first seed found
        // for a pair.
        found.emplace(trial.framesWith(tried), tried);
    }
    // ASSERT_TRUE returns without a value and cannot be used in this function, so the failure is
    // recorded and seed 1 is returned to let the caller go on.
    EXPECT_TRUE(found.count(want)) << "no seed shows frames " << frameCat2 << ", " << frameCat3;
    return found.count(want) ? found[want] : 1;
}

TEST_F(Niv1Scene1, TheKittenMissedFirstGoesHomeThenReachesVessa) {
    toHub();
    startScene1();
    EXPECT_FALSE(clip("btn_next")->visible());
    EXPECT_FALSE(clip("tabelaScor")->visible());
    auto kitten = clip("sc_1/cat_1");
    double x = kitten->x(), y = kitten->y();
    EXPECT_EQ(clip("sc_1/mcBula")->alpha(), 0) << "the first bubble has gone before the drag";
    // This point is away from Vessa, so the drop counts as a miss; 330, 330 below is on her.
    dragKittenTo(700, 150);
    EXPECT_EQ(kitten->x(), x);
    EXPECT_EQ(kitten->y(), y);
    EXPECT_TRUE(kitten->visible());
    EXPECT_EQ(clip("sc_1/mcVessa")->currentFrame(), 1);
    h.ticks(30);
    EXPECT_EQ(clip("sc_1/mcVessa")->currentFrame(), 1) << "the scene waits after a miss";

    dragKittenTo(330, 330);
    EXPECT_EQ(clip("sc_1/mcVessa")->currentFrame(), 2);
    EXPECT_FALSE(kitten->visible());
    EXPECT_EQ(clip("sc_1/mcBula")->currentFrame(), 2);
    EXPECT_TRUE(soundStarted("aparitie_in"));
    // j2, then j3, then the kitten hops off and the chase begins with the parrot's hint.
    h.until([&] { return clip("sc_1/mcBula")->currentFrame() == 3; }, 20000);
    h.until([&] { return clip("sc_1")->currentFrame() == 2; }, 20000);
    EXPECT_EQ(clip("sc_1/mcVessa")->currentFrame(), 3);
    EXPECT_EQ(clip("sc_1/cusca")->currentFrame(), 2);
    EXPECT_FALSE(clip("sc_1/bula1")->visible());
    EXPECT_TRUE(soundStarted("j4"));
}

// The two ways each runaway can run, drawn from the seeded random source.
class Niv1Scene1Variants : public Niv1Scene1, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(Niv1Scene1Variants, EachRunawayNeedsItsDrawnNumberOfHovers) {
    auto [f2, f3] = GetParam();
    const uint64_t seed = seedFor(f2, f3);  // before this game starts: trials have games of their own
    toHub();
    h.runtime().random().seed(seed);
    startScene1();
    EXPECT_EQ(clip("sc_1/cat_2")->currentFrame(), f2);
    EXPECT_EQ(clip("sc_1/cat_3")->currentFrame(), f3);
    handOverAndWaitForChase();
    auto sc = scene();
    ASSERT_TRUE(sc);
    // Frame 1 means three hovers and frame 2 means two: frames 1 and 2 give {3, 2}.
    EXPECT_EQ(sc->_arrNrPrinde, (std::vector<int>{f2 == 1 ? 3 : 2, f3 == 1 ? 3 : 2}));
    // A place carries the runaway's number and then its frame: cat_2 on frame 1 ends at c1_1,
    // cat_3 on frame 2 at c2_2.
    const struct {
        std::string cat;
        int frame;
        std::string place;
    } cats[] = {{"sc_1/cat_2", f2, f2 == 1 ? "sc_1/c1_1" : "sc_1/c1_2"},
                {"sc_1/cat_3", f3, f3 == 1 ? "sc_1/c2_1" : "sc_1/c2_2"}};
    for (auto& c : cats) {
        SCOPED_TRACE(c.cat);
        // Cuts off the five characters of "sc_1/", which hover() and waitMoveEnd() put in front
        // themselves.
        std::string name = c.cat.substr(5);
        int needed = c.frame == 1 ? 3 : 2;
        // Stops one short of the needed number: with three, hovers 1 and 2 must leave the kitten
        // in sight and its place transparent.
        for (int k = 1; k < needed; ++k) {
            hover(name);
            waitMoveEnd(name);
            EXPECT_TRUE(clip(c.cat)->visible()) << "after hover " << k;
            EXPECT_EQ(clip(c.place)->alpha(), 0);
        }
        hover(name);
        // Read before the move has ended, since the cursor goes at the hover itself while the
        // kitten disappears only after its run.
        EXPECT_FALSE(clip(c.cat)->buttonMode()) << "the last hover drops the hand cursor";
        waitMoveEnd(name);
        EXPECT_FALSE(clip(c.cat)->visible());
        EXPECT_EQ(clip(c.place)->alpha(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Niv1, Niv1Scene1Variants,
                         testing::Values(std::make_pair(1, 2), std::make_pair(2, 1), std::make_pair(1, 1),
                                         std::make_pair(2, 2)));

TEST_F(Niv1Scene1, HoversDuringAMoveAreNotCountedAndEachKittenKeepsItsOwnCount) {
    // Frames 1, 1 make both kittens need three hovers, so one extra count during a move would show
    // in the result.
    const uint64_t seed = seedFor(1, 1);
    toHub();
    h.runtime().random().seed(seed);
    startScene1();
    handOverAndWaitForChase();
    auto sc = scene();
    hover("cat_2");
    // While cat_2 runs: the pointer leaves and comes back, and cat_3 is pointed at.
    h.driver().moveTo(400, 120);
    ASSERT_TRUE(h.move(kM + "sc_1/cat_2"));
    hover("cat_3");
    hover("cat_2");
    // _arrNrClick is indexed one higher than _arrNrPrinde: cat_2 counts in element 1 here, but its
    // needed number is in element 0 there.
    EXPECT_EQ(sc->_arrNrClick[1], 1) << "hovers during the move are not counted";
    EXPECT_EQ(sc->_arrNrClick[2], 1);
    waitMoveEnd("cat_2");
    waitMoveEnd("cat_3");
    // One counted hover plus these two makes cat_2's three, while cat_3 stays at one.
    for (int k = 0; k < 2; ++k) {
        hover("cat_2");
        waitMoveEnd("cat_2");
    }
    EXPECT_FALSE(clip("sc_1/cat_2")->visible()) << "cat_2 sits still after its own third hover";
    EXPECT_TRUE(clip("sc_1/cat_3")->visible()) << "cat_3 has had only one";
    EXPECT_EQ(sc->_arrNrClick[2], 1);
}

TEST_F(Niv1Scene1, PlayedFromTheHubItScoresSixtyAndOpensSceneTwo) {
    toHub();
    startScene1();
    handOverAndWaitForChase();
    auto sc = scene();
    auto tp = h.runtime().service<rt::Store>();
    // The same steps as catchBoth(), spelled out so that the cage, the pop-up and the running
    // score can be checked after each catch.
    for (int i = 1; i <= 2; ++i) {
        std::string cat = "cat_" + std::to_string(i + 1);
        int needed = sc->_arrNrPrinde[i - 1];
        for (int k = 0; k < needed; ++k) {
            hover(cat);
            waitMoveEnd(cat);
        }
        std::string place = std::string("c") + char('0' + i) + (needed == 3 ? "_1" : "_2");
        // Looked up before the click, so the very clip that was clicked is examined afterwards.
        auto placeClip = clip("sc_1/" + place);
        ASSERT_TRUE(h.click(kM + "sc_1/" + place));
        EXPECT_FALSE(placeClip->visible());
        EXPECT_EQ(clip(std::string("sc_1/cusca/c_") + char('0' + i))->currentFrame(), 2);
        auto popup = std::dynamic_pointer_cast<rt::TextField>(h.find(kM + "txtPunctaj"));
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->text(), "+30");
        EXPECT_EQ(popup->alpha(), 1);
        EXPECT_EQ(popup->x(), h.runtime().mouseX()) << "the pop-up starts where the kitten was caught";
        EXPECT_EQ(popup->y(), h.runtime().mouseY());
        // The field shows the running total, 30 and then 60, while the pop-up shows the gain of
        // one catch.
        EXPECT_EQ(h.text(kM + "txtPT"), std::to_string(30 * i));
        EXPECT_EQ(tp->getInt("punctaj"), 30 * i);
    }
    EXPECT_EQ(clip("sc_1")->currentFrame(), 3);
    EXPECT_FALSE(clip("sc_1/cusca1")->visible());
    EXPECT_EQ(clip("sc_1/mcBula")->currentFrame(), 4);

    // After j5: the store, then the score table rolling 60 into c_4 and c_5.
    h.until([&] { return clip("tabelaScor")->visible(); }, 30000);
    EXPECT_EQ(tp->getInt("l1"), 2);
    EXPECT_EQ(tp->getInt("l2"), 1);
    // The 6 of 60 belongs in c_4, on label n6. The label alone is not enough, as the clip may
    // still be playing there.
    h.until([&] {
        auto c4 = clip("tabelaScor/c_4");
        return c4->currentFrameLabel() == "n6" && !c4->isPlaying();
    }, 5000);
    for (int n : {1, 2, 3, 5}) EXPECT_EQ(clip("tabelaScor/c_" + std::to_string(n))->currentFrame(), 1) << "c_" << n;

    // Back on the hub: scene 1 finished, scene 2's lock breaking.
    h.until([&] { return root()->currentFrame() == 1; }, 10000);
    EXPECT_FALSE(h.find(kM + "sc_1"));
    EXPECT_FALSE(clip("tabelaScor")->visible());
    EXPECT_EQ(clip("scena_1")->currentFrame(), 3);
    EXPECT_EQ(clip("scena_2")->currentFrame(), 1) << "scene 2 still shows its lock while it breaks";
    EXPECT_TRUE(clip("scena_2/lacat")->isPlaying());
    // Already cleared while the lock is still breaking, so the flag does not wait for the
    // animation to end.
    EXPECT_EQ(tp->getBool("f2"), false);
    waitHubReady();
    EXPECT_EQ(clip("scena_1")->currentFrame(), 3);
    EXPECT_EQ(clip("scena_2")->currentFrame(), 2);
    EXPECT_TRUE(clip("scena_2")->buttonMode());
}

TEST_F(Niv1Scene1, EachStepSpeaksItsLineInItsBubbleWithItsSpeakersMouth) {
    static const char* const kVoices[] = {"j1", "j2", "j3", "j4", "j5"};
    auto voicePlaying = [&]() -> std::string {
        for (const char* v : kVoices)
            if (auto ch = channelOf(v); ch && ch->playing()) return v;
        return "";
    };
    struct Line {
        const char* line;
        const char* mouth;
        int bubble;  // the bubble's frame while the line plays; 0: no bubble up
    };
    auto hears = [&](const Line& l) {
        SCOPED_TRACE(l.line);
        // A failed ASSERT leaves only this lambda; the test goes on with the next line.
        ASSERT_TRUE(h.until([&] { return voicePlaying() == l.line; }, 30000));
        h.ticks(2);
        EXPECT_TRUE(clip(l.mouth)->isPlaying()) << l.mouth << " talks";
        // j1 is spoken on root frame 2, before sc_1 is on show, so there is no bubble to look at
        // yet.
        if (root()->currentFrame() != 3) return;
        auto bula = clip("sc_1/mcBula");
        if (l.bubble) {
            EXPECT_EQ(bula->currentFrame(), l.bubble);
            EXPECT_TRUE(bula->visible());
            EXPECT_NEAR(bula->alpha(), 1, 1e-9);
            EXPECT_NEAR(bula->scaleX(), 1, 1e-9);
            EXPECT_NEAR(bula->scaleY(), 1, 1e-9);
        } else {
            EXPECT_NEAR(bula->alpha(), 0, 1e-9);
        }
    };

    toHub();
    ASSERT_TRUE(h.press(kM + "scena_1"));
    hears({"j1", "c1/mc1/gura", 0});
    // Waits for an alpha of exactly 1, the end of the bubble's fade-in.
    h.until([&] { return root()->currentFrame() == 3 && clip("sc_1/mcBula")->alpha() == 1; }, 20000);
    EXPECT_EQ(clip("sc_1/mcBula")->currentFrame(), 1);
    // Latched inside the wait: a voice heard at any check stays noted, even if it has ended by the
    // time the kitten can be dragged.
    bool voiced = false;
    h.until([&] {
        if (!voicePlaying().empty()) voiced = true;
        return clip("sc_1/cat_1")->buttonMode();
    }, 10000);
    EXPECT_FALSE(voiced) << "the first bubble is read, not spoken";
    dragKittenTo(330, 330);
    hears({"j2", "sc_1/mcVessa/cap/gura", 2});
    hears({"j3", "sc_1/mcVessa/cap/gura", 3});
    hears({"j4", "sc_1/gura", 0});
    catchBoth();
    hears({"j5", "sc_1/mcVessa/gura", 4});

    // Every voice play is listed, repeats included, so a line spoken twice or out of turn makes
    // the comparison fail.
    std::vector<std::string> order;
    for (auto& p : rt::SoundSystem::of(h.runtime()).recentPlays())
        for (const char* v : kVoices)
            if (p.name == v) order.push_back(p.name);
    EXPECT_EQ(order, (std::vector<std::string>{"j1", "j2", "j3", "j4", "j5"}));
}

TEST_F(Niv1Scene1, PlayingItAgainLowersNothingAndTheScoreGoesOn) {
    toHub();
    playScene1();
    // Scene 2's lock breaks on this return to the hub, and scena_1 cannot be pressed until it is
    // done.
    waitHubReady();
    store().setInt("l2", 2);  // as if scene 2 had been finished meanwhile
    playScene1();
    EXPECT_EQ(store().getInt("l1"), 2);
    EXPECT_EQ(store().getInt("l2"), 2);
    // Two rounds of two catches at 30 each, within one load of the level; loading it anew would
    // start from 0.
    EXPECT_EQ(store().getInt("punctaj"), 120) << "the level's score is not reset between scenes";
    waitHubReady();
    EXPECT_EQ(clip("scena_1")->currentFrame(), 3);
}

TEST_F(Niv1Scene1, WithTheMusicOffTheSceneRunsSilently) {
    // Set after the fixture's reset and before loading, so it holds for every sound of this run.
    VarClass::_vol = 0;
    toHub();
    ASSERT_TRUE(h.press(kM + "scena_1"));
    auto j1 = channelOf("j1");
    ASSERT_TRUE(j1);
    EXPECT_EQ(j1->volume(), 0);
    // Ends as soon as the sound has a channel, so its volume can be read before the channel is
    // gone.
    h.until([&] { return channelOf("aparitie_in") != nullptr; }, 20000);
    EXPECT_EQ(channelOf("aparitie_in")->volume(), 0);
    h.until([&] { return clip("sc_1/cat_1")->buttonMode(); }, 10000);
}

}  // namespace
}  // namespace niv1test
