// Level 2, scene 3: the dig game on root frame 13, which gives the knife. Pictures grow in
// front of the holes, fall in and are covered; the bubble shows which one to dig up. Three
// right digs in a row win (two drawn pictures, then always the knife); a wrong one starts
// the three again. Every pending step belongs to one visit, so leaving cancels them all.
#include <algorithm>
#include <string>

#include "game/reusables/Shuffle.h"
#include "game/reusables/VarClass.h"
#include "game/specialized/Niv2/Tamsel_sc3.h"
#include "runtime/Lookup.h"
#include "runtime/Runtime.h"

namespace specialized::Niv2 {

using reusables::VarClass;

namespace {
constexpr double kGrowSeconds = 0.5, kFallSeconds = 0.5, kStripPassSeconds = 3;
constexpr double kObjectStartY = -35, kObjectStartScale = 0.05, kHoleY = 145, kStripEndY = 170;
}  // namespace

// The strip starts parked at -350, and a higher picture number stops it sooner: picture 1 runs 520
// down to 170 in 3 s, picture 5 only 100 down to -250 in 1 s. Numbers outside 1..5 are clamped, so
// 0 counts as 1 and 7 as 5.
Tamsel_sc3::StripStop Tamsel_sc3::stripStop(int picture) {
    static const StripStop kStops[] = {{3, 170}, {2.5, 65}, {2, -45}, {1.5, -155}, {1, -250}};
    return kStops[std::clamp(picture, 1, 5) - 1];
}

// The visit number is copied when the step is wrapped and compared when it fires. If visit 1 is
// cancelled (digVisit_ 2) and the game reopened (3), a late step of visit 1 is dropped although
// digOpen_ is true again. The weak pointer covers a controller that is already gone.
std::function<void()> Tamsel_sc3::inDig(void (Tamsel_sc3::*step)()) {
    auto run = rt::callback(this, step);
    int visit = digVisit_;
    return [this, run, visit, weak = std::weak_ptr<rt::Object>(weakSelf())] {
        if (auto keep = weak.lock(); keep && digOpen_ && visit == digVisit_) run();
    };
}

void Tamsel_sc3::tweenInDig(const rt::ClipPtr& clip, double seconds, rt::TweenProps props,
                            std::function<void()> done) {
    rt::TweenOptions opts;
    opts.ease = rt::Ease::Linear;
    int visit = digVisit_;
    opts.onComplete = [this, done = std::move(done), visit, weak = std::weak_ptr<rt::Object>(weakSelf())] {
        if (auto keep = weak.lock(); keep && digOpen_ && visit == digVisit_ && done) done();
    };
    digTweens_.push_back(rt::Tween::to(clip, seconds, props, opts));
}

void Tamsel_sc3::openDig() {
    _root->gotoAndStop(13);
    _arrLocM[0]->setVisible(false);
    enableGame();
    // After enableGame, because stopPatrol must have the last word on the hiding places: it leaves
    // them not listening.
    stopPatrol();
    hideGame();
}

void Tamsel_sc3::hideGame() {
    hide_ = rt::need(_root, "hideMc");
    digOpen_ = true;
    ++digVisit_;
    rt::need(*hide_, "mcVessa/gura")->gotoAndStop(1);
    _arrLocM[0]->setVisible(false);
    _nrIncercari = 0;

    int nivDif = std::clamp(VarClass::_nivDif, 0, 2);
    // The easiest level leaves out ob_0 and gr_0: nivDif 0 plays 1..3, nivDif 1 plays 0..3 and
    // nivDif 2 plays 0..4. Objects and holes are pushed in pairs, so the same index in both lists
    // means the same place.
    int first = nivDif == 0 ? 1 : 0;
    _nrObGropi = 3 + nivDif;
    _arrObJoc.clear();
    _arrGropiJoc.clear();
    for (int i = 0; i < 5; ++i) {
        auto ob = rt::need(*hide_, "ob_" + std::to_string(i));
        auto gr = rt::need(*hide_, "gr_" + std::to_string(i));
        bool inPlay = i >= first && i < first + _nrObGropi;
        ob->setVisible(inPlay);
        gr->setVisible(inPlay);
        if (!inPlay) continue;
        _arrObJoc.push_back(ob);
        _arrGropiJoc.push_back(gr);
    }
    _arrObCerute.clear();
    // Picture 1 is left out because finalTween1 keeps it for the third dig. With three holes the
    // list is 2 and 3, just enough for the first two digs.
    for (int p = 2; p <= _nrObGropi; ++p) _arrObCerute.push_back(p);
    _arrFrameOb.clear();
    for (int p = 1; p <= _nrObGropi; ++p) _arrFrameOb.push_back(p);
    _arrVieti.clear();
    for (int i = 0; i < 3; ++i) _arrVieti.push_back(rt::need(*hide_, "v_" + std::to_string(i)));

    reusables::shuffleInPlace(_arrObCerute);
    reusables::shuffleInPlace(_arrFrameOb);
    for (int i = 0; i < _nrObGropi; ++i) _arrObJoc[i]->gotoAndStop(_arrFrameOb[i]);
    btE = rt::make<reusables::ButtonClass>(rt::need(*hide_, "bt_exit"), this, &Tamsel_sc3::inchideJoc, false, false);
    startAnimOb();
}

void Tamsel_sc3::startAnimOb() {
    _obAnim = 0;
    digTweens_.clear();
    for (auto& ob : _arrObJoc) {
        rt::TweenProps grow;
        grow.scaleX = 1;
        grow.scaleY = 1;
        tweenInDig(ob, kGrowSeconds, grow, [this] { objectGrown(); });
    }
}

// Each object's tween ends here, and only the last one moves the game on: with four in play the
// first three calls return. startAnimOb must have set _obAnim to 0 before.
void Tamsel_sc3::objectGrown() {
    if (++_obAnim < _nrObGropi) return;
    digTimer_ = after(kShowWaitMs, &Tamsel_sc3::picaObGroapa);
}

void Tamsel_sc3::picaObGroapa() {
    if (!digOpen_) return;
    _obAnim = 0;
    digTweens_.clear();
    for (int i = 0; i < _nrObGropi; ++i) {
        rt::TweenProps fall;
        fall.y = kHoleY;
        tweenInDig(_arrObJoc[i], kFallSeconds, fall, [this, i] { objectFallen(i); });
    }
}

void Tamsel_sc3::objectFallen(int i) {
    _arrObJoc[i]->setVisible(false);
    if (++_obAnim < _nrObGropi) return;
    for (auto& gr : _arrGropiJoc) gr->gotoAndStop(2);
    // All holes are sent to frame 2 together, so the signal of the first one in play stands for
    // them all.
    _arrGropiJoc[0]->on("gataAcoperit", this, &Tamsel_sc3::holesCovered);
}

void Tamsel_sc3::holesCovered(rt::Event&) {
    _arrGropiJoc[0]->off("gataAcoperit", this, &Tamsel_sc3::holesCovered);
    if (!digOpen_) return;
    rt::need(*hide_, "mcVessa")->gotoAndStop(2);
    rt::need(*hide_, "bula")->setAlpha(1);
    rt::TweenProps pass;
    pass.y = kStripEndY;
    tweenInDig(rt::need(*hide_, "bula/mc"), kStripPassSeconds, pass, inDig(&Tamsel_sc3::finalTween1));
}

void Tamsel_sc3::finalTween1() {
    auto strip = rt::need(*hide_, "bula/mc");
    strip->setY(kParkedStripY);
    // _nrIncercari counts the right digs so far. With _arrObCerute 3, 2 the first round asks for
    // 3, the second for 2 and the third for picture 1, the knife.
    _frameAles = _nrIncercari < 2 ? _arrObCerute[_nrIncercari] : 1;
    StripStop stop = stripStop(_frameAles);
    rt::TweenProps to;
    to.y = stop.y;
    tweenInDig(strip, stop.seconds, to, inDig(&Tamsel_sc3::finalTween2));
}

void Tamsel_sc3::finalTween2() {
    _bolSound = true;
    rt::need(*hide_, "mcVessa")->gotoAndStop(1);
    digLine_ = rt::make<reusables::playOtherSound>("j15_1", rt::need(*hide_, "mcVessa/gura"),
                                                   inDig(&Tamsel_sc3::enableHide));
}

void Tamsel_sc3::enableHide() {
    for (auto& gr : _arrGropiJoc) {
        gr->setButtonMode(true);
        gr->on(rt::ev::CLICK, this, &Tamsel_sc3::alegeLoc);
    }
    rt::Runtime::get().hidePointer();
    rt::Runtime::get().startDrag(rt::need(*hide_, "sapa"), true);
    btE = rt::make<reusables::ButtonClass>(rt::need(*hide_, "bt_exit"), this, &Tamsel_sc3::inchideJoc, false, false);
}

void Tamsel_sc3::disableHide() {
    for (auto& gr : _arrGropiJoc) {
        gr->setButtonMode(false);
        gr->off(rt::ev::CLICK, this, &Tamsel_sc3::alegeLoc);
    }
    // cancelDig can get here with no visit open, when hide_ is null and there is no shovel to
    // park.
    if (hide_) {
        rt::Runtime::get().stopDrag();
        rt::need(*hide_, "sapa")->setX(kParkedShovelX);
    }
    if (btE) btE->removeAll();
    rt::Runtime::get().showPointer();
}

void Tamsel_sc3::alegeLoc(rt::Event& e) {
    holeDug_.reset();
    for (auto& gr : _arrGropiJoc)
        if (gr.get() == e.currentTarget) holeDug_ = gr;
    if (!holeDug_) return;
    disableHide();
    holeDug_->on("gataSapat", this, &Tamsel_sc3::holeDug);
    holeDug_->gotoAndStop(3);
}

void Tamsel_sc3::holeDug(rt::Event&) {
    if (!holeDug_) return;
    holeDug_->off("gataSapat", this, &Tamsel_sc3::holeDug);
    if (!digOpen_) return;
    int i = 0;
    while (i < _nrObGropi && _arrGropiJoc[i] != holeDug_) ++i;
    if (i == _nrObGropi) return;
    auto ob = _arrObJoc[i];
    ob->setVisible(true);
    dugRight_ = ob->currentFrame() == _frameAles;
    if (dugRight_) _arrVieti[_nrIncercari]->gotoAndStop(2);
    digEffect_ = (dugRight_ ? _soundC : _soundG).play(0, 0, VarClass::_vol);
    if (digEffect_) {
        digEffect_->on(rt::ev::SOUND_COMPLETE, this, &Tamsel_sc3::digSoundOver);
    } else {
        // Without a channel no completion event would come and the round would stop here, so the
        // next step is called at once.
        rt::Event none;
        digSoundOver(none);
    }
}

void Tamsel_sc3::digSoundOver(rt::Event&) {
    if (digEffect_) digEffect_->off(rt::ev::SOUND_COMPLETE, this, &Tamsel_sc3::digSoundOver);
    if (!digOpen_) return;
    rt::need(*hide_, "bula/mc")->setY(kParkedStripY);
    rt::need(*hide_, "bula")->setAlpha(0);
    if (dugRight_) {
        // Tested before the increment, so _nrIncercari stays within 0..2, the range of _arrVieti.
        if (_nrIncercari == 2) {
            winDig();
            return;
        }
        ++_nrIncercari;
    } else {
        // A wrong dig loses the whole run: after two right ones the count goes from 2 to 0, and
        // the asked pictures are put in a new order.
        _nrIncercari = 0;
        reusables::shuffleInPlace(_arrObCerute);
        for (auto& v : _arrVieti) v->gotoAndStop(1);
    }
    reiaAnim();
}

// Only the places are shuffled here; _arrObCerute keeps its order after a right dig, so the second
// round does not ask for the first picture again.
void Tamsel_sc3::reiaAnim() {
    reusables::shuffleInPlace(_arrFrameOb);
    for (auto& gr : _arrGropiJoc) gr->gotoAndStop(1);
    for (int i = 0; i < _nrObGropi; ++i) {
        auto& ob = _arrObJoc[i];
        ob->setY(kObjectStartY);
        ob->setScaleX(kObjectStartScale);
        ob->setScaleY(kObjectStartScale);
        ob->gotoAndStop(_arrFrameOb[i]);
        ob->setVisible(true);
    }
    startAnimOb();
}

void Tamsel_sc3::cancelDig() {
    // Raised first, so that any step fired while the rest is being stopped already belongs to an
    // old visit.
    ++digVisit_;
    digOpen_ = false;
    for (auto& t : digTweens_)
        if (t) t->stop();
    digTweens_.clear();
    if (digTimer_) digTimer_->stop();
    if (digLine_ && digLine_->_myChannel) digLine_->_myChannel->stop();
    digLine_.reset();
    if (digEffect_) {
        digEffect_->off(rt::ev::SOUND_COMPLETE, this, &Tamsel_sc3::digSoundOver);
        digEffect_->stop();
    }
    for (auto& gr : _arrGropiJoc) {
        gr->off("gataAcoperit", this, &Tamsel_sc3::holesCovered);
        gr->off("gataSapat", this, &Tamsel_sc3::holeDug);
    }
    // disableHide needs hide_ to park the shovel, so the reset comes last.
    disableHide();
    hide_.reset();
}

// The pending steps are cancelled before the root leaves frame 13, and Troll then starts the
// patrol that openDig stopped.
void Tamsel_sc3::winDig() {
    disableGame();
    cancelDig();
    _root->gotoAndStop(12);
    _nameElem = "el";
    _bolCutit = true;
    _arrLocM[0]->setVisible(true);
    _arrElem[3]->setAlpha(1);
    maresteElem(_arrElem[3]);
    Troll();
}

// Leaving early keeps nothing: hideGame sets _nrIncercari to 0 at the next visit, and _bolCutit is
// untouched.
void Tamsel_sc3::inchideJoc(rt::Event&) {
    if (btE) btE->removeAll();
    cancelDig();
    _root->gotoAndStop(12);
    _arrLocM[0]->setVisible(true);
    enableGame();
    Troll();
}

}  // namespace specialized::Niv2
