/*
 * Decides a round by tilt and by the height of the falling icicles. The constructor finds the
 * clips before it starts the drops and the steering, because steer and checkFalls work on vessa_
 * and hitZone_. checkFalls sorts the icicles into hits and dodges, and state_ leaves Running on
 * either outcome, so later checks return at once.
 */
#include "game/reusables/minigames/watchGameAs.h"

#include <algorithm>

#include "runtime/Lookup.h"

namespace reusables::minigames {

// Values outside the range are held to it: -1 gets the pace of 0, and 7 that of 2.
watchGameAs::Pace watchGameAs::paceFor(int nivDif) {
    switch (std::clamp(nivDif, 0, 2)) {
        case 0: return {2000, 4};
        case 1: return {1000, 3};
        default: return {500, 2};
    }
}

watchGameAs::watchGameAs(std::vector<rt::ClipPtr>& objects, std::vector<rt::ClipPtr> markers, rt::ClipPtr root,
                         rt::Sound catchSound, rt::Sound hitSound, std::function<void()> success,
                         std::function<void(rt::Event&)> failure, std::function<void()> close)
    : FallingGame(objects, std::move(markers), 6, std::move(success), std::move(failure), std::move(close)),
      root_(std::move(root)),
      catchSound_(std::move(catchSound)),
      hitSound_(std::move(hitSound)) {
    board_ = rt::need(root_, "turturiMc");
    vessa_ = rt::need(*board_, "vessa");
    hitZone_ = rt::need(*vessa_, "hitMc");
    startDropping();
    startSteering();
}

watchGameAs::~watchGameAs() = default;

void watchGameAs::steer() {
    vessa_->setX(std::clamp(vessa_->x() - *accelX * kTiltSpeed, kMinX, kMaxX));
    vessa_->gotoAndStop(*accelX < 0 ? 1 : 2);
}

void watchGameAs::checkFalls() {
    if (state_ != State::Running) return;
    for (int i = 0; i < static_cast<int>(_arrOb.size()); ++i) {
        auto& ob = _arrOb[i];
        // Full alpha marks an icicle still in play; the 0.8 set below makes later checks skip it.
        if (ob->alpha() != 1.0) continue;
        if (ob->y() < kDangerLineY) {
            if (!ob->hitTestObject(*hitZone_)) continue;
            hit(i);
            return;
        }
        // Past the line: counted once, and it falls on, faded, to the end of its tween.
        ob->setAlpha(0.8);
        // _nrOb is still the old count here, so the first dodge fills marker 0.
        if (_nrOb < static_cast<int>(_arrVieti.size())) _arrVieti[_nrOb]->gotoAndStop(2);
        if (++_nrOb < kDodgesToWin) continue;
        state_ = State::Won;
        allBack();
        stopAll();
        succeed();
        return;
    }
}

void watchGameAs::hit(int index) {
    state_ = State::Lost;
    failAfter(hitSound_);
    // The hit pose follows the steering pose: frame 1 turns into 3, the other into 4.
    vessa_->gotoAndStop(vessa_->currentFrame() == 1 ? 3 : 4);
    allBack();
    stopAll();
    _arrOb[index]->setAlpha(0);
}

}  // namespace reusables::minigames
