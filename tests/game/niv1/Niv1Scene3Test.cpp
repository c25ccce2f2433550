/*
 * Plays scene 3 from the hub to the hub again, checking rules of both its stages along the way.
 * The tests start from a store with scene 3 open, then use the fixture's steps to dress, fill the
 * belt and bake, since each later phase can be reached only by doing the earlier ones. Input goes
 * in as presses, moves and releases. Results are read back from clip frames, the stored score,
 * recent sounds and the controllers' public fields. Waits are conditions with a time limit, so a
 * phase that never arrives shows up where it was awaited.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Niv1Scene3Fixture.h"

namespace niv1test {
namespace {

using reusables::VarClass;

class Niv1Scene3 : public Niv1Scene3Fixture {};

// ---------------- first stage ----------------

TEST_F(Niv1Scene3, BeltStageThroughRealInput) {
    toHubWithScene3Open();
    startScene3();
    EXPECT_FALSE(clip("btn_next")->visible());
    EXPECT_FALSE(clip("sc_3/banda")->visible());
    // The two garments are worth 30 each, which gives the 60 checked below; the ten belt pieces
    // then add 300 to reach 360.
    dress();
    EXPECT_EQ(clip("sc_3/mcVessa")->currentFrame(), 2);
    EXPECT_EQ(punctaj(), 60);
    waitBelt();
    EXPECT_FALSE(clip("sc_3/mcVessa")->visible());
    EXPECT_TRUE(soundStarted("k3"));
    EXPECT_TRUE(soundStarted("j14"));
    fillBelt();
    waitNext();
    EXPECT_EQ(punctaj(), 360) << "twelve drops of 30";
    // Frame 3 is a slot whose piece has settled, and frame 1 of a door is closed, so the stage
    // must end with every slot filled and no door left open.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(clip("sc_3/drop_" + std::to_string(i))->currentFrame(), 3);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(clip("sc_3/usa_" + std::to_string(i))->currentFrame(), 1);
    EXPECT_FALSE(newest<specialized::Niv1::Tamsel_sc3>()->belt->_listenersAdded) << "the belt stops at the end";
    ASSERT_TRUE(h.press(kM + "btn_next"));
    h.ticks(1);
    EXPECT_EQ(root()->currentFrame(), 10);
    EXPECT_FALSE(h.find(kM + "sc_3"));
    EXPECT_TRUE(baking());
    EXPECT_FALSE(clip("btn_next")->visible());
}

// A piece counts only on the slot with its own number. Any other release sends it back to where it
// was picked up, with the score and the slot untouched, and it can still be placed afterwards.
TEST_F(Niv1Scene3, AToolOnAnotherSlotOrBesideTheBeltGoesHomeForNothing) {
    toHubWithScene3Open();
    startScene3();
    dress();
    waitBelt();
    ASSERT_TRUE(h.click(kM + doorOf(1)));
    auto piece = clip("sc_3/drag_1");
    // The home position is taken before the first drag and compared exactly, so a return that is
    // off by even a fraction fails.
    const double x = piece->x(), y = piece->y();
    waitSlotOnScreen("sc_3/drop_2");
    dragOnto("sc_3/drag_1", "sc_3/drop_2", -20);  // empty, but not its own
    EXPECT_TRUE(piece->visible());
    EXPECT_EQ(piece->x(), x);
    EXPECT_EQ(piece->y(), y);
    EXPECT_EQ(clip("sc_3/drop_2")->currentFrame(), 1);
    dragTo("sc_3/drag_1", {600, 420});
    EXPECT_TRUE(piece->visible());
    EXPECT_EQ(punctaj(), 60);
    // The door is still open from the click above, and doorOf reports only doors on frame 1. It
    // therefore finds none here and placePiece skips the click, which would have closed the door
    // again.
    placePiece(1);
    EXPECT_FALSE(piece->visible());
    EXPECT_EQ(punctaj(), 90);
}

// Opening a door closes the one that was open, so the count of doors on frame 2 is at most one,
// and clicking the open door brings it to zero.
TEST_F(Niv1Scene3, DoorsOpenOneAtATime) {
    toHubWithScene3Open();
    startScene3();
    dress();
    waitBelt();
    auto open = [&] {
        int n = 0;
        for (int i = 0; i < 10; ++i) n += clip("sc_3/usa_" + std::to_string(i))->currentFrame() == 2;
        return n;
    };
    ASSERT_TRUE(h.click(kM + "sc_3/usa_2"));
    EXPECT_EQ(clip("sc_3/usa_2")->currentFrame(), 2);
    ASSERT_TRUE(h.click(kM + "sc_3/usa_6"));
    EXPECT_EQ(clip("sc_3/usa_2")->currentFrame(), 1);
    EXPECT_EQ(clip("sc_3/usa_6")->currentFrame(), 2);
    EXPECT_EQ(open(), 1);
    auto sc = clip("sc_3");
    // The last child is drawn in front, so an opened door must be moved to index numChildren - 1
    // or its neighbours could cover it.
    EXPECT_EQ(sc->getChildIndex(clip("sc_3/usa_6").get()), sc->numChildren() - 1) << "usa_6 opens on top";
    ASSERT_TRUE(h.click(kM + "sc_3/usa_6"));
    EXPECT_EQ(open(), 0) << "a click on an open door closes it";
}

// The ten slots circulate as a ring. Their order on the screen changes whenever one goes round,
// but the distance between neighbours must stay within one belt step of the nominal gap.
TEST_F(Niv1Scene3, TheSlotsKeepTheirSpacingAsTheyGoRoundTheBelt) {
    toHubWithScene3Open();
    startScene3();
    dress();
    waitBelt();
    for (int round = 0; round < 3; ++round) {
        // Three samples 1.7 s apart catch the ring at different rotations, not just in its
        // starting layout.
        h.advanceMs(1700);
        std::vector<double> xs;
        for (int i = 0; i < 10; ++i) xs.push_back(clip("sc_3/drop_" + std::to_string(i))->x());
        // Slots that have gone round are no longer in index order, so the positions are sorted
        // before neighbours are compared.
        std::sort(xs.begin(), xs.end());
        // 20 px between slots; a slot that went round behind one later in the list is
        // placed before that one has moved on this frame, so its gap is a step wider.
        const double w = clip("sc_3/drop_0")->width();
        for (size_t i = 1; i < xs.size(); ++i) {
            EXPECT_GE(xs[i] - xs[i - 1], w + 20 - 0.001);
            EXPECT_LE(xs[i] - xs[i - 1], w + 20 + 4 + 0.001);
        }
        EXPECT_LE(xs.back(), 410 + w / 2 + 0.001);
    }
}

// A placed piece passes through frame 2 while it settles and reaches frame 3 when done. Two pieces
// settling at once bring two completions, yet the stage may end only once.
TEST_F(Niv1Scene3, TwoToolsInQuickSuccessionSettleTogetherAndOneNextButtonResults) {
    toHubWithScene3Open();
    startScene3();
    dress();
    waitBelt();
    // The eighth slot must have settled before the last two pieces are dropped; otherwise its
    // completion could be mistaken for one of theirs.
    for (int i = 0; i < 8; ++i) placePiece(i);
    h.until([&] { return clip("sc_3/drop_7")->currentFrame() == 3; }, 5000);
    // Both doors open one after the other, both slots on the screen at once.
    ASSERT_TRUE(h.click(kM + doorOf(8)));
    // This window is narrower than the 80 to 330 of waitSlotOnScreen. Catching slot 8 early leaves
    // time to place piece 9 without another wait, while slot 8 is still settling.
    h.until([&] {
        double x8 = stageAt(clip("sc_3/drop_8")).x;
        return x8 > 80 && x8 < 200;
    }, 6000);
    dragOnto("sc_3/drag_8", "sc_3/drop_8", -20);
    ASSERT_TRUE(h.click(kM + doorOf(9)));
    dragOnto("sc_3/drag_9", "sc_3/drop_9", -20);
    EXPECT_EQ(clip("sc_3/drop_8")->currentFrame(), 2);
    EXPECT_EQ(clip("sc_3/drop_9")->currentFrame(), 2);
    h.until([&] { return clip("sc_3/drop_8")->currentFrame() == 3; }, 5000);
    EXPECT_EQ(clip("sc_3/drop_9")->currentFrame(), 3) << "the first completion settles both";
    auto sc = newest<specialized::Niv1::Tamsel_sc3>();
    auto first = sc->bt;
    // Without this check two null pointers would compare equal below and the test would pass with
    // no button at all.
    ASSERT_TRUE(first);
    h.advanceMs(3000);
    EXPECT_EQ(sc->bt, first) << "the second completion makes no second button";
    EXPECT_EQ(punctaj(), 360);
}

// ---------------- baking ----------------

TEST_F(Niv1Scene3, EggsInAnyOrderThenTheRecipeOrder) {
    toHubWithScene3Open();
    toBaking();
    EXPECT_EQ(h.text(kM + "sc_3a/txt_Min"), "05");
    EXPECT_EQ(h.text(kM + "sc_3a/txt_Sec"), "00");
    waitIngredients();
    EXPECT_TRUE(soundStarted("j15"));
    EXPECT_TRUE(soundStarted("j16"));
    // The baking score is measured from here because the points of the belt stage carry over.
    const int start = punctaj();
    // The third egg first, then the first: both right.
    addIngredient(2);
    EXPECT_EQ(clip(ing(2))->currentFrame(), 2);
    h.until([&] { return clip(ing(0))->buttonMode(); }, 5000);
    EXPECT_EQ(clip(ing(2))->currentFrame(), 3);
    addIngredient(0);
    h.until([&] { return clip(ing(1))->buttonMode(); }, 5000);
    EXPECT_EQ(punctaj(), start + 60);
    EXPECT_EQ(baking()->_iteratie, 0) << "the step ends with the third egg";
    // Flour before the last egg is wrong.
    addIngredient(3);
    EXPECT_EQ(clip(ing(3))->currentFrame(), 1);
    EXPECT_EQ(clip("sc_3a/v_0")->currentFrame(), 2);
    EXPECT_EQ(punctaj(), start + 60 - 120);
    // The pop-up text and the total are separate: it reads -20 while the stored score falls by
    // 120.
    EXPECT_EQ(h.text(kM + "txtPunctaj"), "-20");
    h.until([&] { return clip(ing(1))->buttonMode(); }, 5000);
    addIngredient(1);
    // The recipe step advances only once all three eggs are in, and the flour has to be draggable
    // again before it can be picked up.
    h.until([&] { return baking()->_iteratie == 1 && clip(ing(3))->buttonMode(); }, 5000);
    // Beside the bowl: back home, nothing lost.
    auto flour = clip(ing(3));
    const double x = flour->x();
    dragTo(ing(3), {120, 120});
    EXPECT_EQ(flour->x(), x);
    EXPECT_EQ(clip("sc_3a/v_1")->currentFrame(), 1);
    for (int k = 3; k < 10; ++k) {
        h.until([&] { return clip(ing(k))->buttonMode(); }, 5000);
        addIngredient(k);
    }
    EXPECT_EQ(clip("sc_3a/drop_1")->currentFrame(), 2) << "the mixer mixes";
    EXPECT_FALSE(clip(ing(9))->visible());
    h.until([&] { return baking()->_part == 2; }, 10000);
    EXPECT_TRUE(clip(ing(9))->visible());
    EXPECT_EQ(clip("sc_3a/drop_1")->currentFrame(), 3);
    // Ten right ingredients at 30 give 300 and the one mistake takes 120, so from a start of 360
    // the score ends at 540.
    EXPECT_EQ(punctaj(), start - 120 + 300);
}

// Each wrong ingredient uses up one of three lives, shown by v_0 to v_2 going to frame 2. The
// third replaces the stage's clip and resets its clock, lives and phase, but not the score.
TEST_F(Niv1Scene3, ThreeWrongIngredientsRestartTheStage) {
    toHubWithScene3Open();
    toBaking();
    waitIngredients();
    const int start = punctaj();
    // The old clip is kept so that the restart can be recognised by sc_3a becoming a different
    // object.
    auto before = clip("sc_3a");
    for (int life = 0; life < 3; ++life) {
        h.until([&] { return clip(ing(5))->buttonMode(); }, 8000);
        addIngredient(5);  // butter before the eggs
        EXPECT_EQ(clip("sc_3a/v_" + std::to_string(life))->currentFrame(), 2);
    }
    // The first two mistakes play soundG; the third, which ends the attempt, plays bad_sound
    // instead.
    EXPECT_EQ(playsOf("soundG"), 2);
    EXPECT_EQ(playsOf("bad_sound"), 1);
    h.until([&] { return clip("sc_3a") != before; }, 10000);
    EXPECT_EQ(h.text(kM + "sc_3a/txt_Min"), "05");
    EXPECT_EQ(h.text(kM + "sc_3a/txt_Sec"), "00");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(clip("sc_3a/v_" + std::to_string(i))->currentFrame(), 1);
    // The start is 360 after a full belt stage, and three losses of 120 bring it to exactly 0, the
    // floor.
    EXPECT_EQ(punctaj(), std::max(0, start - 3 * 120)) << "the points lost stay lost";
    auto b = baking();
    EXPECT_EQ(b->_part, 1);
    EXPECT_EQ(b->_nrVieti, 0);
    // The stage begins again: opening bubble, the recipe, the ingredients.
    waitIngredients();
    addIngredient(0);
    EXPECT_EQ(clip(ing(0))->currentFrame(), 2);
}

TEST_F(Niv1Scene3, TimeRunningOutRestartsTheStage) {
    toHubWithScene3Open();
    toBaking();
    waitIngredients();
    const int start = punctaj();
    auto before = clip("sc_3a");
    h.advanceMs(240 * 1000);
    // The wait stops at 00:01 because the final second triggers the failure, and the restart soon
    // puts the display back to 05:00.
    h.until([&] { return h.text(kM + "sc_3a/txt_Sec") == "01" && h.text(kM + "sc_3a/txt_Min") == "00"; }, 60000);
    h.until([&] { return playsOf("bad_sound") == 1; }, 2000);
    EXPECT_EQ(h.text(kM + "sc_3a/txt_Min"), "00");
    EXPECT_EQ(h.text(kM + "sc_3a/txt_Sec"), "00");
    EXPECT_EQ(punctaj(), start - 100);
    h.until([&] { return clip("sc_3a") != before; }, 10000);
    EXPECT_EQ(h.text(kM + "sc_3a/txt_Min"), "05");
    EXPECT_EQ(baking()->_part, 1);
}

// A bowl released over two tins fills the first empty one in order. The bowl's frame follows the
// pours, from 3 after mixing to 4, 5 and then 1 when empty.
TEST_F(Niv1Scene3, PouringFillsTheEarlierOfTwoTinsAndGivesNoPoints) {
    toHubWithScene3Open();
    toBaking();
    waitIngredients();
    mixAll();
    const int start = punctaj();
    waitBowl();
    // Between the first two tins: both hit, the first is filled.
    auto t2 = stageAt(clip("sc_3a/drop_2")), t3 = stageAt(clip("sc_3a/drop_3"));
    dragTo("sc_3a/drop_1", {(t2.x + t3.x) / 2, t2.y - 20});
    EXPECT_EQ(clip("sc_3a/drop_2")->currentFrame(), 2);
    EXPECT_EQ(clip("sc_3a/drop_3")->currentFrame(), 1);
    EXPECT_EQ(clip("sc_3a/drop_1")->currentFrame(), 4);
    waitBowl();
    // The same point is used again: the first tin is now full, so the drop goes to the second.
    dragTo("sc_3a/drop_1", {(t2.x + t3.x) / 2, t2.y - 20});
    EXPECT_EQ(clip("sc_3a/drop_3")->currentFrame(), 2);
    EXPECT_EQ(clip("sc_3a/drop_1")->currentFrame(), 5);
    waitBowl();
    dragOnto("sc_3a/drop_1", "sc_3a/drop_4", -20);
    h.until([&] { return baking()->_part == 3; }, 10000);
    EXPECT_EQ(clip("sc_3a/drop_1")->currentFrame(), 1);
    EXPECT_EQ(punctaj(), start);
    h.until([&] { return soundStarted("j17"); }, 3000);
}

// A moment on the oven clock at which the off button is pressed, and whether the layers should
// come out baked.
struct OvenCase {
    int minute, second;
    bool baked;
};

class Niv1Scene3Oven : public Niv1Scene3Fixture, public ::testing::WithParamInterface<OvenCase> {};

// The off button is ignored until the oven clock reads 03:00. Switching off from then until 03:59
// gives baked layers on frame 2; from 04:00 they are burnt, on frame 3, which costs 100 points and
// restarts the stage.
TEST_P(Niv1Scene3Oven, BakesInItsThirdMinuteAndBurnsLater) {
    const OvenCase c = GetParam();
    toHubWithScene3Open();
    toOvenOn();
    auto b = baking();
    h.until([&] { return b->_minC == 2 && b->_secC == 30; }, 20000);
    EXPECT_FALSE(clip("sc_3a/bt_off")->buttonMode()) << "before 03:00 the off button does nothing";
    h.press(kM + "sc_3a/bt_off");
    // The oven timer still running is the proof that the early press was ignored.
    EXPECT_TRUE(b->myTimerCuptor->running());
    const int start = punctaj();
    ovenOffAt(c.minute, c.second);
    EXPECT_FALSE(b->myTimerCuptor->running());
    EXPECT_EQ(clip("sc_3a/usa")->currentFrame(), 2);
    EXPECT_EQ(clip("sc_3a/drag_f1")->currentFrame(), c.baked ? 2 : 3);
    if (c.baked) {
        EXPECT_EQ(b->_part, 6);
        layersToTable();
        // Phase 7 begins only when all three layers are on the table; the oven door then closes
        // and the table's own layers, drag_b1 to drag_b3, are shown.
        EXPECT_EQ(b->_part, 7);
        EXPECT_EQ(clip("sc_3a/usa")->currentFrame(), 1);
        EXPECT_EQ(clip("sc_3a/drag_b2")->alpha(), 1);
        return;
    }
    EXPECT_EQ(punctaj(), std::max(0, start - 100));
    auto before = clip("sc_3a");
    h.until([&] { return clip("sc_3a") != before; }, 10000);
    EXPECT_EQ(baking()->_part, 1);
    EXPECT_EQ(h.text(kM + "sc_3a/txt_Min"), "05");
}

// The values sit on the boundaries: 3:00 and 3:59 are the first and last good seconds, 4:00 is the
// first burnt one, and 5:20 is well past it.
INSTANTIATE_TEST_SUITE_P(OffAt, Niv1Scene3Oven,
                         ::testing::Values(OvenCase{3, 0, true}, OvenCase{3, 59, true}, OvenCase{4, 0, false},
                                           OvenCase{5, 20, false}));

// Layers go on the plate in the order 1, 2, 3. A wrong one costs 20 points, but no life and no
// restart, unlike a wrong ingredient.
TEST_F(Niv1Scene3, StackingOutOfOrderCostsPointsOnly) {
    toHubWithScene3Open();
    toStacking();
    const int start = punctaj();
    stack(2);
    EXPECT_EQ(punctaj(), start - 20);
    EXPECT_TRUE(clip("sc_3a/drag_b2")->visible()) << "the layer stays on the table";
    EXPECT_EQ(clip("sc_3a/tort/blat_2")->currentFrame(), 1);
    EXPECT_EQ(baking()->_nrVieti, 0);
    stack(1);
    EXPECT_EQ(clip("sc_3a/tort/blat_1")->currentFrame(), 2);
    EXPECT_FALSE(clip("sc_3a/drag_b1")->visible());
    stack(2);
    stack(3);
    // Three layers at 30 make up for the 20 lost, a net gain of 70.
    EXPECT_EQ(punctaj(), start - 20 + 90);
    h.until([&] { return soundStarted("k4"); }, 2000);
}

// Decoration has three rows, each its own phase: colours in 7, glazes in 8 and toppings in 9. The
// forward button leads on until the last row, and a topping ends the countdown and brings up
// btn_next.
TEST_F(Niv1Scene3, DecorationRowsChoicesAndTheEnd) {
    store().setInt("l4", 0);
    toHubWithScene3Open();
    toDecoration();
    auto b = baking();
    EXPECT_FALSE(clip("sc_3a/bt_for")->visible()) << "hidden until a colour or glaze is chosen";
    EXPECT_FALSE(clip("sc_3a/bt_back")->visible());
    const double x = clip("sc_3a/cul_0")->x();
    h.ticks(10);
    EXPECT_NEAR(clip("sc_3a/cul_0")->x(), x + 60, 0.001) << "6 px a frame";
    chooseItem("sc_3a/cul_1");
    EXPECT_EQ(clip("sc_3a/tort/blat_1")->currentFrame(), 4);
    chooseItem("sc_3a/cul_4");
    EXPECT_EQ(clip("sc_3a/tort/blat_3")->currentFrame(), 4) << "items i and i + 3 give the same colour";
    ASSERT_TRUE(h.press(kM + "sc_3a/bt_for"));
    EXPECT_EQ(b->_part, 8);
    EXPECT_FALSE(clip("sc_3a/cul_1")->visible());
    EXPECT_TRUE(clip("sc_3a/bt_back")->visible());
    // A new row starts far off to the left and rides in, which is why chooseItem waits for the
    // item to come on screen before clicking.
    EXPECT_EQ(clip("sc_3a/drag_g0")->x(), -650);
    chooseItem("sc_3a/drag_g5");
    EXPECT_EQ(clip("sc_3a/tort/blat_2/mc")->currentFrame(), 3);
    EXPECT_EQ(clip("sc_3a/tort/blat_2/mc")->alpha(), 1);
    ASSERT_TRUE(h.press(kM + "sc_3a/bt_for"));
    EXPECT_EQ(b->_part, 9);
    EXPECT_FALSE(clip("sc_3a/bt_for")->visible());
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        chooseItem("sc_3a/drag_d" + std::to_string(i));
        frames.push_back(clip("sc_3a/tort/ornamente")->currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "six different toppings";
    EXPECT_FALSE(b->myTimer->running()) << "the topping stops the countdown";
    // The displayed second is saved before going back a row, so the 3 s advance below shows that
    // returning to the glazes does not start the countdown again.
    const std::string shown = h.text(kM + "sc_3a/txt_Sec");
    ASSERT_TRUE(h.press(kM + "sc_3a/bt_back"));
    EXPECT_EQ(b->_part, 8);
    EXPECT_TRUE(clip("btn_next")->visible());
    h.advanceMs(3000);
    EXPECT_EQ(h.text(kM + "sc_3a/txt_Sec"), shown);
    EXPECT_TRUE(b->belt->_listenersAdded);
    // The end: the store, the score table, the hub with scene 4's lock breaking.
    const int points = punctaj();
    // Finishing stores 2 for this scene and raises scene 4's key from 0 to 1, which makes the hub
    // play the lock's breaking on its next entry.
    ASSERT_TRUE(h.press(kM + "btn_next"));
    EXPECT_EQ(store().getInt("l3").value_or(-1), 2);
    EXPECT_EQ(store().getInt("l4").value_or(-1), 1);
    EXPECT_TRUE(clip("tabelaScor")->visible());
    h.until([&] { return root()->currentFrame() == 1; }, 30000);
    EXPECT_FALSE(h.find(kM + "sc_3a"));
    EXPECT_EQ(punctaj(), points);
    waitHubReady();
    EXPECT_EQ(clip("scena_3")->currentFrame(), 3);
    EXPECT_EQ(clip("scena_4")->currentFrame(), 2);
    EXPECT_TRUE(soundStarted("lacat"));
}

TEST_F(Niv1Scene3, ReplayingKeepsAHigherSceneFourKey) {
    toHubWithScene3Open();
    // This has to follow toHubWithScene3Open, which itself writes 0 to l4.
    store().setInt("l4", 2);
    toDecoration();
    chooseItem("sc_3a/cul_0");
    ASSERT_TRUE(h.press(kM + "sc_3a/bt_for"));
    // The second press leaves the glaze row with nothing chosen there, so a glaze is not needed to
    // reach the toppings.
    ASSERT_TRUE(h.press(kM + "sc_3a/bt_for"));
    chooseItem("sc_3a/drag_d0");
    ASSERT_TRUE(h.press(kM + "btn_next"));
    EXPECT_EQ(store().getInt("l3").value_or(-1), 2);
    EXPECT_EQ(store().getInt("l4").value_or(-1), 2);
}

// The controller outlives a restart while its clips are replaced. Anything tied to the old clips,
// the belt and the button wiring included, must be dropped and set up again when decoration is
// reached a second time.
TEST_F(Niv1Scene3, ARestartAfterTheDecorationBeganWiresItAgain) {
    toHubWithScene3Open();
    toDecoration();
    chooseItem("sc_3a/cul_2");
    auto b = baking();
    // The countdown runs out while the colours ride.
    h.until([&] { return playsOf("bad_sound") == 1; }, 300000);
    // The failure sound comes before the clip is swapped, so the clip fetched here is still the
    // old one.
    auto before = clip("sc_3a");
    h.until([&] { return clip("sc_3a") != before; }, 10000);
    EXPECT_FALSE(b->belt) << "the old belt is gone with its clips";
    EXPECT_TRUE(b->_firstDec);
    // Play the stage again up to the decoration: its controls are wired anew.
    waitIngredients();
    mixAll();
    pourAll();
    openOvenAndLoad();
    ASSERT_TRUE(h.press(kM + "sc_3a/bt_on"));
    ovenOffAt(3, 10);
    layersToTable();
    for (int i = 1; i <= 3; ++i) stack(i);
    // The pointer taken before the restart is used on purpose: the same controller must have built
    // a new belt.
    h.until([&] { return b->belt && b->belt->_listenersAdded; }, 20000);
    const double x = clip("sc_3a/cul_0")->x();
    h.ticks(5);
    EXPECT_NE(clip("sc_3a/cul_0")->x(), x) << "the new belt moves";
    chooseItem("sc_3a/cul_1");
    EXPECT_EQ(clip("sc_3a/tort/blat_1")->currentFrame(), 4);
    EXPECT_TRUE(clip("sc_3a/bt_for")->visible());
    ASSERT_TRUE(h.press(kM + "sc_3a/bt_for"));
    EXPECT_EQ(b->_part, 8);
}

// The recipe is shown once at the start and once more on request. Asking does not halt the stage,
// and afterwards the trigger stops being a button.
TEST_F(Niv1Scene3, TheRecipeCanBeAskedForOnceMore) {
    toHubWithScene3Open();
    toBaking();
    waitIngredients();
    auto zibbo = clip("sc_3a/zibbo");
    EXPECT_EQ(zibbo->alpha(), 0);
    // An egg is dropped just before the request, so its reaching frame 3 later shows that the
    // mixing carried on behind the recipe.
    addIngredient(0);
    ASSERT_TRUE(h.click(kM + "sc_3a/mcVessa/mc"));
    h.until([&] { return zibbo->alpha() == 1; }, 3000);
    EXPECT_EQ(clip("sc_3a/mcVessa")->currentFrame(), 2);
    h.advanceMs(4000);
    EXPECT_EQ(zibbo->alpha(), 1) << "shown for 5 s";
    h.until([&] { return zibbo->alpha() == 0; }, 6000);
    EXPECT_EQ(baking()->_part, 1) << "the phase goes on meanwhile";
    EXPECT_EQ(clip(ing(0))->currentFrame(), 3);
    EXPECT_FALSE(clip("sc_3a/mcVessa/mc")->buttonMode()) << "never a third time";
}

TEST_F(Niv1Scene3, LeavingTheLevelMidSceneLeavesNothingRunning) {
    // These counts are the baseline taken before any level is loaded here; both passes must come
    // back to them exactly.
    const size_t frames = h.runtime().enterFrameListeners(), timers = h.runtime().activeTimers();
    for (bool baking : {false, true}) {
        SCOPED_TRACE(baking ? "while decorating" : "on the belt");
        toHubWithScene3Open();
        if (baking) {
            toDecoration();
        } else {
            startScene3();
            dress();
            waitBelt();
        }
        EXPECT_GT(h.runtime().enterFrameListeners(), frames);
        // Only a weak pointer is held, so the controller can die with the level. It is taken
        // before the unload because the lookup walks the children of the loaded root.
        std::weak_ptr<rt::Object> controller =
            baking ? std::weak_ptr<rt::Object>(this->baking()) : std::weak_ptr<rt::Object>(newest<specialized::Niv1::Tamsel_sc3>());
        loader->unload();
        // The loader is released as well, so that nothing in the test keeps the level alive when
        // the controller's expiry is checked.
        loader.reset();
        h.ticks(2);
        EXPECT_EQ(h.runtime().enterFrameListeners(), frames);
        EXPECT_EQ(h.runtime().activeTimers(), timers);
        EXPECT_TRUE(controller.expired());
    }
}

}  // namespace
}  // namespace niv1test
