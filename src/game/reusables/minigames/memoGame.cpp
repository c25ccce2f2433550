/*
 * Deals pairs of motifs under covers and opens a cover by narrowing it to nothing. Two cards are
 * compared once both turns have ended: a match scores and stays open, while a wrong pair shuts the
 * board until its covers turn back. openCovers_ and _arrIntoarse describe the same try and are
 * filled and cleared together. A timer counts down alongside, and finished_, set by the last pair
 * or by the time running out, makes later clicks and turns do nothing.
 */
#include "game/reusables/minigames/memoGame.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "game/reusables/Delay.h"
#include "game/reusables/Shuffle.h"
#include "game/reusables/VarClass.h"
#include "game/reusables/punctajClass.h"
#include "runtime/Trace.h"
#include "runtime/Tween.h"

namespace reusables::minigames {

namespace {
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

// The seconds run from 60 down to 1, so {2, 60} is two minutes, or 120 ticks, and not three. {1,
// 30} is 90 ticks and {2, 30} is 150.
memoGame::Clock memoGame::clockFor(int nivDif) {
    switch (std::clamp(nivDif, 0, 2)) {
        case 0: return {1, 30};
        case 1: return {2, 60};
        default: return {2, 30};
    }
}

memoGame::memoGame(std::vector<rt::ClipPtr> cards, std::vector<rt::ClipPtr> covers, int count,
                   std::shared_ptr<rt::TextField> txtMin, std::shared_ptr<rt::TextField> txtSec,
                   std::shared_ptr<rt::TextField> txtPunctaj, std::shared_ptr<rt::TextField> txtScore,
                   rt::Sound timeOutSound, rt::ClipPtr root, rt::ClipPtr cursor, std::function<void()> success,
                   std::function<void()> reset)
    : cards_(std::move(cards)),
      covers_(std::move(covers)),
      count_(count),
      txtMin_(std::move(txtMin)),
      txtSec_(std::move(txtSec)),
      txtPunctaj_(std::move(txtPunctaj)),
      txtScore_(std::move(txtScore)),
      timeOutSound_(std::move(timeOutSound)),
      root_(std::move(root)),
      cursor_(std::move(cursor)),
      success_(std::move(success)),
      reset_(std::move(reset)) {
    // A board with fewer cards or covers than asked for, an odd count or more pairs than
    // motifs deals what it can; the trace says so.
    int usable = std::min({count_, static_cast<int>(cards_.size()), static_cast<int>(covers_.size()), 2 * kMotifs});
    // An odd card would have no partner, so 13 become 12. The result bounds each later loop over
    // cards_ and covers_.
    usable -= usable % 2;
    if (usable != count_) {
        rt::tracef("memoGame: ", count_, " cards asked for, ", usable, " dealt");
        count_ = usable;
    }
    deal();
}

memoGame::~memoGame() = default;

void memoGame::deal() {
    _pereche = 0;
    _intoarse = 0;
    _arrIntoarse.clear();
    openCovers_.clear();
    shuffleInPlace(_arrAmestecareFrame);
    _arrAmestecarePiese.resize(count_);
    std::iota(_arrAmestecarePiese.begin(), _arrAmestecarePiese.end(), 0);
    shuffleInPlace(_arrAmestecarePiese);
    const int pairs = count_ / 2;
    // The shuffled card list is split in halves, and place i of both halves gets the same motif:
    // with 12 cards, entries 0 and 6 share the first motif, 1 and 7 the second. The list holds
    // each card once, so none is dealt twice.
    for (int i = 0; i < pairs; ++i) {
        const int motif = _arrAmestecareFrame[i];
        cards_[_arrAmestecarePiese[i]]->gotoAndStop(motif);
        cards_[_arrAmestecarePiese[i + pairs]]->gotoAndStop(motif);
    }
    enableBoard();
    const Clock start = clockFor(VarClass::_nivDif);
    _min = start.min;
    _sec = start.sec;
    showClock();
    tick_ = rt::make<rt::Timer>(kTickMs, 0);
    tick_->on(rt::ev::TIMER, this, &memoGame::tick);
    tick_->start();
}

void memoGame::showClock() {
    // 2 and 60 show as "02" "00": a full minute is still to run in the minutes shown.
    if (txtMin_) txtMin_->setText(twoDigits(_min));
    if (txtSec_) txtSec_->setText(_sec == 60 ? "00" : twoDigits(_sec));
}

void memoGame::enableBoard() {
    // The time may run out while a wrong pair is turning back; the end of that turn must not make
    // the board clickable again.
    if (finished_) return;
    for (int i = 0; i < count_; ++i) {
        covers_[i]->on(rt::ev::CLICK, this, &memoGame::openCard);
        covers_[i]->on(rt::ev::MOUSE_OVER, this, &memoGame::pointerOverCover);
        covers_[i]->on(rt::ev::MOUSE_OUT, this, &memoGame::pointerOutOfCover);
    }
    if (cursor_) {
        cursor_->setVisible(true);
        cursor_->gotoAndStop(1);
    }
}

void memoGame::disableBoard() {
    for (int i = 0; i < count_; ++i) {
        covers_[i]->off(rt::ev::CLICK, this, &memoGame::openCard);
        covers_[i]->off(rt::ev::MOUSE_OVER, this, &memoGame::pointerOverCover);
        covers_[i]->off(rt::ev::MOUSE_OUT, this, &memoGame::pointerOutOfCover);
    }
    if (cursor_) {
        cursor_->setVisible(true);
        cursor_->gotoAndStop(2);
    }
}

int memoGame::coverIndex(const rt::EventTarget* target) const {
    for (int i = 0; i < count_; ++i)
        if (covers_[i].get() == target) return i;
    return -1;
}

void memoGame::pointerOverCover(rt::Event&) {
    if (cursor_) cursor_->gotoAndStop(2);
}

void memoGame::pointerOutOfCover(rt::Event&) {
    if (cursor_) cursor_->gotoAndStop(1);
}

void memoGame::openCard(rt::Event& e) {
    const int i = coverIndex(e.currentTarget);
    if (i < 0 || finished_) return;
    // Only a closed cover opens, and only two per try: a cover clicked again while it turns
    // would otherwise pair a card with itself.
    auto& cover = covers_[i];
    // The covers of a found pair stay at scale 0, so they fail this test for the rest of the
    // round.
    if (cover->scaleX() != 1.0 || openCovers_.size() >= 2) return;
    openCovers_.push_back(i);
    _arrIntoarse.push_back(cards_[i]);
    std::weak_ptr<rt::Object> alive = weakSelf();
    rt::Tween::to(cover, kTurnSeconds, rt::TweenProps{.scaleX = 0.0},
                  rt::TweenOptions{.ease = rt::Ease::QuadOut, .onComplete = [this, alive] {
                                       if (auto keep = alive.lock()) cardTurned();
                                   }});
}

void memoGame::cardTurned() {
    if (finished_) return;
    // This counts finished turns, not clicks: when two covers are clicked quickly, the first to
    // finish only sets _intoarse to 1, and the second does the comparing.
    if (_intoarse == 0) {
        _intoarse = 1;
        return;
    }
    if (_arrIntoarse.size() < 2) return;
    // deal set each card's frame to its motif, so equal frames mean a pair.
    if (_arrIntoarse[0]->currentFrame() == _arrIntoarse[1]->currentFrame()) {
        ++_pereche;
        rt::make<punctajClass>(txtPunctaj_, txtScore_, kPointsPerPair, 0);
        _arrIntoarse.clear();
        openCovers_.clear();
        _intoarse = 0;
        if (_pereche == count_ / 2) {
            finished_ = true;
            tick_->stop();
            if (success_) success_();
        }
        return;
    }
    // The lists of this try stay filled during the wait, since turnBackWrongPair reads them to
    // find the two covers.
    disableBoard();
    wrongPair_ = Delay::after(this, kWrongPairMs, &memoGame::turnBackWrongPair);
}

void memoGame::turnBackWrongPair() {
    if (finished_) return;
    std::weak_ptr<rt::Object> alive = weakSelf();
    // Each of the two covers calls enableBoard when it has closed. After the first call the other
    // may still be turning, and openCard refuses it until its scale is 1 again.
    for (int i : openCovers_) {
        rt::Tween::to(covers_[i], kTurnSeconds, rt::TweenProps{.scaleX = 1.0},
                      rt::TweenOptions{.ease = rt::Ease::QuadOut, .onComplete = [this, alive] {
                                           if (auto keep = alive.lock()) enableBoard();
                                       }});
    }
    _arrIntoarse.clear();
    openCovers_.clear();
    _intoarse = 0;
}

void memoGame::tick(rt::Event&) {
    --_sec;
    if (_sec == 0) {
        if (_min > 0) {
            _sec = 60;
            showClock();
        } else {
            timeOut();
        }
        return;
    }
    // The minute drops one tick after the full minute is shown. From 01:01, _sec falls to 0 and
    // becomes 60, shown as 01:00; the next tick makes it 59 and _min 0, shown as 00:59.
    if (_sec == 59) --_min;
    showClock();
}

void memoGame::timeOut() {
    finished_ = true;
    disableBoard();
    tick_->stop();
    _min = 0;
    _sec = 0;
    showClock();
    rt::make<punctajClass>(txtPunctaj_, txtScore_, kTimeOutPenalty, 1);
    timeOutChannel_ = timeOutSound_.play(0, 0, VarClass::_vol);
    std::weak_ptr<rt::Object> alive = weakSelf();
    timeOutChannel_->on(rt::ev::SOUND_COMPLETE, [this, alive](rt::Event&) {
        // The lock holds the game until reset_ has returned, even if the host drops its own
        // reference there.
        auto keep = alive.lock();
        if (!keep) return;
        if (root_) root_->gotoAndStop(kFrameAfterTimeOut);
        if (reset_) reset_();
    });
}

}  // namespace reusables::minigames
