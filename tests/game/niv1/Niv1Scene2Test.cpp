// Level 1, scene 2 played headless through real input: the book's arrival, the three tools,
// every piece to its bin, the stains wiped by long strokes of the mop, and the mask stage
// for each of its three models.
#include <cmath>
#include <string>
#include <vector>

#include "Niv1Fixture.h"
#include "game/specialized/Niv1/Tamsel_main.h"
#include "game/specialized/Niv1/Tamsel_sc2.h"
#include "game/specialized/Niv1/Tamsel_sc2a.h"
#include "runtime/Random.h"

namespace niv1test {
namespace {

using specialized::Niv1::Tamsel_sc2;
using specialized::Niv1::Tamsel_sc2a;

// The right bins of the pieces in play and their points, as the level's design gives them.
const int kBroomBins[18] = {1, 1, 2, 3, 2, 3, 1, 3, 2, 1, 1, 1, 3, 3, 1, 2, 3, 3};
const int kPanBins[6] = {3, 1, 3, 1, 3, 3};
const int kPoints[18] = {30, 30, 30, 30, 30, 20, 30, 20, 30, 30, 30, 30, 30, 30, 30, 30, 20, 30};

class Niv1Scene2 : public Niv1Fixture {
protected:
    template <class T>
    std::shared_ptr<T> newest() {
        std::shared_ptr<T> found;
        for (auto& c : root()->children())
            if (auto s = std::dynamic_pointer_cast<T>(c)) found = s;
        return found;
    }
    std::shared_ptr<Tamsel_sc2> cleaning() { return newest<Tamsel_sc2>(); }
    int score() { return store().getInt("punctaj").value_or(-1); }

    // The hub with scene 2 open and its lock already broken.
    void toHub(int l2 = 1) {
        store().setInt("l1", 2);
        store().setInt("l2", l2);
        for (const char* f : {"f1", "f2", "f3", "f4"}) store().setBool(f, false);
        load();
        waitHubReady();
    }
    // From the hub to the moment the tools can be taken.
    void startCleaning() {
        ASSERT_TRUE(h.press(kM + "scena_2"));
        ASSERT_EQ(root()->currentFrame(), 4);
        h.until([&] { return root()->currentFrame() == 6; }, 20000);
        // The last bubble: Vessa's j9, then the bubble shrinks away and the tools wake up.
        h.until([&] { return channelOf("j9") != nullptr; }, 60000);
        h.until([&] { return !channelOf("j9"); }, 20000);
        h.until([&] { return clip("sc_2/mcBula")->scaleX() == 0; }, 3000);
        h.ticks(1);
    }
    rt::Point at(const std::string& path) {
        auto c = clip(path);
        return c->parent()->localToGlobal({c->x(), c->y()});
    }
    void moveTo(rt::Point p) {
        h.driver().moveTo(p.x, p.y);
        h.ticks(1);
    }
    void down() {
        h.driver().down();
        h.ticks(1);
    }
    void up() {
        h.driver().up();
        h.ticks(1);
    }
    // Takes a tool by pressing its button and carries it, still pressed, to a point.
    void takeToolTo(int button, rt::Point p) {
        ASSERT_TRUE(h.press(kM + "sc_2/but_" + std::to_string(button)));
        h.ticks(1);
        moveTo(p);
    }
    // A bin's middle, a little above its foot so the tool's head sits on it.
    rt::Point binAt(int bin) {
        auto p = at("sc_2/drop_" + std::to_string(bin));
        return {p.x, p.y - 60};
    }
    // Sweeps a piece up with its tool (1 broom, 3 dustpan) and waits until it is carried.
    void pickUp(int button, const std::string& piece) {
        takeToolTo(button, at("sc_2/" + piece));
        up();
        auto sc = cleaning();
        ASSERT_TRUE(sc->_gunoiBol) << piece << " was not picked up";
        h.until([&] { return !clip("sc_2/" + piece)->visible(); }, 2000);
    }
    // Carries what the tool holds to a bin and lets go there.
    void dropAt(int bin) {
        down();
        moveTo(binAt(bin));
        up();
    }
    void sweepToRightBin(int button, int index) {
        std::string piece = (button == 1 ? "g_" : "drag_") + std::to_string(index);
        pickUp(button, piece);
        dropAt(button == 1 ? kBroomBins[index - 1] : kPanBins[index - 1]);
    }
    // Mops a stain with strokes of `stroke` px to the right and back, `strokes` times.
    void mop(int stain, double stroke, int strokes) {
        auto p = at("sc_2/p_" + std::to_string(stain));
        takeToolTo(2, p);
        for (int i = 0; i < strokes; ++i) moveTo({p.x + (i % 2 ? 0 : stroke), p.y});
        up();
    }
    void wipe(int stain) { mop(stain, 36, 12); }
    void sweepEverything(bool lastPieceToo = true) {
        for (int i = 1; i <= 18; ++i) sweepToRightBin(1, i);
        for (int i = 1; i <= (lastPieceToo ? 6 : 5); ++i) sweepToRightBin(3, i);
    }
};

TEST_F(Niv1Scene2, TheOpeningTheBookAndTheFourBubbles) {
    toHub();
    ASSERT_TRUE(h.press(kM + "scena_2"));
    EXPECT_EQ(root()->currentFrame(), 4);
    EXPECT_FALSE(clip("btn_next")->visible());
    h.advanceMs(1900);
    EXPECT_EQ(root()->currentFrame(), 4) << "the room waits two seconds";
    h.until([&] { return root()->currentFrame() == 5; }, 500);
    EXPECT_TRUE(channelOf("j6"));
    EXPECT_TRUE(clip("c4/cap/gura")->isPlaying());
    h.until([&] { return root()->currentFrame() == 6; }, 20000);
    EXPECT_FALSE(clip("sc_2/matura")->visible());
    EXPECT_FALSE(clip("sc_2/mop")->visible());
    EXPECT_FALSE(clip("sc_2/stars")->visible());
    for (int i = 1; i <= 25; ++i) EXPECT_EQ(clip("sc_2/g_" + std::to_string(i))->visible(), i <= 18) << i;
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(clip("sc_2/drag_" + std::to_string(i))->visible(), i <= 6) << i;

    h.until([&] { return channelOf("j7") != nullptr; }, 3000);
    EXPECT_EQ(clip("sc_2/mcBula")->currentFrame(), 1);
    h.until([&] { return clip("sc_2/mcVessa")->currentFrame() == 2; }, 20000);
    h.until([&] { return soundStarted("magic"); }, 2000);
    h.until([&] { return clip("sc_2/mcVessa")->currentFrame() == 3; }, 2000);
    EXPECT_EQ(clip("sc_2/mcBula")->currentFrame(), 2);
    h.until([&] { return channelOf("j8") != nullptr; }, 3000);
    h.until([&] { return channelOf("k1") != nullptr; }, 20000);
    EXPECT_EQ(clip("sc_2/mcBula")->currentFrame(), 3);
    EXPECT_TRUE(clip("sc_2/mcVessa/carte/gura")->isPlaying()) << "the book says its own line";
    h.until([&] { return channelOf("j9") != nullptr; }, 30000);
    EXPECT_EQ(clip("sc_2/mcBula")->currentFrame(), 4);

    // Before the last bubble has gone, pieces give no hint.
    ASSERT_TRUE(h.press(kM + "sc_2/g_1"));
    EXPECT_FALSE(clip("sc_2/bula1")->visible());
}

TEST_F(Niv1Scene2, APressedPieceShowsWhichToolTakesItForASecond) {
    toHub();
    startCleaning();
    const struct {
        const char* piece;
        int frame;
    } cases[] = {{"g_5", 1}, {"drag_2", 2}};
    for (auto& c : cases) {
        ASSERT_TRUE(h.press(kM + "sc_2/" + c.piece));
        up();
        auto hint = clip("sc_2/bula1");
        EXPECT_TRUE(hint->visible());
        EXPECT_EQ(hint->currentFrame(), c.frame);
        EXPECT_EQ(hint->x(), clip(std::string("sc_2/") + c.piece)->x());
        h.advanceMs(1000);
        EXPECT_FALSE(hint->visible()) << c.piece;
    }
}

TEST_F(Niv1Scene2, ToolsComeFromTheirButtonsAndGoBackWhenTheyFindNothing) {
    toHub();
    startCleaning();
    auto sc = cleaning();
    auto broom = clip("sc_2/matura");
    // Let go over the bare floor: the broom goes back, its button too.
    takeToolTo(1, {200, 250});
    EXPECT_TRUE(sc->_bolMatura);
    EXPECT_EQ(clip("sc_2/but_1")->currentFrame(), 2);
    EXPECT_EQ(broom->x(), 200);
    up();
    EXPECT_FALSE(sc->_bolMatura);
    EXPECT_FALSE(broom->visible());
    EXPECT_EQ(broom->x(), clip("sc_2/but_1")->x());
    EXPECT_EQ(clip("sc_2/but_1")->currentFrame(), 1);

    // Each tool takes only its own pieces.
    takeToolTo(3, at("sc_2/g_1"));
    up();
    EXPECT_FALSE(sc->_gunoiBol) << "the dustpan leaves the broom's pieces";
    takeToolTo(1, at("sc_2/drag_1"));
    up();
    EXPECT_FALSE(sc->_gunoiBol) << "the broom leaves the dustpan's pieces";
    EXPECT_EQ(score(), 0);
}

// A tool follows the pointer with its head under it, so a pointer press while a tool is out
// always lands on the tool. These rules are the scene's answer to a press that reaches a
// button or a tool all the same (a second touch, say): the press is sent to the clip itself.
TEST_F(Niv1Scene2, ToolButtonsAndToolPressesFollowTheSwitchingRules) {
    toHub();
    startCleaning();
    auto sc = cleaning();
    auto pressOn = [&](const std::string& path) {
        rt::Event e(rt::ev::MOUSE_DOWN, true);
        clip(path)->dispatchEvent(e);
        h.ticks(1);
    };
    auto flags = [&] { return std::vector<bool>{sc->_bolMatura, sc->_bolMop, sc->_bolMaturaM}; };
    auto putAllAway = [&] {
        h.driver().up();
        h.ticks(1);
        for (int t = 0; t < 3 && (sc->_bolMatura || sc->_bolMop || sc->_bolMaturaM); ++t) {
            moveTo({200, 250});
            down();
            up();
        }
        for (int b = 1; b <= 3; ++b) clip("sc_2/but_" + std::to_string(b))->gotoAndStop(1);
        ASSERT_EQ(flags(), (std::vector<bool>{false, false, false}));
    };
    // Only the broom and the mop displace each other, and the dustpan displaces the broom.
    const struct {
        int out, pressed;
        std::vector<bool> after;  // broom, mop, dustpan
    } buttons[] = {
        {1, 2, {false, true, false}}, {2, 1, {true, false, false}}, {3, 1, {true, false, true}},
        {1, 3, {false, false, true}}, {2, 3, {false, true, true}},  {3, 2, {false, true, true}},
    };
    for (auto& c : buttons) {
        takeToolTo(c.out, {200, 250});
        pressOn("sc_2/but_" + std::to_string(c.pressed));
        EXPECT_EQ(flags(), c.after) << "tool " << c.out << " out, button " << c.pressed;
        EXPECT_EQ(clip("sc_2/but_" + std::to_string(c.pressed))->currentFrame(), 2);
        putAllAway();
    }
    // A chosen button pressed again only goes back to its first frame.
    takeToolTo(1, {200, 250});
    pressOn("sc_2/but_1");
    EXPECT_EQ(clip("sc_2/but_1")->currentFrame(), 1);
    EXPECT_TRUE(sc->_bolMatura);
    putAllAway();

    // A press on a tool over its own button puts it away; over another one, swaps tools.
    const struct {
        int tool, over;
        std::vector<bool> after;
    } tools[] = {
        {1, 1, {false, false, false}}, {1, 2, {false, true, false}}, {2, 3, {false, false, true}},
        {3, 1, {true, false, false}},  {2, 2, {false, false, false}},
    };
    const char* names[] = {"", "matura", "mop", "maturaM"};
    for (auto& c : tools) {
        takeToolTo(c.tool, at("sc_2/but_" + std::to_string(c.over)));
        pressOn(std::string("sc_2/") + names[c.tool]);
        EXPECT_EQ(flags(), c.after) << "tool " << c.tool << " over button " << c.over;
        putAllAway();
    }

    // While a piece is carried, neither the buttons nor a press on the broom change tools.
    pickUp(1, "g_2");
    pressOn("sc_2/but_2");
    moveTo(at("sc_2/but_3"));
    pressOn("sc_2/matura");
    EXPECT_EQ(flags(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(sc->_gunoiBol);
}

TEST_F(Niv1Scene2, WrongBinsCostThePointsLessTenEachTimeAndThePieceStaysCarried) {
    toHub();
    startCleaning();
    auto sc = cleaning();
    pickUp(1, "g_6");  // drop_3, 20 points: a wrong bin costs 10
    EXPECT_EQ(clip("sc_2/matura")->currentFrame(), 3);
    EXPECT_EQ(std::dynamic_pointer_cast<rt::Clip>(clip("sc_2/matura")->childAt(0))->currentFrame(), 6);
    EXPECT_EQ(clip("sc_2/matura1")->alpha(), 1);
    EXPECT_EQ(clip("sc_2/mcMana")->alpha(), 0);
    dropAt(1);
    EXPECT_EQ(score(), 0) << "the score never drops below 0";
    EXPECT_EQ(h.text(kM + "txtPunctaj"), "-10");
    EXPECT_TRUE(sc->_gunoiBol);
    EXPECT_TRUE(clip("sc_2/matura")->visible());
    // A press on the carrying broom, even over its button, changes nothing.
    moveTo(at("sc_2/but_1"));
    down();
    EXPECT_TRUE(sc->_bolMatura);
    moveTo({300, 250});
    up();
    EXPECT_TRUE(sc->_gunoiBol) << "let go over no bin: still carried";
    dropAt(3);
    EXPECT_EQ(score(), 20);
    EXPECT_EQ(clip("sc_2/drop_3")->currentFrame(), 2);
    EXPECT_FALSE(sc->_bolMatura);
    EXPECT_EQ(clip("sc_2/matura1")->alpha(), 0);

    pickUp(1, "g_1");  // drop_1, 30 points: a wrong bin costs 20 each time
    EXPECT_EQ(clip("sc_2/drop_3")->currentFrame(), 1) << "the bins shut again at a pick-up";
    dropAt(2);
    EXPECT_EQ(score(), 0);
    dropAt(1);
    EXPECT_EQ(score(), 30);
    pickUp(3, "drag_4");  // drop_1, 30 points
    dropAt(3);
    dropAt(2);
    EXPECT_EQ(score(), 0);
    dropAt(1);
    EXPECT_EQ(score(), 30);
    EXPECT_EQ(sc->_nrGunoaie, 3);
}

TEST_F(Niv1Scene2, OnlyStrokesLongerThanThirtyPixelsWipeAStain) {
    toHub();
    startCleaning();
    auto sc = cleaning();
    auto stain = clip("sc_2/p_6");
    mop(6, 30, 40);
    EXPECT_EQ(stain->alpha(), 1) << "strokes of 30 px never wipe";
    EXPECT_EQ(clip("sc_2/mop")->currentFrame(), 2) << "but the mop works on it";
    EXPECT_FALSE(sc->_bolMop) << "the mop goes away when let go";
    // Strokes of 31 px: each one takes a tenth. The next stroke is measured from where the
    // last step was taken, so carrying the mop back there first wipes nothing.
    mop(6, 31, 4);
    EXPECT_NEAR(stain->alpha(), 0.6, 1e-9) << "each longer stroke takes a tenth";
    mop(6, 40, 5);
    EXPECT_NEAR(stain->alpha(), 0.1, 1e-9);
    EXPECT_EQ(stain->currentFrame(), 1);
    EXPECT_EQ(score(), 0);
    mop(6, 40, 1);
    EXPECT_EQ(stain->currentFrame(), 2) << "the tenth step wipes it away";
    EXPECT_EQ(stain->alpha(), 1);
    EXPECT_TRUE(clip("sc_2/p_6/stars")->visible());
    EXPECT_EQ(score(), 30);
    EXPECT_EQ(sc->_nrPete, 1);
    h.until([&] { return !clip("sc_2/p_6/stars")->visible(); }, 5000);
    // A wiped stain is left alone.
    mop(6, 40, 20);
    EXPECT_EQ(score(), 30);
    EXPECT_EQ(sc->_nrPete, 1);
}

TEST_F(Niv1Scene2, TheRoomIsCleanOnlyAfterTheLastPieceAndStainAndEarns920) {
    toHub();
    startCleaning();
    auto sc = cleaning();
    sweepEverything(false);
    for (int s = 1; s <= 8; ++s) wipe(s);
    EXPECT_EQ(sc->_nrPete, 8);
    EXPECT_FALSE(clip("sc_2/stars")->visible()) << "one piece is still on the floor";
    EXPECT_EQ(clip("sc_2/decor")->currentFrame(), 1);
    sweepToRightBin(3, 6);
    EXPECT_EQ(score(), 920);
    EXPECT_TRUE(clip("sc_2/stars")->visible());
    EXPECT_EQ(clip("sc_2/decor")->currentFrame(), 2);
    for (int s = 1; s <= 8; ++s) EXPECT_FALSE(clip("sc_2/p_" + std::to_string(s))->visible());
    EXPECT_FALSE(clip("btn_next")->visible()) << "the button waits for the end of the magic";
    h.until([&] { return clip("btn_next")->visible(); }, 5000);
    EXPECT_EQ(store().getInt("l2"), 1) << "the cleaning writes no progress";
    ASSERT_TRUE(h.press(kM + "btn_next"));
    EXPECT_EQ(root()->currentFrame(), 7);
    EXPECT_FALSE(clip("btn_next")->visible());
    EXPECT_FALSE(h.find(kM + "sc_2"));
    EXPECT_TRUE(newest<Tamsel_sc2a>());
}

// The mask stage on its own: the root on its frame and the stage's controller added, as
// the end of the cleaning does, with the model drawn from a chosen seed.
class Niv1Mask : public Niv1Scene2, public testing::WithParamInterface<int> {
protected:
    static uint64_t seedFor(int model) {
        for (uint64_t s = 1; s < 1000; ++s) {
            rt::Random r(s);
            if (int(std::round(r.next() * 2)) == model) return s;
        }
        return 0;
    }
    void startMask(int model, int score) {
        toHub();
        store().setInt("punctaj", score);
        root()->gotoAndStop(7);
        h.runtime().random().seed(seedFor(model));
        stage_ = rt::make<Tamsel_sc2a>();
        root()->addChild(stage_);
        h.until([&] { return stage_->_iteratie == model && channelOf("j11"); }, 30000);
        h.until([&] { return !channelOf("j11"); }, 30000);
        h.ticks(1);
    }
    std::string part(int k) { return "sc_2b/masca/mcC_" + std::to_string(GetParam() + 1) + std::to_string(k); }
    std::string place(int k) { return "sc_2b/masca/dec_" + std::to_string(GetParam() + 1) + std::to_string(k); }
    void clickAt(const std::string& path) {
        rt::Point p = at(path);
        // The brush hangs under the pointer; its tip is where the pointer is.
        moveTo(p);
        ASSERT_TRUE(h.click(kM + path));
    }
    // Grabs a decoration off the belt, carries it to a point and lets go there.
    void carry(int deco, rt::Point to) {
        ASSERT_TRUE(h.press(kM + "sc_2b/drag_" + std::to_string(deco)));
        moveTo(to);
        up();
    }
    std::shared_ptr<Tamsel_sc2a> stage_;
};

TEST_P(Niv1Mask, PaintingThenDecoratingEndsTheSceneWithItsKeysAndTheTable) {
    const int model = GetParam();
    startMask(model, 100);
    const std::vector<std::vector<int>> pots = {{1, 3, 0}, {2, 1, 4, 0, 3, 1}, {2, 4, 1, 0}};
    const std::vector<std::vector<int>> decos = {{7, 2, 1, 8, 4}, {9, 0, 3, 7, 8}, {5, 6, 2}};
    EXPECT_EQ(clip("sc_2b/masca")->currentFrame(), model + 1);
    EXPECT_EQ(clip("sc_2b/carte/model")->currentFrame(), model + 1);
    EXPECT_EQ(clip("sc_2b/carte")->alpha(), 1);
    EXPECT_EQ(clip("sc_2b/mcVessa")->currentFrame(), 2);
    EXPECT_FALSE(clip("sc_2b/banda")->visible());

    // Without the brush nothing happens; with it but no paint, a part costs 20.
    ASSERT_TRUE(h.click(kM + part(0)));
    EXPECT_EQ(score(), 100);
    ASSERT_TRUE(h.click(kM + "sc_2b/mcSuport"));
    EXPECT_FALSE(h.runtime().pointerVisible());
    EXPECT_EQ(clip("sc_2b/mcSuport")->currentFrame(), 2);
    clickAt(part(0));
    EXPECT_EQ(score(), 80);
    EXPECT_EQ(clip(part(0))->currentFrame(), 1);
    // The wrong pot costs 20 too; the right one paints, and a painted part ignores clicks.
    int wrong = (pots[model][0] + 1) % 5;
    clickAt("sc_2b/cul_" + std::to_string(wrong + 1));
    EXPECT_EQ(clip("sc_2b/mcBrush")->currentFrame(), wrong + 2);
    clickAt(part(0));
    EXPECT_EQ(score(), 60);
    clickAt("sc_2b/cul_" + std::to_string(pots[model][0] + 1));
    clickAt(part(0));
    EXPECT_EQ(clip(part(0))->currentFrame(), 2);
    EXPECT_EQ(score(), 90);
    clickAt("sc_2b/cul_" + std::to_string(wrong + 1));
    clickAt(part(0));
    EXPECT_EQ(clip(part(0))->currentFrame(), 2);
    EXPECT_EQ(score(), 90);
    for (int k = 1; k < int(pots[model].size()); ++k) {
        clickAt("sc_2b/cul_" + std::to_string(pots[model][k] + 1));
        clickAt(part(k));
    }
    int painted = 90 + 30 * (int(pots[model].size()) - 1);
    EXPECT_EQ(score(), painted);
    EXPECT_TRUE(h.runtime().pointerVisible()) << "the brush is put down after the last part";
    EXPECT_EQ(clip("sc_2b/mcBrush")->x(), 470);
    EXPECT_TRUE(clip("sc_2b/masca/stars")->visible());

    // Decorating: the belt moves 6 px a frame.
    h.until([&] { return clip("sc_2b/banda")->visible(); }, 5000);
    EXPECT_FALSE(clip("sc_2b/cul_1")->visible());
    EXPECT_FALSE(clip("sc_2b/masca/stars")->visible());
    auto d0 = clip("sc_2b/drag_0");
    double x0 = d0->x();
    h.ticks(3);
    EXPECT_EQ(d0->x(), x0 + 18);

    // A decoration of another model costs 20 each time it is let go over the mask.
    int other = 0;
    while (std::find(decos[model].begin(), decos[model].end(), other) != decos[model].end()) ++other;
    const rt::Point mask = at("sc_2b/masca");
    auto belt = clip(other == 0 ? "sc_2b/drag_1" : "sc_2b/drag_0");
    h.until([&] { return at("sc_2b/drag_" + std::to_string(other)).x > 40; }, 10000);
    ASSERT_TRUE(h.press(kM + "sc_2b/drag_" + std::to_string(other)));
    double held = belt->x();
    moveTo({600, 460});
    up();
    h.ticks(5);
    EXPECT_EQ(belt->x(), held) << "the belt stands while a decoration is held, even let go off the mask";
    moveTo(mask);
    down();
    h.driver().up();
    EXPECT_EQ(score(), painted - 20);
    EXPECT_EQ(belt->x(), held);
    h.ticks(2);
    EXPECT_EQ(belt->x(), held + 12) << "and runs on from where it stood";

    // The model's own decorations fill their places; the same one again earns again.
    auto sc = stage_;
    for (int k = 0; k < int(decos[model].size()); ++k) {
        std::string d = "sc_2b/drag_" + std::to_string(decos[model][k]);
        h.until([&] { double x = at(d).x; return x > 40 && x < 400; }, 20000);
        carry(decos[model][k], mask);
        EXPECT_TRUE(clip(place(k))->visible());
        if (k == 0) {
            h.until([&] { double x = at(d).x; return x > 40 && x < 400; }, 20000);
            carry(decos[model][k], mask);
            EXPECT_EQ(sc->_nrDec, 1) << "the same decoration twice counts once";
        }
    }
    int total = painted - 20 + 30 * (int(decos[model].size()) + 1);
    EXPECT_EQ(score(), total);
    EXPECT_FALSE(clip("sc_2b/banda")->visible());
    EXPECT_TRUE(clip("sc_2b/masca/stars")->visible());
    EXPECT_FALSE(clip("sc_2b/drag_0")->visible());

    h.until([&] { return clip("tabelaScor")->visible(); }, 5000);
    EXPECT_EQ(store().getInt("l2"), 2);
    EXPECT_EQ(store().getInt("l3"), 1);
    h.until([&] { return root()->currentFrame() == 1; }, 30000);
    EXPECT_FALSE(h.find(kM + "sc_2b"));
    EXPECT_TRUE(newest<specialized::Niv1::Tamsel_main>());
    EXPECT_EQ(score(), total) << "the level's score runs on into the next scene";
}

INSTANTIATE_TEST_SUITE_P(Models, Niv1Mask, testing::Values(0, 1, 2));

TEST_F(Niv1Scene2, TheMiddleModelIsDrawnAboutTwiceAsOftenAsEachOther) {
    toHub();
    int drawn[3] = {0, 0, 0};
    const int plays = 400;
    for (int i = 0; i < plays; ++i) {
        // A fresh mask table each time: the root leaves its frame and comes back.
        root()->gotoAndStop(1);
        root()->gotoAndStop(7);
        auto stage = rt::make<Tamsel_sc2a>();
        root()->addChild(stage);
        ASSERT_GE(stage->_iteratie, 0);
        ASSERT_LE(stage->_iteratie, 2);
        ++drawn[stage->_iteratie];
        EXPECT_EQ(clip("sc_2b/masca")->currentFrame(), stage->_iteratie + 1);
        root()->removeChild(stage);
    }
    EXPECT_NEAR(drawn[1] / double(plays), 0.5, 0.08);
    EXPECT_NEAR(drawn[0] / double(plays), 0.25, 0.07);
    EXPECT_NEAR(drawn[2] / double(plays), 0.25, 0.07);
}

TEST_F(Niv1Scene2, AReplayFromTheHubStartsWithAFreshRoomAndAddsToTheScore) {
    toHub(2);
    store().setInt("l3", 1);
    store().setInt("punctaj", 200);
    startCleaning();
    for (int i = 1; i <= 18; ++i) EXPECT_TRUE(clip("sc_2/g_" + std::to_string(i))->visible());
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(clip("sc_2/p_" + std::to_string(s))->currentFrame(), 1);
    sweepToRightBin(1, 1);
    EXPECT_EQ(score(), 230);
    EXPECT_EQ(store().getInt("l2"), 2) << "a replay lowers no key";
}

}  // namespace
}  // namespace niv1test
