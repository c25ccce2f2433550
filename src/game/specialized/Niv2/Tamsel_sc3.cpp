#include "game/specialized/Niv2/Tamsel_sc3.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/reusables/EffectSound.h"
#include "game/reusables/InterstitialWait.h"
#include "game/reusables/NextButton.h"
#include "game/reusables/SceneEnd.h"
#include "game/reusables/ScoreText.h"
#include "game/reusables/VarClass.h"
#include "game/reusables/WideScene.h"
#include "game/reusables/punctajClass.h"
#include "runtime/Graphic.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Random.h"
#include "runtime/Runtime.h"
#include "runtime/Trace.h"

namespace specialized::Niv2 {

using reusables::VarClass;

using reusables::indexOf;
using reusables::mouseOff;

namespace {
void removeFromRoot(const rt::ClipPtr& root, const char* name) {
    if (auto c = rt::findPath(*root, name); c && c->parent() == root.get()) root->removeChild(c);
}
}  // namespace

Tamsel_sc3::Tamsel_sc3() = default;

Tamsel_sc3::~Tamsel_sc3() {
    if (_timpF) _timpF->stop();
    if (_tweenV) _tweenV->stop();
    // The level unloaded while the shovel stood in for the pointer: give the pointer back.
    if (digOpen_)
        if (auto* runtime = rt::Runtime::current()) {
            runtime->stopDrag();
            runtime->showPointer();
        }
}

void Tamsel_sc3::addStage() {
    rt::need(_root, "btn_next")->setVisible(false);
    rt::need(_root, "tabelaScor")->setVisible(false);
    if (auto mod = _root->module()) {
        _soundC = rt::Sound::library(*mod, "soundC");
        _soundG = rt::Sound::library(*mod, "soundG");
    }
    sc_ = rt::need(_root, "sc_3");
    banner_ = rt::need(_root, "banner_3");
}

void Tamsel_sc3::updateStage() { nextFrameSc(); }

void Tamsel_sc3::nextFrameSc() {
    for (const char* v : {"mcVessa", "mcVessa1", "mcVessa2"}) rt::need(*sc_, std::string(v) + "/gura")->gotoAndStop(1);
    rt::need(*sc_, "troll")->setVisible(false);
    rt::need(*sc_, "locScara")->setVisible(false);
    rt::need(*sc_, "scaraMc")->setVisible(false);

    _arrElem.clear();
    _arrElemFin.clear();
    for (int i = 0; i < 5; ++i) {
        _arrElem.push_back(rt::need(*sc_, "el_" + std::to_string(i)));
        _arrElemFin.push_back(rt::need(*banner_, "el_" + std::to_string(i)));
    }
    _arrDrag.assign(_arrElemFin.begin(), _arrElemFin.begin() + 3);
    _arrDrop.clear();
    for (int i = 0; i < 3; ++i) _arrDrop.push_back(rt::need(*sc_, "el_s" + std::to_string(i)));
    _arrBomboane.clear();
    for (int i = 0; i < kCandies; ++i) _arrBomboane.push_back(rt::need(*sc_, "b_" + std::to_string(i)));
    _arrOb = {rt::need(*sc_, "zapada"), rt::need(*sc_, "automat"), rt::need(*sc_, "casa/mc"),
              rt::need(*sc_, "gogoasa"),  rt::need(*sc_, "cutie"),   rt::need(*sc_, "scaraMc")};
    _arrElemGresite.clear();
    for (int i = 1; i <= 4; ++i) _arrElemGresite.push_back(rt::need(*sc_, "elG" + std::to_string(i)));
    _arrLocM = {rt::need(_root, "st"), rt::need(_root, "dr")};
    _arrObAscuns = {rt::need(*sc_, "brad1"), rt::need(*sc_, "acadea"), rt::need(*sc_, "brad2")};
    auto board = rt::need(_root, "placa_but");
    _arrButOp = {rt::need(*board, "bt_1"), rt::need(*board, "bt_2")};

    mouseOff(rt::need(_root, "snowMc"));
    mouseOff(rt::need(_root, "locElemM"));
    mouseOff(rt::need(*sc_, "anim"));
    auto back = rt::need(_root, "bt_back");
    back->setVisible(false);
    back->setAlpha(1);
    rt::need(*sc_, "mcVessa3")->setVisible(false);
    // At the hardest setting three candies wait under decoys.
    if (std::clamp(VarClass::_nivDif, 0, 2) == 2)
        for (int b : {2, 1, 7}) _arrBomboane[b]->setAlpha(0);
    for (auto& el : _arrElem)
        if (el->alpha() == 0) mouseOff(el);
    reusables::showPunctaj(_root, "txtPT");
    startGame();
    reusables::letItSnow(_root, rt::need(_root, "snowMc"), kSnowflakes);
}

void Tamsel_sc3::startGame() {
    enableGame();
    Troll();
}

rt::ClipPtr Tamsel_sc3::heroine() const {
    if (sc_->x() == kLeftView) return rt::need(*sc_, "mcVessa1");
    if (sc_->x() == kRightView) return rt::need(*sc_, "mcVessa2");
    return rt::need(*sc_, "mcVessa");
}

rt::ClipPtr Tamsel_sc3::heroineMouth() const { return rt::need(*heroine(), "gura"); }

void Tamsel_sc3::setHidingPlacesListen(bool on) {
    for (auto& place : _arrObAscuns) {
        place->setButtonMode(on);
        if (on)
            place->on(rt::ev::CLICK, this, &Tamsel_sc3::ascundeVessa);
        else
            place->off(rt::ev::CLICK, this, &Tamsel_sc3::ascundeVessa);
    }
}

// The scene's clicks on or off: what enableGame switches on (under its conditions) and
// disableGame switches off.
void Tamsel_sc3::switchGame(bool on) {
    auto wire = [&](const rt::ClipPtr& clip, const char* event, void (Tamsel_sc3::*method)(rt::Event&), bool hand) {
        if (hand) clip->setButtonMode(on);
        if (on)
            clip->on(event, this, method);
        else
            clip->off(event, this, method);
    };
    for (auto& el : _arrElem)
        if (!on || el->alpha() == 1) wire(el, rt::ev::CLICK, &Tamsel_sc3::clicElem, true);
    for (int i = 0; i < static_cast<int>(_arrOb.size()); ++i)
        if (!on || i == zapada || _arrOb[i]->currentFrame() == 1) wire(_arrOb[i], rt::ev::CLICK, &Tamsel_sc3::clicOb, true);
    for (auto& arrow : _arrLocM) {
        if (on) arrow->setButtonMode(true);
        wire(arrow, rt::ev::MOUSE_DOWN, &Tamsel_sc3::downLoc, false);
    }
    for (auto& candy : _arrBomboane)
        if (!on || candy->alpha() == 1) wire(candy, rt::ev::CLICK, &Tamsel_sc3::clicBomboane, true);
    for (auto& part : _arrDrag) {
        if (on && part->alpha() != 1) continue;
        wire(part, rt::ev::MOUSE_DOWN, &Tamsel_sc3::downElem, true);
        wire(part, rt::ev::MOUSE_UP, &Tamsel_sc3::upElem, false);
    }
    for (auto& decoy : _arrElemGresite) wire(decoy, rt::ev::CLICK, &Tamsel_sc3::clicElemGresit, false);
}

void Tamsel_sc3::enableGame() {
    switchGame(true);
    if (!_trollSleep) setHidingPlacesListen(true);
    auto tr = rt::need(*sc_, "troll");
    if (_trollSleep && !_bolCheie && tr->currentFrame() == 2) {
        auto key = rt::need(*tr, "mc");
        key->setButtonMode(true);
        key->on(rt::ev::CLICK, this, &Tamsel_sc3::clicCheie);
    }
    rt::need(_root, "bt_back")->on(rt::ev::CLICK, this, &Tamsel_sc3::backSc);
    _bolSound = false;
}

void Tamsel_sc3::disableGame() {
    rt::need(_root, "cursor")->gotoAndStop(1);
    switchGame(false);
}

void Tamsel_sc3::showArrows(bool left, bool right) {
    _arrLocM[0]->setVisible(left);
    _arrLocM[1]->setVisible(right);
}

void Tamsel_sc3::downLoc(rt::Event& e) {
    int i = indexOf(_arrLocM, e.currentTarget);
    if (i < 0) return;
    showArrows(true, true);
    sc_->setX(sc_->x() + (i == 0 ? 800 : -800));
    if (sc_->x() == kRightView) _arrLocM[1]->setVisible(false);
    if (sc_->x() == kLeftView) _arrLocM[0]->setVisible(false);
}

// Collecting: the thing flies to the spot above Vessa, grows, and then goes to the bar.
void Tamsel_sc3::clicElem(rt::Event& e) {
    int i = indexOf(_arrElem, e.currentTarget);
    if (i < 0) return;
    disableGame();
    _arrElem[i]->setFilters({});
    tmp = i;
    _nameElem = "el";
    if (i == 3) {
        openDig();
        return;
    }
    maresteElem(_arrElem[i]);
}

void Tamsel_sc3::clicBomboane(rt::Event& e) {
    int i = indexOf(_arrBomboane, e.currentTarget);
    if (i < 0) return;
    disableGame();
    tmp = -1;
    _nameElem = "b_";
    maresteElem(_arrBomboane[i]);
}

void Tamsel_sc3::maresteElem(const rt::ClipPtr& clip) {
    _mcMarit = clip;
    _tmpE = _nameElem == "el" ? indexOf(_arrElem, clip.get()) : indexOf(_arrBomboane, clip.get());
    rt::make<reusables::punctajClass>(rt::need<rt::TextField>(_root, "txtPunctaj"),
                                      rt::need<rt::TextField>(_root, "txtPT"), kPointsPerThing, 0);
    sc_->setChildIndex(clip.get(), sc_->numChildren() - 1);
    rt::Point to = sc_->globalToLocal(rt::need(_root, "locElemM")->localToGlobal({0, 0}));
    rt::TweenProps fly;
    fly.x = to.x;
    fly.y = to.y;
    fly.scaleX = 3;
    fly.scaleY = 3;
    rt::TweenOptions opts;
    opts.onComplete = rt::callback(this, &Tamsel_sc3::goFinalElem);
    rt::Tween::to(clip, kFlySeconds, fly, opts);
    _bolSound = true;
    // round(r x 3), halves up: the end lines are drawn half as often as the inner ones.
    const std::string& praise = _arrSoundCJ[static_cast<size_t>(std::floor(rt::random() * 3 + 0.5))];
    if (VarClass::_vol > 0) line_ = rt::make<reusables::playOtherSound>(praise, heroineMouth());
}

void Tamsel_sc3::goFinalElem() { timer_ = after(kShownMs, &Tamsel_sc3::shownEnough); }

void Tamsel_sc3::shownEnough() {
    if (!_mcMarit) return;
    _mcMarit->setVisible(false);
    if (_nameElem == "el") {
        if (_tmpE >= 0) _arrElemFin[_tmpE]->setAlpha(1);
    } else {
        ++_nrBomboane;
        rt::need<rt::TextField>(*banner_, "txtNr")->setText(std::to_string(kCandies - _nrBomboane));
    }
    _mcMarit.reset();
    enableGame();
}

void Tamsel_sc3::say(const std::string& line, const rt::ClipPtr& mouth, void (Tamsel_sc3::*then)()) {
    line_ = rt::make<reusables::playOtherSound>(line, mouth, rt::callback(this, then));
}

void Tamsel_sc3::clicOb(rt::Event& e) {
    int i = indexOf(_arrOb, e.currentTarget);
    if (i < 0) return;
    disableGame();
    tmp = i;
    auto& ob = _arrOb[i];
    auto rightMouth = rt::need(*sc_, "mcVessa2/gura");
    switch (i) {
        case zapada:
            ob->gotoAndStop(ob->currentFrame() + 1);
            if (ob->currentFrame() >= 9) mouseOff(ob);
            enableGame();
            break;
        case automat:
            ob->gotoAndStop(2);
            _arrBomboane[0]->setAlpha(1);
            enableGame();
            break;
        case usa:
            if (_bolCheie) {
                _arrElemFin[4]->setVisible(false);
                auto casa = rt::need(*sc_, "casa");
                casa->on("gataCasa", this, &Tamsel_sc3::houseOpen);
                casa->play();
            } else {
                ob->gotoAndPlay(2);
                _bolSound = true;
                say("j10_1", rt::need(*sc_, "mcVessa/gura"), &Tamsel_sc3::goBackBula);
            }
            break;
        case gogoasa:
            if (_bolScara && _bolCutit) {
                _arrElemFin[3]->setVisible(false);
                cutDonut();
            } else if (_bolScara) {
                _bolSound = true;
                ob->gotoAndStop(3);
                timer_ = after(kReactionMs, &Tamsel_sc3::goBackBula);
            } else {
                rt::need(*sc_, "locScara")->setVisible(true);
                _bolSound = true;
                ob->gotoAndStop(2);
                say("j12_1", rightMouth, &Tamsel_sc3::goBackBula);
            }
            break;
        case cutie:
            _bolSound = true;
            if (_nrBomboane >= kCandies) {
                ob->gotoAndStop(3);
                timer_ = after(kReactionMs, &Tamsel_sc3::goBackBula);
            } else {
                ob->gotoAndStop(2);
                say("j11_1", rightMouth, &Tamsel_sc3::goBackBula);
            }
            break;
        case scaraMc:
            ob->gotoAndPlay(2);
            _bolSound = true;
            timer_ = after(kReactionMs, &Tamsel_sc3::goBackBula);
            break;
        default:
            enableGame();
            break;
    }
}

void Tamsel_sc3::goBackBula() {
    if (tmp >= 0 && tmp < static_cast<int>(_arrOb.size())) _arrOb[tmp]->gotoAndStop(1);
    enableGame();
}

void Tamsel_sc3::clicElemGresit(rt::Event& e) {
    int i = indexOf(_arrElemGresite, e.currentTarget);
    if (i < 0) return;
    auto& decoy = _arrElemGresite[i];
    if (std::clamp(VarClass::_nivDif, 0, 2) < 2) {
        if (decoy->currentFrame() == 1) decoy->gotoAndPlay(3);
        return;
    }
    disableGame();
    decoy->gotoAndStop(2);
    static const int kUnder[] = {2, 1, -1, 7};
    if (kUnder[i] >= 0) _arrBomboane[kUnder[i]]->setAlpha(1);
    enableGame();
}

// The ladder: parts carried from the bar to the frame's slots, bottom first.
void Tamsel_sc3::downElem(rt::Event& e) {
    if (_dragBol) return;
    int i = indexOf(_arrDrag, e.currentTarget);
    if (i < 0) return;
    disableGame();
    _bolSound = true;
    auto& part = _arrDrag[i];
    part->on(rt::ev::MOUSE_UP, this, &Tamsel_sc3::upElem);
    sc_->setX(kRightView);
    showArrows(true, false);
    _dragBol = true;
    _tmpDrag = i;
    _currX = part->x();
    _currY = part->y();
    _currInd = banner_->getChildIndex(part.get());
    part->gotoAndStop(2);
    banner_->setChildIndex(part.get(), banner_->numChildren() - 1);
    rt::Runtime::get().startDrag(part, true);
}

void Tamsel_sc3::upElem(rt::Event&) {
    if (!_dragBol || _tmpDrag < 0 || _puse >= 3) return;
    auto& part = _arrDrag[_tmpDrag];
    if (!part->hitTestObject(*_arrDrop[_puse])) return;
    disableGame();
    part->setAlpha(0);
    rt::Runtime::get().stopDrag();
    banner_->setChildIndex(part.get(), _currInd);
    part->setX(_currX);
    part->setY(_currY);
    part->gotoAndStop(1);
    _arrDrop[_puse]->gotoAndStop(_tmpDrag + 2);
    ++_puse;
    _dragBol = false;
    if (_puse < 3)
        enableGame();
    else
        verificaScara();
}

void Tamsel_sc3::verificaScara() {
    bool right = true;
    for (int i = 0; i < 3; ++i) right = right && _arrDrop[i]->currentFrame() == i + 2;
    if (right) {
        rt::need(*sc_, "locScara")->setVisible(false);
        rt::need(*sc_, "scaraMc")->setVisible(true);
        _bolScara = true;
        effect_ = reusables::EffectSound::play(*_root, "magic");
        rt::make<reusables::punctajClass>(rt::need<rt::TextField>(_root, "txtPunctaj"),
                                          rt::need<rt::TextField>(_root, "txtPT"), kLadderPoints, 0);
        if (effect_)
            effect_->on(rt::ev::SOUND_COMPLETE, this, &Tamsel_sc3::ladderCheered);
        else
            enableGame();
        return;
    }
    _bolSound = true;
    say("g1", rt::need(*sc_, "mcVessa2/gura"), &Tamsel_sc3::resetScara);
    rt::make<reusables::punctajClass>(rt::need<rt::TextField>(_root, "txtPunctaj"),
                                      rt::need<rt::TextField>(_root, "txtPT"), kWrongLadderPoints, 1);
}

void Tamsel_sc3::ladderCheered(rt::Event&) {
    if (effect_) effect_->off(rt::ev::SOUND_COMPLETE, this, &Tamsel_sc3::ladderCheered);
    enableGame();
}

void Tamsel_sc3::resetScara() {
    for (auto& part : _arrDrag) part->setAlpha(1);
    for (auto& slot : _arrDrop) slot->gotoAndStop(1);
    _puse = 0;
    enableGame();
}

// The donut and the troll's sleep.
void Tamsel_sc3::cutDonut() {
    stopPatrol();
    rt::need(*sc_, "mcVessa2")->setVisible(false);
    auto onLadder = rt::need(*sc_, "mcVessa3");
    onLadder->setVisible(true);
    onLadder->gotoAndPlay(2);
    auto donut = _arrOb[gogoasa];
    donut->on("gataGogoasa", this, &Tamsel_sc3::donutDown);
    donut->gotoAndPlay(4);
}

void Tamsel_sc3::donutDown(rt::Event&) {
    _arrOb[gogoasa]->off("gataGogoasa", this, &Tamsel_sc3::donutDown);
    _arrOb[cutie]->setVisible(false);
    rt::need(*sc_, "mcVessa2")->setVisible(true);
    rt::need(*sc_, "mcVessa3")->setVisible(false);
    rt::need(*sc_, "troll")->setVisible(true);
    auto anim = rt::need(*sc_, "anim");
    anim->on("gataAnim", this, &Tamsel_sc3::animOver);
    anim->gotoAndStop(_nrBomboane >= kCandies ? 3 : 2);
}

void Tamsel_sc3::animOver(rt::Event&) {
    rt::need(*sc_, "anim")->off("gataAnim", this, &Tamsel_sc3::animOver);
    if (_nrBomboane < kCandies) {
        reiaGame();
        return;
    }
    auto tr = rt::need(*sc_, "troll");
    tr->gotoAndStop(2);
    tr->on("gataTroll", this, &Tamsel_sc3::trollAsleep);
}

void Tamsel_sc3::trollAsleep(rt::Event&) {
    rt::need(*sc_, "troll")->off("gataTroll", this, &Tamsel_sc3::trollAsleep);
    _trollSleep = true;
    say("t1", rt::need(*sc_, "troll/mc2/gura"), &Tamsel_sc3::trollSpoke);
}

void Tamsel_sc3::trollSpoke() {
    say("j13_1", rt::need(*sc_, "mcVessa2/gura"), &Tamsel_sc3::enableGame);
}

void Tamsel_sc3::clicCheie(rt::Event&) {
    auto tr = rt::need(*sc_, "troll");
    auto key = rt::need(*tr, "mc");
    key->off(rt::ev::CLICK, this, &Tamsel_sc3::clicCheie);
    key->setButtonMode(false);
    disableGame();
    tr->gotoAndStop(3);
    _bolCheie = true;
    _nameElem = "el";
    _arrElem[4]->setAlpha(1);
    maresteElem(_arrElem[4]);
}

// The end: the house opens, the table, the interstitial, the next button.
void Tamsel_sc3::houseOpen(rt::Event&) {
    rt::need(*sc_, "casa")->off("gataCasa", this, &Tamsel_sc3::houseOpen);
    _bolSound = true;
    say("j14_1", rt::need(*sc_, "mcVessa/gura"), &Tamsel_sc3::arataScor);
}

void Tamsel_sc3::arataScor() {
    table_ = reusables::SceneEnd::showTable(_root, rt::callback(this, &Tamsel_sc3::tableClosed));
}

void Tamsel_sc3::tableClosed() { reusables::InterstitialWait::start(_root, rt::callback(this, &Tamsel_sc3::showNext)); }

void Tamsel_sc3::showNext() {
    nextButton_ = rt::make<reusables::ButtonClass>(reusables::NextButton::reveal(_root), this,
                                                   &Tamsel_sc3::pornesteAnimatie, false, false);
}

void Tamsel_sc3::pornesteAnimatie(rt::Event&) {
    if (nextButton_) nextButton_->removeAll();
    rt::need(_root, "cursor")->gotoAndStop(1);
    reusables::NextButton::reset(_root);
    for (const char* name : {"banner_3", "st", "dr"}) removeFromRoot(_root, name);
    dispatchEvent("finGame", true);
}

RT_REGISTER_CLASS(Tamsel_sc3, "specialized::Niv2::Tamsel_sc3");

}  // namespace specialized::Niv2
