#include "game/reusables/minigames/catchGame.h"

#include <algorithm>
#include <cmath>

#include "game/reusables/Delay.h"
#include "game/reusables/Shuffle.h"
#include "game/reusables/VarClass.h"
#include "runtime/Lookup.h"
#include "runtime/Random.h"
#include "runtime/Runtime.h"
#include "runtime/services/Accelerometer.h"

namespace reusables::minigames {

namespace {
rt::ClipPtr firstChild(const rt::ClipPtr& clip) {
    if (!clip || clip->numChildren() == 0) return nullptr;
    return std::dynamic_pointer_cast<rt::Clip>(clip->childAt(0));
}
}  // namespace

catchGame::Pace catchGame::paceFor(int nivDif) {
    switch (std::clamp(nivDif, 0, 2)) {
        case 0: return {2000, 6};
        case 1: return {1000, 5};
        default: return {500, 4};
    }
}

catchGame::catchGame(std::vector<rt::ClipPtr>& objects, std::vector<rt::ClipPtr> markers, rt::ClipPtr root,
                     rt::Sound catchSound, rt::Sound wrongSound, std::function<void()> success,
                     std::function<void(rt::Event&)> failure, std::function<void()> close)
    : _arrVieti(std::move(markers)),
      root_(std::move(root)),
      catchSound_(std::move(catchSound)),
      wrongSound_(std::move(wrongSound)),
      success_(std::move(success)),
      failure_(std::move(failure)),
      close_(std::move(close)) {
    board_ = rt::need(root_, "gameMc");
    cos_ = rt::need(*board_, "cos");
    figure_ = rt::need(*cos_, "mc");
    hitZone_ = rt::need(*cos_, "hitMc");
    decor_ = rt::need(*board_, "decor");

    // The host's list is shuffled too, as the game's design has it.
    shuffleInPlace(objects);
    _arrOb = objects;
    shuffleInPlace(_arrFrame);
    for (auto& ob : _arrOb) _arrLocOb.emplace_back(ob->x(), ob->y());
    _arrTween.resize(_arrOb.size());
    pickWantedKind();
    rt::Runtime::get().hidePointer();
    dropTimer_ = Delay::after(this, kFirstDropMs, &catchGame::dropNext);
    startBackground();
    on(rt::ev::ENTER_FRAME, this, &catchGame::moveBasket);
}

catchGame::~catchGame() = default;

void catchGame::pickWantedKind() {
    // round(r x 3) + 1: the end kinds come half as often as the middle ones.
    _nrFrame = static_cast<int>(std::round(rt::random() * 3)) + 1;
    cos_->gotoAndStop(_nrFrame);
}

void catchGame::startBackground() {
    decor_->setY(kDecorFromY);
    std::weak_ptr<rt::Object> alive = weakSelf();
    decorTween_ = rt::Tween::to(decor_, kDecorSeconds, rt::TweenProps{.y = kDecorToY},
                                rt::TweenOptions{.ease = rt::Ease::Linear, .onComplete = [this, alive] {
                                                     if (auto keep = alive.lock()) startBackground();
                                                 }});
}

void catchGame::dropNext() {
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
        if (auto keep = alive.lock()) checkCatch();
    };
    fall.onComplete = [this, alive, index] {
        if (auto keep = alive.lock()) putBack(index);
    };
    _arrTween[index] = rt::Tween::to(ob, pace.fallSeconds, rt::TweenProps{.y = kFallToY}, std::move(fall));

    if (++_nrObPica >= static_cast<int>(_arrOb.size())) {
        _nrObPica = 0;
        shuffleInPlace(_arrFrame);
    }
    dropTimer_ = Delay::after(this, pace.nextDropMs, &catchGame::dropNext);
}

void catchGame::readTilt() {
    auto sensor = rt::Runtime::get().service<rt::Accelerometer>();
    if (!sensor || !sensor->available()) return;
    // The runtime reads x > 0 when the device tips right and y > 0 when its top tips away;
    // the game's readings are the other way round (the basket moves by -accelX and +accelY),
    // so tipping right moves the basket right and tipping the top away moves it up.
    accelX = -sensor->x();
    accelY = -sensor->y();
}

void catchGame::moveBasket(rt::Event&) {
    if (state_ != State::Running) return;
    readTilt();
    // Without a reading (no sensor) the basket stays where it is.
    if (!accelX || !accelY) return;
    cos_->setX(cos_->x() - *accelX * kTiltSpeed);
    cos_->setY(cos_->y() + *accelY * kTiltSpeed);
    figure_->gotoAndStop(*accelX < 0 ? 2 : 3);
    cos_->setX(std::clamp(cos_->x(), kMinX, kMaxX));
    cos_->setY(std::clamp(cos_->y(), kMinY, kMaxY));
}

void catchGame::checkCatch() {
    if (state_ != State::Running) return;
    for (int i = 0; i < static_cast<int>(_arrOb.size()); ++i) {
        auto& ob = _arrOb[i];
        if (ob->alpha() != 1.0 || !ob->hitTestObject(*hitZone_)) continue;
        auto whole = firstChild(ob);
        if (!whole || whole->currentFrame() != 1) continue;
        if (_arrTween[i]) _arrTween[i]->stop();
        _indFulg = i;
        if (ob->currentFrame() == _nrFrame)
            caughtRight(i);
        else
            caughtWrong(i);
        return;
    }
}

void catchGame::caughtRight(int index) {
    if (_nrOb < static_cast<int>(_arrVieti.size())) _arrVieti[_nrOb]->gotoAndStop(2);
    figure_->gotoAndStop(4);
    if (auto whole = firstChild(_arrOb[index])) whole->gotoAndStop(2);
    catchChannel_ = catchSound_.play(0, 0, VarClass::_vol);
    std::weak_ptr<rt::Object> alive = weakSelf();
    catchChannel_->on(rt::ev::SOUND_COMPLETE, [this, alive, index](rt::Event&) {
        if (auto keep = alive.lock()) afterRightCatch(index);
    });
}

void catchGame::afterRightCatch(int index) {
    // A round that has ended (lost, or closed by the host) counts no late catch.
    if (state_ != State::Running) return;
    // The splash stays on the object's first child, so this object is not caught again.
    putBack(index);
    ++_nrOb;
    pickWantedKind();
    if (_nrOb < kCatchesToWin) return;
    state_ = State::Won;
    for (int i = 0; i < static_cast<int>(_arrOb.size()); ++i) {
        _arrOb[i]->setX(_arrLocOb[i].first);
        _arrOb[i]->setY(_arrLocOb[i].second);
        if (auto whole = firstChild(_arrOb[i])) whole->gotoAndStop(1);
    }
    stopAll();
    if (success_) success_();
}

void catchGame::caughtWrong(int index) {
    state_ = State::Lost;
    figure_->gotoAndStop(5);
    wrongChannel_ = wrongSound_.play(0, 0, VarClass::_vol);
    putBack(index);
    for (int i = 0; i < static_cast<int>(_arrOb.size()); ++i) {
        _arrOb[i]->setX(_arrLocOb[i].first);
        _arrOb[i]->setY(_arrLocOb[i].second);
    }
    stopAll();
    std::weak_ptr<rt::Object> alive = weakSelf();
    wrongChannel_->on(rt::ev::SOUND_COMPLETE, [this, alive](rt::Event& e) {
        auto keep = alive.lock();
        if (keep && failure_) failure_(e);
    });
}

void catchGame::putBack(int index) {
    auto& ob = _arrOb[index];
    ob->setAlpha(0);
    ob->setX(_arrLocOb[index].first);
    ob->setY(_arrLocOb[index].second);
}

void catchGame::stopAll() {
    for (auto& t : _arrTween)
        if (t) t->stop();
    off(rt::ev::ENTER_FRAME, this, &catchGame::moveBasket);
    if (dropTimer_) dropTimer_->stop();
    if (decorTween_) decorTween_->stop();
}

void catchGame::inchideJoc() {
    if (state_ == State::Running) state_ = State::Closed;
    stopAll();
}

}  // namespace reusables::minigames
