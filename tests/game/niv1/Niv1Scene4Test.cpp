// Level 1, scene 4 played headless through real input: the outfit board, the wardrobe's
// doors, the pieces dragged onto Vessa, and the level's end with the score history.
#include <string>
#include <vector>

#include "Niv1Fixture.h"
#include "game/specialized/Niv1/Tamsel_sc4.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"

namespace niv1test {
namespace {

using specialized::Niv1::Tamsel_sc4;

class Niv1Scene4 : public Niv1Fixture {
protected:
    // Scenes 1 to 3 done, scene 4 open with its lock broken.
    void toHubWithScene4Open(std::vector<int> history = std::vector<int>(10, 0)) {
        auto& s = store();
        s.setInt("l1", 2);
        s.setInt("l2", 2);
        s.setInt("l3", 2);
        s.setInt("l4", 1);
        for (const char* f : {"f1", "f2", "f3", "f4"}) s.setBool(f, false);
        s.setInts("arrPunctaj", history);
        if (loader) {
            loader->unload();
            h.ticks(1);
        }
        load();
        waitHubReady();
        root()->on("finGame", [this](rt::Event&) { ++finGames; });
    }
    std::shared_ptr<Tamsel_sc4> scene() {
        std::shared_ptr<Tamsel_sc4> found;
        for (auto& c : root()->children())
            if (auto s = std::dynamic_pointer_cast<Tamsel_sc4>(c)) found = s;
        return found;
    }
    static std::string piece(int place, int outfit) {
        return "sc_4/drag_" + std::to_string(place) + std::to_string(outfit);
    }
    int score() { return store().getInt("punctaj").value_or(-1); }

    // From the hub to the board's three buttons, then the choice.
    void toBoard() {
        ASSERT_TRUE(h.press(kM + "scena_4"));
        ASSERT_EQ(root()->currentFrame(), 12);
        h.until([&] { return root()->currentFrame() == 13; }, 20000);
        h.until([&] { return clip("sc_4/mc")->currentFrame() == 4; }, 40000);
        h.ticks(1);
    }
    void choose(int outfit) {
        ASSERT_TRUE(h.click(kM + "sc_4/mc/bt_" + std::to_string(outfit)));
        h.until([&] { return clip("sc_4/carte")->visible(); }, 3000);
    }

    // Opens the door in front of a piece (if it is closed).
    void openDoorOf(const std::string& p) {
        auto at = clip(p)->localToGlobal({0, 0});
        for (int d = 1; d <= 3; ++d) {
            auto door = clip("sc_4/usa_" + std::to_string(d));
            auto b = door->getBounds();
            if (door->currentFrame() == 1 && at.x > b.x && at.x < b.x + b.width && at.y > b.y &&
                at.y < b.y + b.height) {
                ASSERT_TRUE(h.click(kM + "sc_4/usa_" + std::to_string(d)));
                return;
            }
        }
    }
    // Opens its door, presses on the piece, carries it to a stage point, releases it there.
    void dragTo(const std::string& p, rt::Point to) {
        openDoorOf(p);
        ASSERT_TRUE(h.press(kM + p));
        h.driver().moveTo(to.x, to.y);
        h.ticks(1);
        // Let go where the pointer is, as a finger does: the piece is under it.
        h.driver().up();
        h.ticks(1);
    }
    void dragOntoPlace(const std::string& p, int place) {
        auto b = clip("sc_4/mcVessa/drop_" + std::to_string(place))->getBounds();
        dragTo(p, {b.x + b.width / 2, b.y + b.height / 2});
    }

    int finGames = 0;
};

// Every outfit from the board to the level's end: its four pieces, the sparkles and magic,
// the history shifted with the level's score, the table, btn_next and "finGame".
TEST_F(Niv1Scene4, EachOutfitChosenAndPutOnEndsTheLevel) {
    struct Case {
        int outfit;
        int before;  // the level's points when the scene starts
        std::vector<int> history, after;
    } cases[] = {
        {0, 130, std::vector<int>(10, 0), {0, 0, 0, 0, 0, 0, 0, 0, 0, 250}},
        {1, 0, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, {20, 30, 40, 50, 60, 70, 80, 90, 100, 120}},
        {2, 0, {0, 0, 0, 0, 0, 0, 0, 0, 60, 250}, {0, 0, 0, 0, 0, 0, 0, 60, 250, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outfit);
        reusables::VarClass::reset();
        h.runtime().service<rt::Store>()->clear();
        finGames = 0;
        toHubWithScene4Open(c.history);
        store().setInt("punctaj", c.before);
        toBoard();
        EXPECT_EQ(clip("sc_4/mcVessa")->currentFrame(), 2);
        EXPECT_FALSE(clip("sc_4/carte")->visible());
        choose(c.outfit);
        EXPECT_FALSE(clip("sc_4/mc")->visible());
        EXPECT_EQ(clip("sc_4/carte")->currentFrame(), c.outfit + 1);
        EXPECT_EQ(scene()->_ales, c.outfit);

        for (int place = 1; place <= 4; ++place) {
            SCOPED_TRACE(place);
            dragOntoPlace(piece(place, c.outfit), place);
            EXPECT_EQ(clip("sc_4/mcVessa/drop_" + std::to_string(place))->currentFrame(), c.outfit + 2);
            EXPECT_FALSE(clip(piece(place, c.outfit))->visible());
            EXPECT_EQ(score(), c.before + 30 * place);
            EXPECT_EQ(h.text(kM + "txtPT"), std::to_string(c.before + 30 * place));
            EXPECT_EQ(h.text(kM + "txtPunctaj"), "+30");
        }
        EXPECT_EQ(clip("sc_4/mcVessa/stars")->alpha(), 1);
        EXPECT_TRUE(soundStarted("magic"));
        for (int d = 1; d <= 3; ++d) {
            auto door = clip("sc_4/usa_" + std::to_string(d));
            EXPECT_EQ(door->currentFrame(), 1);
            EXPECT_FALSE(door->buttonMode());
        }
        EXPECT_FALSE(clip(piece(1, (c.outfit + 1) % 3))->buttonMode());

        // magic ends, then Vessa's last line, then the table.
        h.until([&] { return clip("sc_4/mcBula")->currentFrame() == 3 && soundStarted("j21"); }, 20000);
        h.until([&] { return clip("tabelaScor")->visible(); }, 30000);
        EXPECT_EQ(store().getInt("l4"), 2);
        EXPECT_EQ(store().getInts("arrPunctaj"), c.after);
        EXPECT_FALSE(clip("btn_next")->visible());
        h.until([&] { return clip("btn_next")->visible(); }, 30000);
        EXPECT_FALSE(clip("tabelaScor")->visible());
        EXPECT_EQ(finGames, 0);
        ASSERT_TRUE(h.press(kM + "btn_next"));
        EXPECT_EQ(finGames, 1);
        EXPECT_FALSE(clip("btn_next")->visible());
        EXPECT_EQ(clip("btn_next")->currentFrame(), 1);
        EXPECT_TRUE(clip("btn_next")->filters().empty());
        EXPECT_EQ(root()->currentFrame(), 13) << "the scene does not go back to the hub";
    }
}

// Only a piece's own place counts: a right piece elsewhere, or let go over nothing, goes
// back where it was picked up, at its depth, for nothing.
TEST_F(Niv1Scene4, ARightPieceOnAnotherPlaceGoesBackForNothing) {
    toHubWithScene4Open();
    toBoard();
    choose(1);
    auto sc = clip("sc_4");
    const std::string p = piece(1, 1);  // the fairy's wreath
    auto wreath = clip(p);
    const double x = wreath->x(), y = wreath->y();
    const int depth = sc->getChildIndex(wreath.get());
    for (int other : {2, 3, 4}) {
        SCOPED_TRACE(other);
        dragOntoPlace(p, other);
        EXPECT_TRUE(wreath->visible());
        EXPECT_EQ(wreath->x(), x);
        EXPECT_EQ(wreath->y(), y);
        EXPECT_EQ(sc->getChildIndex(wreath.get()), depth);
        EXPECT_EQ(clip("sc_4/mcVessa/drop_" + std::to_string(other))->currentFrame(), 1);
    }
    dragTo(p, {300, 420});  // the floor beside Vessa
    EXPECT_EQ(wreath->x(), x);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(scene()->_puse, 0);
    // It is still in play: on its own place it is worn.
    dragOntoPlace(p, 1);
    EXPECT_EQ(clip("sc_4/mcVessa/drop_1")->currentFrame(), 3);
    EXPECT_EQ(score(), 30);
}

// Another outfit's piece on its own place costs 20 and goes back; the score stops at 0.
TEST_F(Niv1Scene4, AnotherOutfitsPieceOnItsPlaceCostsTwentyDownToZero) {
    toHubWithScene4Open();
    toBoard();
    choose(0);
    dragOntoPlace(piece(1, 0), 1);  // the tiara: 30
    ASSERT_EQ(score(), 30);
    const std::string wrong = piece(2, 2);  // the sailor top
    auto top = clip(wrong);
    const double x = top->x(), y = top->y();
    const int depth = clip("sc_4")->getChildIndex(top.get());
    for (int expected : {10, 0, 0}) {
        SCOPED_TRACE(expected);
        dragOntoPlace(wrong, 2);
        EXPECT_EQ(score(), expected);
        EXPECT_EQ(h.text(kM + "txtPT"), std::to_string(expected));
        EXPECT_EQ(h.text(kM + "txtPunctaj"), "-20");
        EXPECT_GT(h.find(kM + "txtPunctaj")->alpha(), 0.9) << "the pop-up shows even at 0";
        EXPECT_TRUE(top->visible());
        EXPECT_EQ(top->x(), x);
        EXPECT_EQ(top->y(), y);
        EXPECT_EQ(clip("sc_4")->getChildIndex(top.get()), depth);
        EXPECT_EQ(clip("sc_4/mcVessa/drop_2")->currentFrame(), 1);
    }
    EXPECT_EQ(scene()->_puse, 1);
}

// The board's buttons glow under the pointer; at most one door is open at a time; nothing
// reacts before the board has opened.
TEST_F(Niv1Scene4, TheBoardGlowsAndTheDoorsOpenOneAtATime) {
    toHubWithScene4Open();
    ASSERT_TRUE(h.press(kM + "scena_4"));
    h.until([&] { return root()->currentFrame() == 13; }, 20000);
    EXPECT_FALSE(clip("sc_4/usa_1")->buttonMode()) << "the doors wait for the choice";
    h.until([&] { return clip("sc_4/mc")->currentFrame() == 4; }, 40000);
    h.ticks(1);
    auto bt1 = clip("sc_4/mc/bt_1");
    ASSERT_TRUE(h.move(kM + "sc_4/mc/bt_1"));
    ASSERT_EQ(bt1->filters().size(), 1u);
    EXPECT_EQ(bt1->filters()[0].color, reusables::VarClass::GLOWS.glowsOver.color);
    h.driver().moveTo(120, 420);
    h.ticks(1);
    EXPECT_TRUE(bt1->filters().empty());
    choose(2);
    EXPECT_FALSE(clip("sc_4/mc/bt_0")->buttonMode()) << "the board listens no more";

    auto door = [&](int d) { return clip("sc_4/usa_" + std::to_string(d))->currentFrame(); };
    // A closed door hides its pieces from the pointer; open, they can be taken.
    EXPECT_NE(h.driver().move(kM + "sc_4/drag_10").find("covered by"), std::string::npos);
    ASSERT_TRUE(h.click(kM + "sc_4/usa_1"));
    EXPECT_EQ(h.driver().move(kM + "sc_4/drag_10"), "");
    EXPECT_EQ(door(1), 2);
    EXPECT_TRUE(clip("sc_4/usa_1")->filters().empty()) << "a click clears the glow";
    ASSERT_TRUE(h.click(kM + "sc_4/usa_3"));
    EXPECT_EQ(door(1), 1);
    EXPECT_EQ(door(3), 2);
    ASSERT_TRUE(h.click(kM + "sc_4/usa_3"));
    EXPECT_EQ(door(3), 1);
    EXPECT_EQ(door(2), 1);
}

// Finishing the level writes l4 and the history only; the next load shows all four scenes
// finished and playable. The music is off all along: the lines and magic play silently and
// the scene runs the same.
TEST_F(Niv1Scene4, FinishingLeavesTheOtherKeysAndEveryScenePlayable) {
    toHubWithScene4Open();
    reusables::VarClass::_vol = 0;
    store().setBool("f2", true);  // a flag the scene must leave alone
    toBoard();
    choose(2);
    for (int place = 1; place <= 4; ++place) dragOntoPlace(piece(place, 2), place);
    auto magic = channelOf("magic");
    ASSERT_TRUE(magic);
    EXPECT_EQ(magic->volume(), 0);
    h.until([&] { return clip("btn_next")->visible(); }, 60000);
    ASSERT_TRUE(h.press(kM + "btn_next"));
    EXPECT_EQ(store().getInt("l1"), 2);
    EXPECT_EQ(store().getInt("l2"), 2);
    EXPECT_EQ(store().getInt("l3"), 2);
    EXPECT_EQ(store().getInt("l4"), 2);
    EXPECT_EQ(store().getBool("f2"), true);
    EXPECT_EQ(store().getBool("f4"), false);

    store().setBool("f2", false);
    loader->unload();
    h.ticks(1);
    load();
    waitHubReady();
    EXPECT_EQ(score(), 0) << "a new load starts the level's score again";
    for (int n = 1; n <= 4; ++n) {
        auto b = clip("scena_" + std::to_string(n));
        EXPECT_EQ(b->currentFrame(), 3) << n;
        EXPECT_TRUE(b->buttonMode()) << n;
    }
    ASSERT_TRUE(h.press(kM + "scena_4"));
    EXPECT_EQ(root()->currentFrame(), 12);
}

// The board waits on frame 1, opens to 4 ("gataAnim") and closes to 11 ("gataAnim2"); the
// scene waits for both, so a redrawn board that loses one leaves it stuck.
TEST_F(Niv1Scene4, TheBoardStopsAndSpeaksWhereTheSceneWaits) {
    load();
    auto def = root()->module();
    ASSERT_TRUE(def);
    // A script-free copy of the root, so no controller moves anything meanwhile.
    auto plain = def->instantiate(def->rootSymbol);
    h.stage().addChild(plain);
    plain->gotoAndStop(13);
    auto board = rt::need(plain, "sc_4/mc");
    h.ticks(2);
    EXPECT_EQ(board->currentFrame(), 1);
    EXPECT_FALSE(board->isPlaying());
    for (auto [event, stop] : {std::pair{"gataAnim", 4}, std::pair{"gataAnim2", 11}}) {
        SCOPED_TRACE(event);
        std::vector<int> heardAt;
        auto id = board->on(event, [&](rt::Event&) { heardAt.push_back(board->currentFrame()); });
        board->play();
        h.until([&] { return !board->isPlaying(); }, 3000);
        board->off(id);
        EXPECT_EQ(board->currentFrame(), stop);
        EXPECT_EQ(heardAt, std::vector<int>{stop});
    }
    for (const char* b : {"bt_0", "bt_1", "bt_2"}) EXPECT_TRUE(board->getChildByName(b)) << b;
    h.stage().removeChild(plain);
}

TEST(Niv1Scene4Names, APieceNameGivesItsPlaceAndOutfit) {
    struct Case {
        const char* name;
        bool ok;
        int place, outfit;
    } cases[] = {{"drag_10", true, 0, 0}, {"drag_42", true, 3, 2}, {"drag_31", true, 2, 1},
                 {"drag_50", false, 0, 0}, {"drag_13", false, 0, 0}, {"drag_1", false, 0, 0},
                 {"drop_10", false, 0, 0}, {"drag_101", false, 0, 0}};
    for (const Case& c : cases) {
        int place = -1, outfit = -1;
        EXPECT_EQ(Tamsel_sc4::pieceOf(c.name, place, outfit), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(place, c.place) << c.name;
            EXPECT_EQ(outfit, c.outfit) << c.name;
        }
    }
}

}  // namespace
}  // namespace niv1test
