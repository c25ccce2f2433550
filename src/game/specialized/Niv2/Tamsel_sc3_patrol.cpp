// Level 2, scene 3: the troll's patrol, hiding from it, being caught, and the option board.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/reusables/EffectSound.h"
#include "game/reusables/NextButton.h"
#include "game/reusables/ScoreText.h"
#include "game/reusables/VarClass.h"
#include "game/reusables/WideScene.h"
#include "game/specialized/Niv2/Tamsel_main.h"
#include "game/specialized/Niv2/Tamsel_sc3.h"
#include "runtime/Graphic.h"
#include "runtime/Lookup.h"
#include "runtime/Random.h"
#include "runtime/Runtime.h"

namespace specialized::Niv2 {

using reusables::VarClass;

using reusables::indexOf;

namespace {
// Walks end off the stage; the next one starts beyond the other edge.
constexpr double kLeftEnd = -60, kRightEnd = 1010, kFromLeft = -500, kFromRight = 1300;
}  // namespace

// Higher levels wait less, and values outside 0..2 are clamped, so 5 waits 5000 ms like 2.
double Tamsel_sc3::patrolWaitMs(int nivDif) {
    static const double kWaits[] = {7000, 6000, 5000};
    return kWaits[std::clamp(nivDif, 0, 2)];
}

// Stops the earlier timer first, so one patrol at most is pending. On nivDif 1 a round takes 6 s
// of waiting, 2 s of warning and 9 s of walking; just the first wait of a controller is 10 ms.
void Tamsel_sc3::Troll() {
    auto sign = rt::need(_root, "semnI");
    sign->setVisible(false);
    sign->setAlpha(1);
    double ms = _firstShow ? kFirstWaitMs : patrolWaitMs(VarClass::_nivDif);
    _firstShow = false;
    if (_timpF) _timpF->stop();
    _timpF = after(ms, &Tamsel_sc3::htTroll);
}

void Tamsel_sc3::htTroll() {
    // A set _bolSound puts the warning off; the flag is looked at again every 2 s until it is
    // clear.
    if (_bolSound) {
        _timpF = after(kHoldBackMs, &Tamsel_sc3::htTroll);
        return;
    }
    disableGame();
    // round(r x 2): the middle line twice as often as each of the others.
    static const char* kLines[] = {"j16_1", "j17_1", "j18_1"};
    // r = 0.1 gives floor(0.7) = 0, r = 0.5 gives 1 and r = 0.8 gives floor(2.1) = 2; even r = 1
    // stays at 2, inside the table.
    const char* line = kLines[static_cast<int>(std::floor(rt::random() * 2 + 0.5))];
    heroine()->gotoAndStop(2);
    line_ = rt::make<reusables::playOtherSound>(line, heroineMouth());
    rt::need(_root, "semnI")->setVisible(true);
    _timpF = after(kWarningMs, &Tamsel_sc3::startTroll);
}

void Tamsel_sc3::startTroll() {
    // backSc may have enabled the game again during the warning, so it is disabled once more.
    disableGame();
    auto tr = rt::need(_root, "troll");
    rt::TweenProps to;
    to.x = tr->currentFrame() == 1 ? kLeftEnd : kRightEnd;
    rt::TweenOptions opts;
    opts.ease = rt::Ease::Linear;
    opts.onUpdate = rt::callback(this, &Tamsel_sc3::verPoz);
    opts.onComplete = rt::callback(this, &Tamsel_sc3::finTroll);
    _tweenV = rt::Tween::to(tr, kWalkSeconds, to, opts);
}

// Runs on each tween update. Walking left from 1300 at about 151 a second, the troll passes 800
// after some 3.3 s; walking right from -500 it passes 0 after about 3 s. From then until the walk
// ends, coming out of hiding means being caught at the next update.
void Tamsel_sc3::verPoz() {
    auto tr = rt::need(_root, "troll");
    bool onStage = tr->currentFrame() == 1 ? tr->x() < 800 : tr->x() > 0;
    if (onStage && !_bolAscuns) catchTroll();
}

// The frame holds the direction: 1 walks left, 2 walks right. A finished walk flips it and puts
// the troll beyond the edge the next walk starts from.
void Tamsel_sc3::finTroll() {
    auto tr = rt::need(_root, "troll");
    if (tr->currentFrame() == 1) {
        tr->gotoAndStop(2);
        tr->setX(kFromLeft);
    } else {
        tr->gotoAndStop(1);
        tr->setX(kFromRight);
    }
    Troll();
}

void Tamsel_sc3::stopPatrol() {
    if (_tweenV) _tweenV->stop();
    if (_timpF) _timpF->stop();
    rt::need(_root, "semnI")->setVisible(false);
    setHidingPlacesListen(false);
}

void Tamsel_sc3::heroinesTo(int frame) {
    for (const char* v : {"mcVessa", "mcVessa1", "mcVessa2"}) {
        auto h = rt::need(*sc_, v);
        h->gotoAndStop(frame);
        if (frame == 1) rt::need(*h, "gura")->gotoAndStop(1);
    }
}

void Tamsel_sc3::ascundeVessa(rt::Event& e) {
    int i = indexOf(_arrObAscuns, e.currentTarget);
    if (i < 0) return;
    disableGame();
    setHidingPlacesListen(false);
    _bolAscuns = true;
    auto back = rt::need(_root, "bt_back");
    // Compared exactly: the landscape must rest on a view, since any value but kRightView and
    // kLeftView takes the middle place.
    double x = sc_->x();
    if (x == kRightView) {
        back->setX(455);
        back->setY(280);
    } else if (x == kLeftView) {
        back->setX(110);
        back->setY(175);
    } else {
        back->setX(90);
        back->setY(185);
    }
    back->setVisible(true);
    back->setButtonMode(true);
    _arrObAscuns[i]->gotoAndStop(2);
    for (const char* v : {"mcVessa", "mcVessa1", "mcVessa2"}) rt::need(*sc_, v)->setVisible(false);
}

void Tamsel_sc3::backSc(rt::Event&) {
    if (!_bolAscuns) return;
    _bolAscuns = false;
    rt::need(_root, "bt_back")->setVisible(false);
    for (auto& place : _arrObAscuns) place->gotoAndStop(1);
    for (const char* v : {"mcVessa", "mcVessa1", "mcVessa2"}) rt::need(*sc_, v)->setVisible(true);
    heroinesTo(1);
    if (_trollSleep)
        setHidingPlacesListen(false);
    else
        enableGame();
}

void Tamsel_sc3::catchTroll() {
    // verPoz can call this on every update; the flag lets one catch through, and a new controller
    // starts with it false.
    if (_bolCatch) return;
    disableGame();
    if (line_ && line_->_myChannel) line_->_myChannel->stop();
    setHidingPlacesListen(false);
    _bolCatch = true;
    if (_tweenV) _tweenV->stop();
    if (_timpF) _timpF->stop();
    rt::need(_root, "semnI")->setVisible(false);
    auto tr = rt::need(_root, "troll");
    // Frames 3 and 4 go with walking left and right. The walk has to be stopped before, as verPoz
    // reads every frame but 1 as walking right.
    tr->gotoAndStop(tr->currentFrame() == 1 ? 3 : 4);
    heroinesTo(3);
    caughtSound_ = reusables::EffectSound::play(*_root, "bad_sound");
    if (caughtSound_) {
        caughtSound_->on(rt::ev::SOUND_COMPLETE, this, &Tamsel_sc3::stopSoundT);
    } else {
        // No channel means no completion event, so the scene goes on directly instead of waiting
        // for ever.
        rt::Event none;
        stopSoundT(none);
    }
}

void Tamsel_sc3::stopSoundT(rt::Event&) {
    if (caughtSound_) caughtSound_->off(rt::ev::SOUND_COMPLETE, this, &Tamsel_sc3::stopSoundT);
    heroinesTo(1);
    say("g3", heroineMouth(), &Tamsel_sc3::tryAgain);
}

void Tamsel_sc3::tryAgain() {
    heroinesTo(1);
    auto tr = rt::need(_root, "troll");
    tr->gotoAndStop(1);
    tr->setX(kFromRight);
    reiaGame();
}

// The option board: back to the chooser, or the scene once more with the points kept.
void Tamsel_sc3::reiaGame() {
    disableGame();
    // The last choice was left on frame 2. Clicks are taken only when the board has come all the
    // way down.
    for (auto& bt : _arrButOp) bt->gotoAndStop(1);
    rt::TweenProps down;
    down.y = kBoardShownY;
    rt::TweenOptions opts;
    opts.onComplete = rt::callback(this, &Tamsel_sc3::enableButOp);
    boardTween_ = rt::Tween::to(rt::need(_root, "placa_but"), 1, down, opts);
}

void Tamsel_sc3::enableButOp() {
    rt::need(_root, "cursor")->setVisible(true);
    for (auto& bt : _arrButOp) {
        bt->setButtonMode(true);
        bt->on(rt::ev::CLICK, this, &Tamsel_sc3::alegeOptiune);
    }
}

void Tamsel_sc3::disableButOp() {
    for (auto& bt : _arrButOp) {
        bt->setButtonMode(false);
        bt->off(rt::ev::CLICK, this, &Tamsel_sc3::alegeOptiune);
    }
}

void Tamsel_sc3::alegeOptiune(rt::Event& e) {
    int i = indexOf(_arrButOp, e.currentTarget);
    if (i < 0) return;
    rt::need(_root, "cursor")->setVisible(false);
    // Off before the board moves, so a second click cannot change chosen_, which boardUp reads a
    // second later.
    disableButOp();
    _arrButOp[i]->gotoAndStop(2);
    chosen_ = i;
    rt::TweenProps up;
    up.y = kBoardHiddenY;
    rt::TweenOptions opts;
    opts.onComplete = rt::callback(this, &Tamsel_sc3::boardUp);
    boardTween_ = rt::Tween::to(rt::need(_root, "placa_but"), 1, up, opts);
}

void Tamsel_sc3::boardUp() {
    if (chosen_ == 0)
        pornesteAnimatie2();
    else
        reiaScena();
}

void Tamsel_sc3::pornesteAnimatie2() {
    stopPatrol();
    rt::need(_root, "cursor")->gotoAndStop(1);
    reusables::NextButton::reset(_root);
    // findPath may give null or a clip deeper down; only direct children of the root are removed.
    for (const char* name : {"banner_3", "st", "dr", "sc_3"})
        if (auto c = rt::findPath(*_root, name); c && c->parent() == _root.get()) _root->removeChild(c);
    _root->gotoAndStop(1);
    Tamsel_main::placePicture(_root, 3, "main/mc");
    reusables::showPunctaj(_root, "txtPT");
    _root->addChild(rt::make<Tamsel_main>());
}

void Tamsel_sc3::reiaScena() {
    stopPatrol();
    // Passing through frame 1 makes the root leave frame 12 and enter it anew; the new controller
    // then starts with no candies, no ladder parts and _firstShow true.
    _root->gotoAndStop(1);
    _root->gotoAndStop(12);
    rt::need(_root, "fer_wait")->setVisible(false);
    Tamsel_main::placePicture(_root, 9, "sc_3/p13/mc");
    rt::need(_root, "sc_3/mcVessa/gura")->gotoAndStop(1);
    _root->addChild(rt::make<Tamsel_sc3>());
}

}  // namespace specialized::Niv2
