/*
 * Runs a scene as a chain of steps: an opening line, a drag, spoken bubbles, two runaway kittens
 * to hover and click, and the score. _iteratie picks the row of kLines that textOn speaks, and the
 * row names the method that follows. During the chase _arrNrClick counts the hovers against
 * _arrNrPrinde, and the second catch leads back to the bubbles for the last line. mergeMaiDeparte
 * must come before the later steps, because it finds the clips they use.
 */
#include "game/specialized/Niv1/Tamsel_sc1.h"

#include <cmath>
#include <string>

#include "game/reusables/NextButton.h"
#include "game/reusables/VarClass.h"
#include "game/reusables/PointsPopup.h"
#include "game/specialized/Niv1/Tamsel_main.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Random.h"
#include "runtime/Runtime.h"

namespace specialized::Niv1 {

using reusables::VarClass;

// The bubble's lines by step: its frame, the line and the mouth that says it, and what the
// scene does when the bubble has gone again.
const reusables::LineStep<Tamsel_sc1> Tamsel_sc1::kLines[4] = {
    // _iteratie  bubble  line     mouth (in sc_1)      what comes next                    no line: wait
    /* 0 */      {1,      nullptr, nullptr,             &Tamsel_sc1::enableDrag,           3000},
    /* 1 */      {2,      "j2",    "mcVessa/cap/gura",  &Tamsel_sc1::nextFrameSc},
    /* 2 */      {3,      "j3",    "mcVessa/cap/gura",  &Tamsel_sc1::pornesteAnimatie},
    /* 3 */      {4,      "j5",    "mcVessa/gura",      &Tamsel_sc1::arataScor},
};

Tamsel_sc1::Tamsel_sc1() = default;

void Tamsel_sc1::addStage() {
    rt::need(_root, "btn_next")->setVisible(false);
    rt::need(_root, "tabelaScor")->setVisible(false);
}

void Tamsel_sc1::updateStage() {
    auto gura = rt::need(_root, "c1/mc1/gura");
    gura->stop();
    _soundV = rt::make<reusables::playOtherSound>("j1", gura, rt::callback(this, &Tamsel_sc1::mergeMaiDeparte));
}

void Tamsel_sc1::mergeMaiDeparte() {
    _root->gotoAndStop(3);
    sc_ = rt::need(_root, "sc_1");
    mcVessa_ = rt::need(*sc_, "mcVessa");
    mcBula_ = rt::need(*sc_, "mcBula");
    // Index 0 is the kitten to drag, 1 and 2 are the runaways. _arrFinal and _arrNrPrinde hold the
    // runaways only and are therefore read at i - 1.
    _arrDrag = {rt::need(*sc_, "cat_1"), rt::need(*sc_, "cat_2"), rt::need(*sc_, "cat_3")};
    _arrFinal = {{rt::need(*sc_, "c1_1"), rt::need(*sc_, "c1_2")},
                 {rt::need(*sc_, "c2_1"), rt::need(*sc_, "c2_2")}};
    _arrNrPrinde.clear();
    // A random 0.3 rounds to 0 and gives frame 1 with 3 hovers; 0.7 rounds to 1 and gives frame 2
    // with 2.
    for (int i = 1; i <= 2; ++i) {
        // Each way of running is equally likely: frame 1 needs 3 hovers, frame 2 needs 2.
        int frame = static_cast<int>(std::round(rt::random())) + 1;
        _arrDrag[i]->gotoAndStop(frame);
        _arrNrPrinde.push_back(frame == 1 ? 3 : 2);
    }
    rt::need(*mcVessa_, "gura")->stop();
    _iteratie = 0;
    textOn();
}

// Speaks the row _iteratie selects, so callers set it first.
void Tamsel_sc1::textOn() { sayStep(kLines[_iteratie], mcBula_, sc_); }

// Step 1's task: the second hint, then the bubble of step 2.
void Tamsel_sc1::nextFrameSc() {
    rt::need(*sc_, "mcMana")->gotoAndStop(2);
    // The bubble's frame runs one ahead of _iteratie: row 2 goes with frame 3.
    mcBula_->gotoAndStop(3);
    _iteratie = 2;
    textOn();
}

void Tamsel_sc1::enableDrag() {
    _click = rt::make<reusables::dragClass>(_arrDrag[0], mcVessa_, sc_, rt::callback(this, &Tamsel_sc1::catHandedOver),
                                            rt::need(*sc_, "mcManaD"), rt::need(*sc_, "mcMana"), false, true,
                                            "glow", 1, 1);
}

void Tamsel_sc1::catHandedOver() {
    _click->removeAll();
    mcVessa_->gotoAndStop(2);
    // Row 1 of kLines speaks through this mouth, so it is put on its first frame before textOn.
    rt::need(*mcVessa_, "cap/gura")->gotoAndStop(1);
    mcBula_->gotoAndStop(2);
    _iteratie = 1;
    textOn();
}

void Tamsel_sc1::pornesteAnimatie() {
    rt::need(*sc_, "cusca")->gotoAndStop(2);
    // Fetched before mcVessa_ changes frame; the local pointer still reaches the clip for the
    // listener below.
    auto p1 = rt::need(*mcVessa_, "p_1");
    p1->play();
    mcVessa_->gotoAndStop(3);
    rt::need(*mcVessa_, "gura")->stop();
    p1->on("pisica1", this, &Tamsel_sc1::catWalkedOff);
}

void Tamsel_sc1::catWalkedOff(rt::Event& e) {
    if (auto* p1 = e.currentTarget) p1->off("pisica1", this, &Tamsel_sc1::catWalkedOff);
    sc_->gotoAndStop(2);
    auto gura = rt::need(*sc_, "gura");
    gura->stop();
    // Nothing waits for this line: its callback is empty, and the kittens react to the pointer at
    // once.
    _soundV = rt::make<reusables::playOtherSound>("j4", gura, [] {});
    for (int i = 1; i <= 2; ++i) {
        _arrDrag[i]->setButtonMode(true);
        _arrDrag[i]->on(rt::ev::MOUSE_OVER, this, &Tamsel_sc1::catOver);
    }
    rt::need(*sc_, "bula1")->setVisible(false);
}

// Gives 1 or 2 for a runaway and 0 for anything else, the dragged kitten included, so callers can
// take 0 as not found.
int Tamsel_sc1::runawayIndex(const rt::EventTarget* t) const {
    for (int i = 1; i <= 2 && i < int(_arrDrag.size()); ++i)
        if (_arrDrag[i].get() == t) return i;
    return 0;
}

void Tamsel_sc1::catOver(rt::Event& e) {
    int i = runawayIndex(e.currentTarget);
    if (!i) return;
    auto& cat = _arrDrag[i];
    // No hover counts while a move plays, or one move could be counted several times. moveEnded
    // listens again if more hovers are needed.
    cat->off(rt::ev::MOUSE_OVER, this, &Tamsel_sc1::catOver);
    ++_arrNrClick[i];
    // The move clip is the kitten's first child; it says "gataMiscare" when a move ends.
    if (auto move = std::dynamic_pointer_cast<rt::Clip>(cat->childAt(0))) move->play();
    cat->on("gataMiscare", this, &Tamsel_sc1::moveEnded);
    if (_arrNrClick[i] >= _arrNrPrinde[i - 1]) cat->setButtonMode(false);
}

void Tamsel_sc1::moveEnded(rt::Event& e) {
    int i = runawayIndex(e.currentTarget);
    if (!i) return;
    auto& cat = _arrDrag[i];
    cat->off("gataMiscare", this, &Tamsel_sc1::moveEnded);
    // With 3 hovers needed, counts 1 and 2 listen again and count 3 goes on to the final place.
    if (_arrNrClick[i] < _arrNrPrinde[i - 1]) {
        cat->on(rt::ev::MOUSE_OVER, this, &Tamsel_sc1::catOver);
        return;
    }
    cat->setVisible(false);
    // The way of running decides the place: the second runaway with 2 hovers gets _arrFinal[1][1],
    // which is c2_2.
    _mcCat = _arrFinal[i - 1][_arrNrPrinde[i - 1] == 3 ? 0 : 1];
    _mcCat->setAlpha(1);
    _mcCat->setButtonMode(true);
    _mcCat->on(rt::ev::CLICK, this, &Tamsel_sc1::catchCat);
}

void Tamsel_sc1::catchCat(rt::Event& e) {
    rt::ClipPtr place;
    // Both kittens can be waiting at once while _mcCat holds only the latest, so the clicked place
    // is searched by the event's target.
    for (auto& pair : _arrFinal)
        for (auto& p : pair)
            if (p.get() == e.currentTarget) place = p;
    if (!place) return;
    auto cusca = rt::need(*sc_, "cusca");
    cage_ = cusca;
    // rfind from position 0 tests the start of the name: c1_2 fills c_1, c2_1 fills c_2.
    rt::need(*cusca, place->name().rfind("c1", 0) == 0 ? "c_1" : "c_2")->gotoAndStop(2);
    // The listener goes before the catch is counted, so one place counts once.
    place->off(rt::ev::CLICK, this, &Tamsel_sc1::catchCat);
    place->setButtonMode(false);
    place->setVisible(false);

    reusables::PointsPopup::show(rt::need<rt::TextField>(_root, "txtPunctaj"), rt::need<rt::TextField>(_root, "txtPT"),
                                 kCatchPoints, {e.stageX, e.stageY});

    countCatch();
    cageTimer_ = after(1000, &Tamsel_sc1::showCage);
}

void Tamsel_sc1::showCage() { cage_->setVisible(true); }

void Tamsel_sc1::countCatch() {
    // The first catch returns here and the second runs the ending; testing for exactly 2 keeps it
    // from running again.
    if (++_prinse != 2) return;
    auto cusca = rt::need(*sc_, "cusca");
    cusca->gotoAndStop(1);
    cusca->setVisible(true);
    // The cage has just changed frame, so both of its places are looked up and set again.
    rt::need(*cusca, "c_1")->gotoAndStop(2);
    rt::need(*cusca, "c_2")->gotoAndStop(2);
    sc_->gotoAndStop(3);
    rt::need(*sc_, "cusca1")->setVisible(false);
    rt::need(*mcVessa_, "gura")->stop();
    mcBula_->gotoAndStop(4);
    _iteratie = 3;
    textOn();
}

// Reached from the last row of kLines; finalGame is handed on as the step after the score.
void Tamsel_sc1::arataScor() { finishScene(Tamsel_main::level(), 1, sc_, &Tamsel_sc1::finalGame); }

// The table has gone: the next button is put back as the hub expects it.
void Tamsel_sc1::finalGame() {
    reusables::NextButton::reset(_root);
}

RT_REGISTER_CLASS(Tamsel_sc1, "specialized::Niv1::Tamsel_sc1");

}  // namespace specialized::Niv1
