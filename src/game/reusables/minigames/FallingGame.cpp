/*
 * Runs the loop of drops and steering that a derived game builds on. A drop starts one object's
 * fall and sets the timer for the next, so the chain goes on until stopAll stops the timer or
 * state_ leaves Running. An index means the same object in _arrOb, _arrLocOb and _arrTween, which
 * is why the list is shuffled before the other two are filled. A fall that runs to its end goes to
 * putBack.
 */
#include "game/reusables/minigames/FallingGame.h"

#include "game/reusables/Delay.h"
#include "game/reusables/Shuffle.h"
#include "game/reusables/TiltReading.h"
#include "game/reusables/VarClass.h"
#include "runtime/Runtime.h"

namespace reusables::minigames {

FallingGame::FallingGame(std::vector<rt::ClipPtr>& objects, std::vector<rt::ClipPtr> markers, int kinds,
                         std::function<void()> success, std::function<void(rt::Event&)> failure,
                         std::function<void()> close)
    : _arrVieti(std::move(markers)),
      success_(std::move(success)),
      failure_(std::move(failure)),
      close_(std::move(close)) {
    for (int k = 1; k <= kinds; ++k) _arrFrame.push_back(k);
    // The host's list is shuffled too, as the game's design has it.
    shuffleInPlace(objects);
    _arrOb = objects;
    shuffleInPlace(_arrFrame);
    for (auto& ob : _arrOb) _arrLocOb.emplace_back(ob->x(), ob->y());
    _arrTween.resize(_arrOb.size());
}

FallingGame::~FallingGame() = default;

void FallingGame::startDropping() {
    rt::Runtime::get().hidePointer();
    dropTimer_ = Delay::after(this, kFirstDropMs, &FallingGame::dropNext);
}

void FallingGame::startSteering() { on(rt::ev::ENTER_FRAME, this, &FallingGame::onFrame); }

void FallingGame::dropNext() {
    if (state_ != State::Running || _arrOb.empty()) return;
    const int index = _nrObPica;
    auto& ob = _arrOb[index];
    ob->setAlpha(1);
    ob->gotoAndStop(_arrFrame[_frameOb]);
    // The place in the kind order is not reset after a pass over the objects: with ten objects and
    // four kinds the next pass begins at place 2 of the newly shuffled order.
    _frameOb = (_frameOb + 1) % static_cast<int>(_arrFrame.size());

    // The pace is asked for at each drop, so a changed difficulty counts from the next one on.
    const Pace p = pace(VarClass::_nivDif);
    // The game stores the tween, so the callbacks hold the game weakly; the lock keeps it alive
    // while one runs.
    std::weak_ptr<rt::Object> alive = weakSelf();
    rt::TweenOptions fall;
    fall.onUpdate = [this, alive] {
        if (auto keep = alive.lock()) checkFalls();
    };
    fall.onComplete = [this, alive, index] {
        if (auto keep = alive.lock()) putBack(index);
    };
    _arrTween[index] = rt::Tween::to(ob, p.fallSeconds, rt::TweenProps{.y = fallToY()}, std::move(fall));

    if (++_nrObPica >= static_cast<int>(_arrOb.size())) {
        _nrObPica = 0;
        shuffleInPlace(_arrFrame);
    }
    dropTimer_ = Delay::after(this, p.nextDropMs, &FallingGame::dropNext);
}

void FallingGame::onFrame(rt::Event&) {
    if (state_ != State::Running) return;
    // An earlier reading stays in force when a frame brings none. The test below asks whether a
    // value exists, so a reading of zero still steers.
    if (auto tilt = gameTilt()) {
        accelX = tilt->first;
        accelY = tilt->second;
    }
    // Without a reading (no sensor) the figure stays where it is.
    if (!accelX || !accelY) return;
    steer();
}

void FallingGame::putBack(int index) {
    auto& ob = _arrOb[index];
    ob->setAlpha(0);
    ob->setX(_arrLocOb[index].first);
    ob->setY(_arrLocOb[index].second);
}

void FallingGame::allBack() {
    for (int i = 0; i < static_cast<int>(_arrOb.size()); ++i) {
        _arrOb[i]->setX(_arrLocOb[i].first);
        _arrOb[i]->setY(_arrLocOb[i].second);
    }
}

// Leaves state_ and the failure sound alone, so a lost round still reaches its callback
// afterwards.
void FallingGame::stopAll() {
    for (auto& t : _arrTween)
        if (t) t->stop();
    off(rt::ev::ENTER_FRAME, this, &FallingGame::onFrame);
    if (dropTimer_) dropTimer_->stop();
    stopMore();
}

void FallingGame::failAfter(rt::Sound& sound) {
    failChannel_ = sound.play(0, 0, VarClass::_vol);
    std::weak_ptr<rt::Object> alive = weakSelf();
    failChannel_->on(rt::ev::SOUND_COMPLETE, [this, alive](rt::Event& e) {
        auto keep = alive.lock();
        if (keep && failure_) failure_(e);
    });
}

void FallingGame::succeed() {
    if (success_) success_();
}

void FallingGame::inchideJoc() {
    // A round already won or lost keeps that result.
    if (state_ == State::Running) state_ = State::Closed;
    stopAll();
}

}  // namespace reusables::minigames
