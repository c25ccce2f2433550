/*
 * Runs the score board as a chain of events in which a handler removes its own listener before the
 * next stage begins. The board's arrival fixes the digits, rollStep and nextDigit then work
 * through them, and the last one leads to the hold, the exit and the callback. str and _nrC carry
 * the position between the steps.
 */
#include "game/reusables/scorClass.h"

#include "game/reusables/VarClass.h"
#include "runtime/Lookup.h"
#include "runtime/Trace.h"

namespace reusables {

scorClass::scorClass(rt::ClipPtr mc, std::function<void()> fct) : _mc(std::move(mc)), _fct(std::move(fct)) {
    _mc->setAlpha(1);
    _mc->setVisible(true);
    _mc->play();
    _mc->on("gataAnim", this, &scorClass::boardArrived);
}

scorClass::~scorClass() = default;

std::string scorClass::digitsOf(int score) {
    // Five boxes: a longer score would index boxes left of c_1.
    if (score > 99999) return "99999";
    if (score < 0) return "0";
    return std::to_string(score);
}

void scorClass::boardArrived(rt::Event&) {
    _mc->off("gataAnim", this, &scorClass::boardArrived);
    _arrCaseteS.clear();
    for (int i = 1; i <= kBoxes; ++i) _arrCaseteS.push_back(rt::need(*_mc, "c_" + std::to_string(i)));
    str = digitsOf(VarClass::_level.intOr("punctaj", 0));
    for (auto& box : _arrCaseteS) box->gotoAndStop(1);
    _nrC = 0;
    rollStep();
}

void scorClass::rollStep() {
    int d = str[_nrC] - '0';
    int L = static_cast<int>(str.size());
    // Right-aligns the score: for 340, L is 3, so _nrC 0 to 2 picks indexes 2 to 4, the boxes c_3
    // to c_5.
    rt::ClipPtr box = _arrCaseteS[kBoxes - L + _nrC];
    if (d == 0) {
        nextDigit();
        return;
    }
    rollLabel_ = "n" + std::to_string(d);
    if (!box->symbol() || !box->symbol()->labels.count(rollLabel_)) {
        // Rolling would never end: show the digit's place as it is and go on.
        rt::tracef("scorClass: digit box ", rt::pathOf(*box), " has no label ", rollLabel_);
        nextDigit();
        return;
    }
    rolling_ = box;
    rolling_->play();
    on(rt::ev::ENTER_FRAME, this, &scorClass::watchRoll);
}

void scorClass::watchRoll(rt::Event&) {
    if (rolling_->currentFrameLabel() != rollLabel_) return;
    rolling_->stop();
    // Removed before nextDigit, which may add the same listener again for the next box.
    off(rt::ev::ENTER_FRAME, this, &scorClass::watchRoll);
    rolling_.reset();
    nextDigit();
}

void scorClass::nextDigit() {
    // digitsOf gives at least one character; a score of 0 passes straight to the hold.
    if (_nrC < static_cast<int>(str.size()) - 1) {
        ++_nrC;
        rollStep();
    } else {
        digitsDone();
    }
}

void scorClass::digitsDone() {
    hold_ = rt::make<rt::Timer>(kHoldMs, 1);
    hold_->on(rt::ev::TIMER, this, &scorClass::holdOver);
    hold_->start();
}

void scorClass::holdOver(rt::Event&) {
    hold_->off(rt::ev::TIMER, this, &scorClass::holdOver);
    hold_.reset();
    _mc->play();
    _mc->on("gataAnim2", this, &scorClass::boardLeft);
}

void scorClass::boardLeft(rt::Event&) {
    _mc->off("gataAnim2", this, &scorClass::boardLeft);
    _mc->setVisible(false);
    // Hidden and rewound before the callback, which therefore finds the board at rest.
    _mc->gotoAndStop(1);
    if (_fct) _fct();
}

}  // namespace reusables
