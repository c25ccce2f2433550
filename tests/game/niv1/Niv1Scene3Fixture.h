#pragma once
// Level 1, scene 3 played headless through real input: the hub with scene 3 open, the
// dressing and the belt of the first stage, and the steps of the baking stage.
#include <string>
#include <vector>

#include "Niv1Fixture.h"
#include "game/specialized/Niv1/Tamsel_sc3.h"
#include "game/specialized/Niv1/Tamsel_sc3a.h"

namespace niv1test {

class Niv1Scene3Fixture : public Niv1Fixture {
protected:
    // Scenes 1 and 2 done, scene 3 open and its lock broken; scene 4's lock still to break.
    void toHubWithScene3Open() {
        auto& s = store();
        s.setInt("l1", 2);
        s.setInt("l2", 2);
        s.setInt("l3", 1);
        s.setInt("l4", 0);
        for (const char* f : {"f1", "f2", "f3"}) s.setBool(f, false);
        s.setBool("f4", true);
        load();
        waitHubReady();
    }
    template <class T>
    std::shared_ptr<T> newest() {
        std::shared_ptr<T> found;
        for (auto& c : root()->children())
            if (auto s = std::dynamic_pointer_cast<T>(c)) found = s;
        return found;
    }
    rt::Point stageAt(const rt::ClipPtr& c) { return c->localToGlobal({0, 0}); }

    // Press on a piece, carry it to a stage point, release it there.
    void dragTo(const std::string& piece, rt::Point to) {
        ASSERT_TRUE(h.press(kM + piece));
        h.driver().moveTo(to.x, to.y);
        h.ticks(1);
        ASSERT_TRUE(h.release(kM + piece));
        h.ticks(1);
    }
    void dragOnto(const std::string& piece, const std::string& target, double dy = 0) {
        auto at = stageAt(clip(target));
        dragTo(piece, {at.x, at.y + dy});
    }

    // ---- first stage ----
    void startScene3() {
        ASSERT_TRUE(h.press(kM + "scena_3"));
        ASSERT_EQ(root()->currentFrame(), 8);
        h.until([&] { return root()->currentFrame() == 9; }, 20000);
        h.until([&] { return clip("sc_3/sort")->buttonMode(); }, 5000);
    }
    void dress() {
        dragOnto("sc_3/sort", "sc_3/mcVessa/drop_1");
        h.until([&] { return clip("sc_3/coif")->buttonMode(); }, 5000);
        dragOnto("sc_3/coif", "sc_3/mcVessa/drop_2", 10);
    }
    void waitBelt() {
        h.until([&] { return clip("sc_3/drag_0")->buttonMode(); }, 40000);
    }
    // The door in front of a piece.
    std::string doorOf(int piece) {
        auto p = stageAt(clip("sc_3/drag_" + std::to_string(piece)));
        for (int i = 0; i < 10; ++i) {
            auto d = clip("sc_3/usa_" + std::to_string(i));
            auto b = d->getBounds();
            if (d->currentFrame() == 1 && p.x > b.x && p.x < b.x + b.width && p.y > b.y && p.y < b.y + b.height)
                return "sc_3/usa_" + std::to_string(i);
        }
        return "";
    }
    // Runs the belt until a slot is well on the screen.
    void waitSlotOnScreen(const std::string& slot) {
        h.until([&] {
            double x = stageAt(clip(slot)).x;
            return x > 80 && x < 330;
        }, 6000);
    }
    // Opens the piece's door, waits for its slot and drops the piece on it.
    void placePiece(int i) {
        std::string d = doorOf(i);
        if (!d.empty()) {
            ASSERT_TRUE(h.click(kM + d));
        }
        std::string slot = "sc_3/drop_" + std::to_string(i);
        waitSlotOnScreen(slot);
        dragOnto("sc_3/drag_" + std::to_string(i), slot, -20);
    }
    void fillBelt() {
        for (int i = 0; i < 10; ++i) placePiece(i);
    }
    void waitNext() {
        h.until([&] { return clip("btn_next")->visible() && clip("btn_next")->buttonMode(); }, 5000);
    }
    // From the hub to the start of the baking stage.
    void toBaking() {
        startScene3();
        dress();
        waitBelt();
        fillBelt();
        waitNext();
        ASSERT_TRUE(h.press(kM + "btn_next"));
        h.ticks(1);
    }

    int playsOf(const std::string& name) {
        int n = 0;
        for (auto& p : rt::SoundSystem::of(h.runtime()).recentPlays())
            if (p.name == name) ++n;
        return n;
    }
    int punctaj() { return store().getInt("punctaj").value_or(-1); }

    // ---- baking ----
    std::shared_ptr<specialized::Niv1::Tamsel_sc3a> baking() { return newest<specialized::Niv1::Tamsel_sc3a>(); }
    std::string ing(int k) {
        static const char* names[] = {"drag_10", "drag_11", "drag_12", "drag_21", "drag_31",
                                      "drag_41", "drag_51", "drag_61", "drag_71", "drag_81"};
        return std::string("sc_3a/") + names[k];
    }
    // Waits for the recipe to have been shown and the ingredients to be ready.
    void waitIngredients() {
        h.until([&] { return clip(ing(0))->buttonMode(); }, 40000);
    }
    void addIngredient(int k) {
        dragOnto(ing(k), "sc_3a/drop_1", -10);
    }
    // Adds every ingredient in the recipe's order and waits for the mixing to end.
    void mixAll() {
        for (int k = 0; k < 10; ++k) {
            h.until([&] { return clip(ing(k))->buttonMode(); }, 5000);
            addIngredient(k);
        }
        h.until([&] { return baking()->_part == 2; }, 10000);
    }
    void waitBowl() {
        h.until([&] { return clip("sc_3a/drop_1")->buttonMode(); }, 10000);
    }
    void pourAll() {
        for (int t = 2; t <= 4; ++t) {
            waitBowl();
            dragOnto("sc_3a/drop_1", "sc_3a/drop_" + std::to_string(t), -20);
        }
        h.until([&] { return baking()->_part == 3; }, 10000);
    }
    void openOvenAndLoad() {
        h.until([&] { return clip("sc_3a/usa")->buttonMode(); }, 15000);
        ASSERT_TRUE(h.click(kM + "sc_3a/usa"));
        for (int t = 2; t <= 4; ++t) {
            h.until([&] { return clip("sc_3a/drop_" + std::to_string(t))->buttonMode(); }, 10000);
            dragOnto("sc_3a/drop_" + std::to_string(t), "sc_3a/drop_5");
        }
        h.until([&] { return clip("sc_3a/bt_on")->buttonMode(); }, 2000);
    }
    // Switches the oven on and runs its clock to the given minute and second.
    void ovenTo(int minute, int second) {
        ASSERT_TRUE(h.press(kM + "sc_3a/bt_on"));
        auto b = baking();
        h.until([&] { return b->_minC == minute && b->_secC == second; }, 20000);
    }
    // From the hub to the oven clock running (every step before it done right).
    void toOvenOn() {
        toBaking();
        waitIngredients();
        mixAll();
        pourAll();
        openOvenAndLoad();
        ASSERT_TRUE(h.press(kM + "sc_3a/bt_on"));
        h.ticks(1);
    }
    // Runs the oven clock to a minute and second, then presses the off button.
    void ovenOffAt(int minute, int second) {
        auto b = baking();
        h.until([&] { return b->_minC == minute && b->_secC == second; }, 20000);
        h.press(kM + "sc_3a/bt_off");
        h.ticks(1);
    }
    // From the hub to the three layers waiting on the table.
    void toStacking() {
        toOvenOn();
        ovenOffAt(3, 30);
        layersToTable();
        h.until([&] { return baking()->_part == 7; }, 2000);
    }
    // From the hub to the decoration belt running with the colours.
    void toDecoration() {
        toStacking();
        for (int i = 1; i <= 3; ++i) stack(i);
        h.until([&] { return baking()->belt && baking()->belt->_listenersAdded; }, 20000);
    }
    void layersToTable() {
        for (int i = 1; i <= 3; ++i) dragOnto("sc_3a/drag_f" + std::to_string(i), "sc_3a/masa", -20);
    }
    void stack(int i) { dragOnto("sc_3a/drag_b" + std::to_string(i), "sc_3a/platou", -20); }
    // Runs the decoration belt until an item is well on the screen.
    void waitItemOnScreen(const std::string& item) {
        h.until([&] {
            auto c = clip(item);
            double x = stageAt(c).x;
            return c->visible() && x > 60 && x < 380;
        }, 8000);
    }
    void chooseItem(const std::string& item) {
        waitItemOnScreen(item);
        ASSERT_TRUE(h.click(kM + item));
    }
};

}  // namespace niv1test
