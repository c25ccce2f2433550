/*
 * Runs the stage as a chain of callbacks around one counter, _iteratie: startGame acts on the
 * current step and adds one, and the end of a drag, a spoken line or a bubble leads to the next
 * call. Steps 0 and 1 are the two dressing drags, 2 and 3 lead through the two speeches, and 4
 * starts the belt. From there _nrDrop counts the tools and stopSoundM ends play at ten. The steps
 * rely on nextCadru having run first, since it sets sc_, mcVessa_ and mcBula_.
 */
#include "game/specialized/Niv1/Tamsel_sc3.h"

#include <string>

#include "game/reusables/EffectSound.h"
#include "game/reusables/NextButton.h"
#include "game/reusables/PointsPopup.h"
#include "game/reusables/SpeechBubble.h"
#include "game/reusables/VarClass.h"
#include "game/specialized/Niv1/Tamsel_sc3a.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Runtime.h"

namespace specialized::Niv1 {

using reusables::VarClass;

Tamsel_sc3::Tamsel_sc3() = default;

void Tamsel_sc3::addStage() {
    rt::need(_root, "btn_next")->setVisible(false);
    rt::need(_root, "tabelaScor")->setVisible(false);
    rt::need(_root, "c5/gura")->gotoAndStop(1);
}

// Nothing in the kitchen is touched until this opening line ends and calls nextCadru.
void Tamsel_sc3::updateStage() {
    line_ = rt::make<reusables::playOtherSound>("j12", rt::need(_root, "c5/gura"),
                                                rt::callback(this, &Tamsel_sc3::nextCadru));
}

// The jump to frame 9 comes before the lookups because sc_3 is sought there, and goFirst needs the
// clips set here.
void Tamsel_sc3::nextCadru() {
    _cadru = 1;
    _root->gotoAndStop(9);
    sc_ = rt::need(_root, "sc_3");
    mcVessa_ = rt::need(*sc_, "mcVessa");
    mcBula_ = rt::need(*sc_, "mcBula");
    rt::need(*mcVessa_, "gura")->gotoAndStop(1);
    goFirst();
}

void Tamsel_sc3::goFirst() {
    _arrDrag.clear();
    _arrDrop.clear();
    _arrUsi.clear();
    // The index ties tools to slots: startBelt pairs drag_3 with drop_3 by position. The doors
    // merely share the numbering.
    for (int i = 0; i < 10; ++i) {
        std::string n = std::to_string(i);
        _arrDrag.push_back(rt::need(*sc_, "drag_" + n));
        _arrDrop.push_back(rt::need(*sc_, "drop_" + n));
        _arrUsi.push_back(rt::need(*sc_, "usa_" + n));
    }
    _arrElem = {rt::need(*sc_, "sort"), rt::need(*sc_, "coif")};
    // These targets are looked up inside mcVessa, so they are not the scene's drop_1 and drop_2
    // gathered above.
    _arrElemDrop = {rt::need(*mcVessa_, "drop_1"), rt::need(*mcVessa_, "drop_2")};
    // Hidden until the belt starts, at full alpha so that showing them shows them whole.
    std::vector<rt::ClipPtr> waiting = _arrDrop;
    // The list is a copy, so these two additions leave _arrDrop with its ten slots.
    waiting.push_back(rt::need(*sc_, "banda"));
    waiting.push_back(rt::need(*sc_, "carte"));
    for (auto& c : waiting) {
        c->setVisible(false);
        c->setAlpha(1);
    }
    textOn();
}

void Tamsel_sc3::textOn() { reusables::SpeechBubble::show(mcBula_, rt::callback(this, &Tamsel_sc3::bubbleUp)); }

void Tamsel_sc3::textOff() { reusables::SpeechBubble::hide(mcBula_, rt::callback(this, &Tamsel_sc3::startGame)); }

// The first bubble has no spoken line: at count 0 the first drag starts at once and the bubble
// stays up.
void Tamsel_sc3::bubbleUp() {
    if (_iteratie == 0)
        startGame();
    else
        pauseGame();
}

// Speaks at counts 2 and 4 and goes on to textOff, whose end calls startGame again. Another count
// would start no line and leave the chain waiting.
void Tamsel_sc3::pauseGame() {
    auto then = rt::callback(this, &Tamsel_sc3::textOff);
    if (_iteratie == 2)
        line_ = rt::make<reusables::playOtherSound>("j13", rt::need(*mcVessa_, "gura"), then);
    else if (_iteratie == 4)
        line_ = rt::make<reusables::playOtherSound>("k3", rt::need(*mcVessa_, "gura1"), then);
}

// Each step of the opening, then one step on.
void Tamsel_sc3::startGame() {
    int step = static_cast<int>(_iteratie);
    switch (step) {
        case 0:
            dragElement(0);
            break;
        case 1:
            // Reached when the first garment has landed, so these points pay for the drag of step
            // 0; step 2 pays for the second garment.
            plusPunctaj();
            mcBula_->gotoAndStop(2);
            dragElement(1);
            break;
        case 2:
            plusPunctaj();
            mcVessa_->gotoAndStop(2);
            rt::need(*mcVessa_, "gura")->gotoAndStop(1);
            rt::need(*mcVessa_, "gura1")->gotoAndStop(1);
            mcBula_->gotoAndStop(3);
            // Called before the increment below, so pauseGame still sees 2 and picks j13.
            pauseGame();
            break;
        case 3:
            mcBula_->gotoAndStop(4);
            // The increment that follows makes the count 4, which is how pauseGame comes to pick
            // k3 once the bubble is up.
            textOn();
            break;
        case 4:
            startBelt();
            break;
        default:
            // After step 4 the count stays at 5, so a further call cannot start the belt again.
            return;
    }
    _iteratie += 1;
}

// The finished drag itself moves the opening on, through startGame: garment 0 leads to step 1,
// garment 1 to step 2.
void Tamsel_sc3::dragElement(int i) {
    _click = rt::make<reusables::dragClass>(_arrElem[i], _arrElemDrop[i], sc_, rt::callback(this, &Tamsel_sc3::startGame),
                                            rt::need(*sc_, "mcManaD"), rt::need(*sc_, "mcMana"), false, true, "glow",
                                            reusables::dragClass::kNone, 1);
}

void Tamsel_sc3::startBelt() {
    // Heard over the belt: nothing waits for its end.
    line_ = rt::make<reusables::playOtherSound>("j14", rt::need(*mcVessa_, "gura"), [] {});
    mcVessa_->setVisible(false);
    rt::need(*sc_, "carte")->setVisible(true);
    auto banda = rt::need(*sc_, "banda");
    banda->setVisible(true);
    for (auto& slot : _arrDrop) slot->setVisible(true);
    drags_.clear();
    for (int i = 0; i < 10; ++i) {
        auto& door = _arrUsi[i];
        door->setButtonMode(true);
        door->on(rt::ev::CLICK, this, &Tamsel_sc3::clickUsi);
        door->on(rt::ev::MOUSE_OVER, this, &Tamsel_sc3::overUsi);
        door->on(rt::ev::MOUSE_OUT, this, &Tamsel_sc3::outUsi);
        _click = rt::make<reusables::dragClass>(_arrDrag[i], _arrDrop[i], sc_, rt::callback(this, &Tamsel_sc3::gataDrop),
                                                rt::need(*sc_, "mcManaD"), rt::need(*sc_, "mcMana"), false, true,
                                                "glow", reusables::dragClass::kNone, 1);
        // Holds the ten drags together, as _click is overwritten on each pass and ends with the
        // last one.
        drags_.push_back(_click);
    }
    belt = rt::make<reusables::ConveyorBelt>(banda, kBeltStep, kBeltRightEdge, kBeltGap);
    // The belt carries the slots, not the tools, so the target moves while the player aims at it.
    belt->setItems(_arrDrop, _arrDrop[0]);
    belt->start();
}

// Counts the tool on landing but leaves the ending to stopSoundM, so the tenth tool gets its sound
// before the doors lock.
void Tamsel_sc3::gataDrop() {
    _nrDrop += 1;
    plusPunctaj();
    // A one-shot effect with a completion: the voice player serves any one-shot sound.
    rt::make<reusables::playOtherSound>("magic", nullptr, rt::callback(this, &Tamsel_sc3::stopSoundM));
}

void Tamsel_sc3::stopSoundM() {
    // Takes on each slot standing at frame 2, so after two quick drops the first sound to end
    // settles both.
    for (auto& slot : _arrDrop)
        if (slot->currentFrame() == 2) slot->gotoAndStop(3);
    if (_nrDrop < 10 || bt) return;  // one next button, whichever completion comes first
    belt->stop();
    removeDoors();
    for (auto& door : _arrUsi) door->gotoAndStop(1);
    finalGame();
}

// Frame 1 is closed and 2 open. With usa_3 open, a click on usa_5 sends usa_3 back to 1, sets
// usa_5 to 2 and lifts it to the top; a second click on usa_5 closes it.
void Tamsel_sc3::clickUsi(rt::Event& e) {
    rt::ClipPtr door;
    for (auto& d : _arrUsi)
        if (d.get() == e.currentTarget) door = d;
    if (!door) return;
    door->setFilters({});
    if (door->currentFrame() != 1) {
        door->gotoAndStop(1);
        return;
    }
    for (auto& d : _arrUsi) d->gotoAndStop(1);
    door->gotoAndStop(2);
    // These two open over their neighbours.
    if (door->name() == "usa_5" || door->name() == "usa_6") sc_->setChildIndex(door.get(), sc_->numChildren() - 1);
}

void Tamsel_sc3::overUsi(rt::Event& e) {
    if (auto* door = dynamic_cast<rt::DisplayObject*>(e.currentTarget)) door->setFilters({VarClass::GLOWS.glowsOver});
}

void Tamsel_sc3::outUsi(rt::Event& e) {
    if (auto* door = dynamic_cast<rt::DisplayObject*>(e.currentTarget)) door->setFilters({});
}

// Undoes what startBelt bound. The glow is cleared too, since a door under the pointer would
// otherwise keep it once its MOUSE_OUT handler is gone.
void Tamsel_sc3::removeDoors() {
    for (auto& door : _arrUsi) {
        door->off(rt::ev::CLICK, this, &Tamsel_sc3::clickUsi);
        door->off(rt::ev::MOUSE_OVER, this, &Tamsel_sc3::overUsi);
        door->off(rt::ev::MOUSE_OUT, this, &Tamsel_sc3::outUsi);
        door->setButtonMode(false);
        door->setFilters({});
    }
}

// Two garments and ten tools make 12 awards of 30, 360 points over the stage.
void Tamsel_sc3::plusPunctaj() {
    reusables::PointsPopup::show(rt::need<rt::TextField>(_root, "txtPunctaj"), rt::need<rt::TextField>(_root, "txtPT"),
                                 kPoints, reusables::PointsPopup::pointer());
}

void Tamsel_sc3::finalGame() {
    bt = reusables::NextButton::show(_root, this, &Tamsel_sc3::pornesteAnimatie);
}

void Tamsel_sc3::pornesteAnimatie(rt::Event&) {
    if (bt) bt->removeAll();
    reusables::NextButton::reset(_root);
    goFinGame();
}

// The parent test avoids removing a clip the root no longer holds. Frame 10 must be reached before
// the sc_3a mouths can be found, and they are stilled before the next stage is added.
void Tamsel_sc3::goFinGame() {
    rt::need(_root, "btn_next")->setVisible(false);
    if (sc_ && sc_->parent() == _root.get()) _root->removeChild(sc_);
    _root->gotoAndStop(10);
    rt::need(_root, "sc_3a/mcVessa/gura")->gotoAndStop(1);
    rt::need(_root, "sc_3a/mcVessa/mc/gura1")->gotoAndStop(1);
    mergeMaiDeparte();
}

void Tamsel_sc3::mergeMaiDeparte() { _root->addChild(rt::make<Tamsel_sc3a>()); }

RT_REGISTER_CLASS(Tamsel_sc3, "specialized::Niv1::Tamsel_sc3");

}  // namespace specialized::Niv1
