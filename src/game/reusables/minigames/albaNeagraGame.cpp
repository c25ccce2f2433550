/*
 * Plays a round as a chain of events: the board hides the bone, each swap starts when the one
 * before has ended, a pick is taken, and the end of a sound or line leads to the next round or the
 * win. The cups are fixed places that return to frame 1 after a swap, so _raspAN alone tells where
 * the bone is. _nrOase outlives the round and makes the next one longer.
 */
#include "game/reusables/minigames/albaNeagraGame.h"

#include <algorithm>

#include "game/reusables/Shuffle.h"
#include "game/reusables/VarClass.h"
#include "game/reusables/playOtherSound.h"
#include "runtime/Graphic.h"
#include "runtime/Lookup.h"

namespace reusables::minigames {

// At difficulty 1 with one bone found this gives 1 + 1 + 1 = 3: swapDone goes on until _nrAnimAN
// is 3, which makes four swaps. The result lies between 1 and 5.
int albaNeagraGame::limitFor(int nivDif, int bonesFound) {
    return std::clamp(nivDif, 0, 2) + 1 + std::clamp(bonesFound, 0, 2);
}

albaNeagraGame::albaNeagraGame(rt::ClipPtr board, rt::Sound rightSound, rt::Sound wrongSound, std::string wrongLine,
                               rt::ClipPtr root, std::function<void()> success)
    : board_(std::move(board)),
      rightSound_(std::move(rightSound)),
      wrongSound_(std::move(wrongSound)),
      wrongLine_(std::move(wrongLine)),
      root_(std::move(root)),
      success_(std::move(success)) {
    startRound();
}

albaNeagraGame::~albaNeagraGame() = default;

void albaNeagraGame::showCounter() {
    rt::need<rt::TextField>(root_, "txtOs")->setText(std::to_string(kBonesToWin - _nrOase));
}

void albaNeagraGame::startRound() {
    _raspAN = 0;
    _nrAnimAN = 0;
    swaps_ = 0;
    showCounter();
    rt::need(root_, "cursor")->gotoAndStop(2);
    // The listener goes on before the board plays, so the end event cannot be missed.
    board_->on("gataBila", this, &albaNeagraGame::boneHidden);
    board_->gotoAndPlay(kHideFrame);
}

void albaNeagraGame::boneHidden(rt::Event&) {
    board_->off("gataBila", this, &albaNeagraGame::boneHidden);
    for (int k = 0; k < kCups; ++k) cups_[k] = rt::need(*board_, "bol_" + std::to_string(k));
    shuffleInPlace(_arrAmestecareAN);
    _nr0 = 0;
    _nr1 = 1;
    swap();
}

void albaNeagraGame::swap() {
    const int a = _arrAmestecareAN[_nr0], b = _arrAmestecareAN[_nr1];
    const int lower = std::min(a, b), higher = std::max(a, b);
    // The three possible pairs have the sums 1, 2 and 3, so the sum alone picks the animation:
    // frames 2 to 4 for the lower cup, 5 to 7 for the higher. With a = 2 and b = 0, cup 0 goes to
    // frame 3 and cup 2 to frame 6, and a bone at 0 moves to 2.
    cups_[lower]->gotoAndStop(a + b + 1);
    cups_[higher]->gotoAndStop(a + b + 4);
    // The bone goes where its cup goes.
    if (a == _raspAN)
        _raspAN = b;
    else if (b == _raspAN)
        _raspAN = a;
    ++swaps_;
    // Only one of the two cups is listened to, so swapDone runs once per swap.
    swapping_ = cups_[a];
    swapping_->on("gataBol", this, &albaNeagraGame::swapDone);
}

void albaNeagraGame::swapDone(rt::Event&) {
    if (swapping_) swapping_->off("gataBol", this, &albaNeagraGame::swapDone);
    swapping_.reset();
    for (auto& cup : cups_) cup->gotoAndStop(1);
    if (_nrAnimAN < limitFor(VarClass::_nivDif, _nrOase)) {
        ++_nrAnimAN;
        // Swaps 0, 1 and 2 take each pair of the order once; swap 3 shuffles the order anew, and 4
        // and 5 go on in the same way.
        if (_nrAnimAN == 3) {
            shuffleInPlace(_arrAmestecareAN);
            _nr0 = 0;
            _nr1 = 1;
        } else if (_nrAnimAN == 1 || _nrAnimAN == 4) {
            _nr0 = 1;
            _nr1 = 2;
        } else {
            _nr0 = 0;
            _nr1 = 2;
        }
        swap();
        return;
    }
    askForPick();
}

void albaNeagraGame::askForPick() {
    board_->gotoAndStop(kAnswerFrame);
    for (int k = 0; k < kCups; ++k) {
        answers_[k] = rt::need(*board_, "bolR_" + std::to_string(k));
        answers_[k]->gotoAndStop(kClosed);
        answers_[k]->setButtonMode(true);
        answers_[k]->on(rt::ev::CLICK, this, &albaNeagraGame::picked);
    }
    picking_ = true;
    rt::need(root_, "cursor")->gotoAndStop(1);
}

void albaNeagraGame::picked(rt::Event& e) {
    int k = -1;
    for (int i = 0; i < kCups; ++i)
        if (answers_[i].get() == e.currentTarget) k = i;
    if (k < 0) return;
    // The first pick releases all the cups, so a round takes one answer.
    for (auto& cup : answers_) {
        cup->setButtonMode(false);
        cup->off(rt::ev::CLICK, this, &albaNeagraGame::picked);
    }
    picking_ = false;
    rt::need(root_, "cursor")->gotoAndStop(2);
    std::weak_ptr<rt::Object> alive = weakSelf();
    if (k == _raspAN) {
        answers_[k]->gotoAndStop(kWithBone);
        ++_nrOase;
        showCounter();
        channel_ = rightSound_.play(0, 0, VarClass::_vol);
        channel_->on(rt::ev::SOUND_COMPLETE, [this, alive](rt::Event&) {
            if (auto keep = alive.lock()) rightSoundOver();
        });
    } else {
        answers_[k]->gotoAndStop(kEmpty);
        channel_ = wrongSound_.play(0, 0, VarClass::_vol);
        channel_->on(rt::ev::SOUND_COMPLETE, [this, alive](rt::Event&) {
            if (auto keep = alive.lock()) wrongSoundOver();
        });
    }
}

void albaNeagraGame::rightSoundOver() {
    if (_nrOase < kBonesToWin) {
        startRound();
        return;
    }
    if (success_) success_();
}

void albaNeagraGame::wrongSoundOver() {
    // The counter shows this reset only when startRound runs, after the line has ended.
    _nrOase = 0;
    _arrAmestecareAN = {0, 1, 2};
    std::weak_ptr<rt::Object> alive = weakSelf();
    line_ = rt::make<playOtherSound>(wrongLine_, rt::need(root_, kMouth), [this, alive] {
        if (auto keep = alive.lock()) lineOver();
    });
}

void albaNeagraGame::lineOver() { startRound(); }

}  // namespace reusables::minigames
