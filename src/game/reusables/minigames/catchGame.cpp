/*
 * Checks the falling objects against the basket and turns a touch into a catch or a loss. A right
 * catch is counted in afterRightCatch, once its sound has ended; a wrong one ends the round at
 * once. An object's alpha tells whether it is in play, its own frame is its kind, and its first
 * child's frame tells whether it was caught. state_ changes before anything is stopped, so late
 * callbacks find the round over.
 */
#include "game/reusables/minigames/catchGame.h"

#include <algorithm>
#include <cmath>

#include "game/reusables/VarClass.h"
#include "runtime/Lookup.h"
#include "runtime/Random.h"

namespace reusables::minigames {

namespace {
rt::ClipPtr firstChild(const rt::ClipPtr& clip) {
    if (!clip || clip->numChildren() == 0) return nullptr;
    return std::dynamic_pointer_cast<rt::Clip>(clip->childAt(0));
}
}  // namespace

// A fall has to end before its object's turn comes again: ten drops 500 ms apart take 5 s, longer
// than the 4 s fall.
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
    : FallingGame(objects, std::move(markers), 4, std::move(success), std::move(failure), std::move(close)),
      root_(std::move(root)),
      catchSound_(std::move(catchSound)),
      wrongSound_(std::move(wrongSound)) {
    board_ = rt::need(root_, "gameMc");
    cos_ = rt::need(*board_, "cos");
    figure_ = rt::need(*cos_, "mc");
    hitZone_ = rt::need(*cos_, "hitMc");
    decor_ = rt::need(*board_, "decor");

    // The clips above have to be found first, as these calls use them. Drops and steering run
    // later, from the timer and the frame event, when this class's overrides can be reached.
    pickWantedKind();
    startDropping();
    startBackground();
    startSteering();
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
    // Each lap replaces decorTween_, so stopMore stops the one that is running.
    decorTween_ = rt::Tween::to(decor_, kDecorSeconds, rt::TweenProps{.y = kDecorToY},
                                rt::TweenOptions{.ease = rt::Ease::Linear, .onComplete = [this, alive] {
                                                     if (auto keep = alive.lock()) startBackground();
                                                 }});
}

void catchGame::steer() {
    // A reading of -0.1 in accelX moves the basket 7 pixels towards larger x and shows frame 2; a
    // reading of zero shows frame 3. The limits are applied after the move.
    cos_->setX(cos_->x() - *accelX * kTiltSpeed);
    cos_->setY(cos_->y() + *accelY * kTiltSpeed);
    figure_->gotoAndStop(*accelX < 0 ? 2 : 3);
    cos_->setX(std::clamp(cos_->x(), kMinX, kMaxX));
    cos_->setY(std::clamp(cos_->y(), kMinY, kMaxY));
}

void catchGame::checkFalls() {
    if (state_ != State::Running) return;
    for (int i = 0; i < static_cast<int>(_arrOb.size()); ++i) {
        auto& ob = _arrOb[i];
        // putBack leaves an object at alpha 0, so one waiting at its start place is passed over.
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
    // _nrOb is raised only after the sound, so the first catch changes marker 0. Catches beyond
    // the last marker change none.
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
    allBack();
    for (auto& ob : _arrOb)
        if (auto whole = firstChild(ob)) whole->gotoAndStop(1);
    stopAll();
    // Comes last, when all has stopped, as the callback may let go of the game.
    succeed();
}

void catchGame::caughtWrong(int index) {
    state_ = State::Lost;
    figure_->gotoAndStop(5);
    failAfter(wrongSound_);
    // Hides the object in the basket; allBack moves the objects but leaves their alpha as it is.
    putBack(index);
    allBack();
    stopAll();
}

void catchGame::stopMore() {
    if (decorTween_) decorTween_->stop();
}

}  // namespace reusables::minigames
