#include "game/reusables/minigames/watchGameAs.h"

#include <algorithm>

#include "game/reusables/Delay.h"
#include "game/reusables/Shuffle.h"
#include "game/reusables/TiltReading.h"
#include "game/reusables/VarClass.h"
#include "runtime/Lookup.h"
#include "runtime/Runtime.h"

namespace reusables::minigames {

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
    : _arrVieti(std::move(markers)),
      root_(std::move(root)),
      catchSound_(std::move(catchSound)),
      hitSound_(std::move(hitSound)),
      success_(std::move(success)),
      failure_(std::move(failure)),
      close_(std::move(close)) {
    board_ = rt::need(root_, "turturiMc");
    vessa_ = rt::need(*board_, "vessa");
    hitZone_ = rt::need(*vessa_, "hitMc");

    // The host's list is shuffled too, as the game's design has it.
    shuffleInPlace(objects);
    _arrOb = objects;
    shuffleInPlace(_arrFrame);
    for (auto& ob : _arrOb) _arrLocOb.emplace_back(ob->x(), ob->y());
    _arrTween.resize(_arrOb.size());
    rt::Runtime::get().hidePointer();
    dropTimer_ = Delay::after(this, kFirstDropMs, &watchGameAs::dropNext);
    on(rt::ev::ENTER_FRAME, this, &watchGameAs::moveHeroine);
}

watchGameAs::~watchGameAs() = default;

void watchGameAs::dropNext() {
    if (state_ != State::Running || _arrOb.empty()) return;
    const int index = _nrObPica;
    auto& ob = _arrOb[index];
    ob->setAlpha(1);
    ob->gotoAndStop(_arrFrame[_frameOb]);
    _frameOb = (_frameOb + 1) % static_cast<int>(_arrFrame.size());

    const Pace pace = paceFor(VarClass::_nivDif);
    std::weak_ptr<rt::Object> alive = weakSelf();
    rt::TweenOptions fall;
    fall.onUpdate = [this, alive] {
        if (auto keep = alive.lock()) check();
    };
    fall.onComplete = [this, alive, index] {
        if (auto keep = alive.lock()) putBack(index);
    };
    _arrTween[index] = rt::Tween::to(ob, pace.fallSeconds, rt::TweenProps{.y = kFallToY}, std::move(fall));

    if (++_nrObPica >= static_cast<int>(_arrOb.size())) {
        _nrObPica = 0;
        shuffleInPlace(_arrFrame);
    }
    dropTimer_ = Delay::after(this, pace.nextDropMs, &watchGameAs::dropNext);
}

void watchGameAs::readTilt() {
    if (auto tilt = gameTilt()) {
        accelX = tilt->first;
        accelY = tilt->second;
    }
}

void watchGameAs::moveHeroine(rt::Event&) {
    if (state_ != State::Running) return;
    readTilt();
    // Without a reading (no sensor) she stays where she is.
    if (!accelX) return;
    vessa_->setX(std::clamp(vessa_->x() - *accelX * kTiltSpeed, kMinX, kMaxX));
    vessa_->gotoAndStop(*accelX < 0 ? 1 : 2);
}

void watchGameAs::check() {
    if (state_ != State::Running) return;
    for (int i = 0; i < static_cast<int>(_arrOb.size()); ++i) {
        auto& ob = _arrOb[i];
        if (ob->alpha() != 1.0) continue;
        if (ob->y() < kDangerLineY) {
            if (!ob->hitTestObject(*hitZone_)) continue;
            hit(i);
            return;
        }
        // Past the line: counted once, and it falls on, faded, to the end of its tween.
        ob->setAlpha(0.8);
        if (_nrOb < static_cast<int>(_arrVieti.size())) _arrVieti[_nrOb]->gotoAndStop(2);
        if (++_nrOb < kDodgesToWin) continue;
        state_ = State::Won;
        allBack();
        stopAll();
        if (success_) success_();
        return;
    }
}

void watchGameAs::hit(int index) {
    state_ = State::Lost;
    hitChannel_ = hitSound_.play(0, 0, VarClass::_vol);
    vessa_->gotoAndStop(vessa_->currentFrame() == 1 ? 3 : 4);
    allBack();
    stopAll();
    _arrOb[index]->setAlpha(0);
    std::weak_ptr<rt::Object> alive = weakSelf();
    hitChannel_->on(rt::ev::SOUND_COMPLETE, [this, alive](rt::Event& e) {
        auto keep = alive.lock();
        if (keep && failure_) failure_(e);
    });
}

void watchGameAs::putBack(int index) {
    auto& ob = _arrOb[index];
    ob->setAlpha(0);
    ob->setX(_arrLocOb[index].first);
    ob->setY(_arrLocOb[index].second);
}

void watchGameAs::allBack() {
    for (int i = 0; i < static_cast<int>(_arrOb.size()); ++i) {
        _arrOb[i]->setX(_arrLocOb[i].first);
        _arrOb[i]->setY(_arrLocOb[i].second);
    }
}

void watchGameAs::stopAll() {
    for (auto& t : _arrTween)
        if (t) t->stop();
    off(rt::ev::ENTER_FRAME, this, &watchGameAs::moveHeroine);
    if (dropTimer_) dropTimer_->stop();
}

void watchGameAs::inchideJoc() {
    if (state_ == State::Running) state_ = State::Closed;
    stopAll();
}

}  // namespace reusables::minigames
