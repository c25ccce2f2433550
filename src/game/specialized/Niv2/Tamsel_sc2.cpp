/*
 * Runs a search scene around a code lock, an owl, a fox and a lake. setUp gathers the clips,
 * adapts them to the difficulty and draws a code of three digits, which hints in the scene show
 * and the lock's wheels must match. Clicks disable the scene and each path leads back to
 * enableScene, while things found pass through collect, flown and shownEnough. Three counted
 * things make the lake give up its oar, the cup game wins it, and the next click on the lake
 * crosses it and ends the scene. The games use their own root frames and return to kSceneFrame.
 */
#include "game/specialized/Niv2/Tamsel_sc2.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/reusables/Clickable.h"
#include "game/reusables/FoundObject.h"
#include "game/reusables/NumberedClips.h"
#include "game/reusables/ScoreText.h"
#include "game/reusables/VarClass.h"
#include "game/reusables/WideScene.h"
#include "game/reusables/punctajClass.h"
#include "game/specialized/Niv2/Tamsel_main.h"
#include "game/specialized/Niv2/WinterSceneEnd.h"
#include "runtime/Graphic.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Random.h"
#include "runtime/Runtime.h"
#include "runtime/Tween.h"

namespace specialized::Niv2 {

using reusables::ButtonClass;
using reusables::VarClass;
using reusables::minigames::albaNeagraGame;
using reusables::minigames::watchGameAs;

using reusables::indexOf;
using reusables::mouseOff;
using reusables::numberedClips;

namespace {
// The root's frames of the scene and of its two games.
constexpr int kSceneFrame = 8, kCupsFrame = 9, kIciclesFrame = 10;

}  // namespace

// For r from 0 to 1 the result lies between 2 and 9: r = 0.5 gives 3.5, rounded to 4, so 6.
// Because of the rounding, 2 and 9 come up about half as often as the digits between them.
int Tamsel_sc2::drawDigit(double r) { return static_cast<int>(std::lround(r * 7)) + 2; }

Tamsel_sc2::Tamsel_sc2() = default;

void Tamsel_sc2::addStage() {
    rt::need(_root, "btn_next")->setVisible(false);
    rt::need(_root, "tabelaScor")->setVisible(false);
    if (auto mod = _root->module()) {
        soundC = rt::Sound::library(*mod, "soundC");
        soundG = rt::Sound::library(*mod, "soundG");
        magic = rt::Sound::library(*mod, "magic");
    }
}

void Tamsel_sc2::updateStage() { setUp(); }

void Tamsel_sc2::setUp() {
    sc_ = rt::need(_root, "sc_2");
    for (const char* v : {"mcVessa1", "mcVessa", "mcVessa2"}) rt::need(*sc_, std::string(v) + "/gura")->gotoAndStop(1);
    mcBula_ = rt::need(*sc_, "mcBula");
    auto banner = rt::need(_root, "banner_2");
    _arrElem = numberedClips(*sc_, "el_", 0, 4);
    _arrElemFin = numberedClips(*banner, "el_", 0, 4);
    _arrOb.clear();
    // The order must match the constants (zapada, cifru, lac and so on) with which _arrOb is
    // indexed.
    for (const char* name : {"zapada", "buturuga", "piatra1", "piatra2", "buhu", "cifru", "vulpe", "lac", "scorbura"})
        _arrOb.push_back(rt::need(*sc_, name));
    _arrNrCod = numberedClips(*sc_, "nr_", 0, 2);
    // The wheels are children of the lock, so they grow and move with it when it is zoomed.
    _arrCasete = numberedClips(*_arrOb[cifru], "c_", 0, 2);
    _arrElemGresite = numberedClips(*sc_, "elG", 1, 4);
    _arrLocM = {rt::need(_root, "st"), rt::need(_root, "dr")};

    applyDifficulty();
    drawCode();
    reusables::beginWideScene(_root, _arrElem, "txtPT", kSnowflakes, [this] { openingSpeech(); },
                              [this] { enableScene(); });
}

void Tamsel_sc2::applyDifficulty() {
    auto place = [](const rt::ClipPtr& c, double x, double y) {
        c->setX(x);
        c->setY(y);
    };
    auto off = [](const rt::ClipPtr& c) {
        c->setVisible(false);
        mouseOff(c);
    };
    // Each difficulty leaves one way to every digit. On 0 the third digit is open to view, decoy 0
    // shows the first and piatra1 the second. On 1 the second is open, buturuga shows the first
    // and piatra2 the third. On 2 the first two are open and decoy 2 uncovers the third. The hint
    // objects that are not needed are switched off, so a change here must be matched in
    // decoyClicked.
    switch (std::clamp(VarClass::_nivDif, 0, 2)) {
        case 0:
            place(_arrNrCod[0], -910, 160);
            place(_arrNrCod[2], 300, -195);
            _arrNrCod[2]->setAlpha(1);
            off(_arrOb[buturuga]);
            off(_arrOb[piatra2]);
            break;
        case 1:
            place(_arrNrCod[1], -650, -120);
            _arrNrCod[1]->setAlpha(1);
            off(_arrOb[piatra1]);
            break;
        default:
            place(_arrNrCod[0], -510, -140);
            _arrNrCod[0]->setAlpha(1);
            place(_arrNrCod[1], 1050, 30);
            _arrNrCod[1]->setScaleX(0.8);
            _arrNrCod[1]->setScaleY(0.8);
            _arrNrCod[1]->setAlpha(1);
            place(_arrNrCod[2], -285, 130);
            off(_arrOb[buturuga]);
            off(_arrOb[piatra1]);
            off(_arrOb[piatra2]);
            break;
    }
}

void Tamsel_sc2::drawCode() {
    for (int k = 0; k < 3; ++k) {
        _arrCod[k] = drawDigit(rt::random());
        // Digit d stands on frame d + 1, so a 6 is shown by frame 7. The digits do not take the
        // pointer, so a click on one goes to what lies under it.
        _arrNrCod[k]->gotoAndStop(_arrCod[k] + 1);
        mouseOff(_arrNrCod[k]);
    }
}

void Tamsel_sc2::openingSpeech() {
    sc_->setChildIndex(mcBula_.get(), sc_->numChildren() - 1);
    static const reusables::LineStep<Tamsel_sc2> kOpening{1, "j4_1", "mcVessa/gura", &Tamsel_sc2::enableScene};
    sayStep(kOpening, mcBula_, sc_);
}

// The scene's idle state: what can be clicked now.
void Tamsel_sc2::enableScene() {
    reusables::visibleTakeClicks(_arrElem, this, &Tamsel_sc2::elementClicked);
    for (int i = 0; i < static_cast<int>(_arrOb.size()); ++i) {
        auto& ob = _arrOb[i];
        // The snow and the lake are listened to on every frame, because they take several clicks.
        // The others react only on frame 1, which keeps a hint from being asked for again while it
        // is showing and leaves the opened lock alone.
        if (i != zapada && i != lac && ob->currentFrame() != 1) continue;
        reusables::takeClicks(ob, rt::ev::CLICK, this, &Tamsel_sc2::objectClicked);
    }
    for (auto& arrow : _arrLocM) reusables::takeClicks(arrow, rt::ev::MOUSE_DOWN, this, &Tamsel_sc2::arrowDown);
    // A click on the closed lock zooms into it: its drawings at that size are drawn ahead, not
    // on that frame. Asked for here, after the opening, rather than as the scene is set up,
    // where the worker drew them during the scene's first frame (5.3 ms).
    if (_arrOb[cifru]->currentFrame() == 1) rt::Runtime::get().drawAheadAt(*_arrOb[cifru], kLockZoom);
    // The wheels turn only while the lock is zoomed in.
    if (_bolCifru)
        for (auto& wheel : _arrCasete) reusables::takeClicks(wheel, rt::ev::CLICK, this, &Tamsel_sc2::wheelClicked);
    for (auto& decoy : _arrElemGresite) decoy->on(rt::ev::CLICK, this, &Tamsel_sc2::decoyClicked);
}

void Tamsel_sc2::disableScene() {
    rt::need(_root, "cursor")->gotoAndStop(1);
    reusables::dropAllClicks(_arrElem, this, &Tamsel_sc2::elementClicked);
    reusables::dropAllClicks(_arrOb, this, &Tamsel_sc2::objectClicked);
    for (auto& arrow : _arrLocM) arrow->off(rt::ev::MOUSE_DOWN, this, &Tamsel_sc2::arrowDown);
    // Dropped whether or not the lock is zoomed, since the zoom may have ended after the wheels
    // were enabled.
    reusables::dropAllClicks(_arrCasete, this, &Tamsel_sc2::wheelClicked);
    for (auto& decoy : _arrElemGresite) decoy->off(rt::ev::CLICK, this, &Tamsel_sc2::decoyClicked);
}

void Tamsel_sc2::zoomIn() {
    // The flag does three jobs: it lets enableScene wake the wheels, tells a second click on the
    // lock to zoom out, and closes the hollow (scorbura) to clicks.
    _bolCifru = true;
    auto& lock = _arrOb[cifru];
    lock->setScaleX(kLockZoom);
    lock->setScaleY(kLockZoom);
    lock->setX(kLockInX);
    lock->setY(kLockInY);
}

void Tamsel_sc2::zoomOut() {
    // Callers need not know whether the lock is zoomed. Without this test, a call after the lock
    // was opened would move it away from the place wheelStopped gave it.
    if (!_bolCifru) return;
    _bolCifru = false;
    auto& lock = _arrOb[cifru];
    lock->setScaleX(1);
    lock->setScaleY(1);
    lock->setX(kLockOutX);
    lock->setY(kLockOutY);
}

void Tamsel_sc2::arrowDown(rt::Event& e) {
    int i = indexOf(_arrLocM, e.currentTarget);
    if (i < 0) return;
    // The lock goes back to its size and place before the view moves.
    zoomOut();
    reusables::scrollView(sc_, _arrLocM, i, kLeftView, kRightView);
}

rt::ClipPtr Tamsel_sc2::mouthOnShow() const {
    if (sc_->x() == kLeftView) return rt::need(*sc_, "mcVessa1/gura");
    if (sc_->x() == kRightView) return rt::need(*sc_, "mcVessa2/gura");
    // This fourth position is set only in crossed, when Vessa stands on the far side of the lake.
    if (sc_->x() == kAcross) return rt::need(*sc_, "mcVessa3/gura");
    return rt::need(*sc_, "mcVessa/gura");
}

void Tamsel_sc2::decoyClicked(rt::Event& e) {
    int i = indexOf(_arrElemGresite, e.currentTarget);
    if (i < 0) return;
    auto& decoy = _arrElemGresite[i];
    int nivDif = std::clamp(VarClass::_nivDif, 0, 2);
    // Only the easiest setting uses decoy 0 as a timed hint. On difficulty 2 decoy 1 merely
    // changes frame, and decoy 2 uncovers the third digit for good, as no timer is started for it.
    // Any other decoy plays its animation, and only from frame 1.
    if (nivDif == 0 && i == 0) {
        showDigit(0, decoy);
    } else if (nivDif == 2 && i == 1) {
        decoy->gotoAndStop(2);
    } else if (nivDif == 2 && i == 2) {
        decoy->gotoAndStop(2);
        _arrNrCod[2]->setAlpha(1);
    } else if (decoy->currentFrame() == 1) {
        decoy->gotoAndPlay(3);
    }
}

void Tamsel_sc2::showDigit(int k, const rt::ClipPtr& by) {
    _nrCod = k;
    by->gotoAndStop(2);
    _arrNrCod[k]->setAlpha(1);
    // The player can go on while the digit is showing; only the clip that showed it is held back,
    // if it is one of _arrOb, by standing on frame 2.
    enableScene();
    // Each hint keeps its own clock, so a second hint shown meanwhile leaves the first one's
    // end where it was.
    auto& timer = hintTimers_[k];
    // Stops an earlier clock of the same digit, so that it cannot hide the digit before the new
    // kHintMs have passed.
    if (timer) timer->stop();
    std::weak_ptr<rt::Object> alive = weakSelf();
    timer = rt::make<rt::Timer>(kHintMs, 1);
    // The timer can outlive the controller; the weak reference makes a late tick do nothing.
    timer->on(rt::ev::TIMER, [this, alive, k](rt::Event&) {
        if (auto keep = alive.lock()) hideDigit(k);
    });
    timer->start();
}

void Tamsel_sc2::hideDigit(int k) {
    _arrNrCod[k]->setAlpha(0);
    // The first digit can have been shown by buturuga or by decoy 0, depending on the difficulty,
    // so both go back to frame 1. The frames are reset before enableScene, which reads them.
    if (k == 0) {
        _arrOb[buturuga]->gotoAndStop(1);
        _arrElemGresite[0]->gotoAndStop(1);
    } else {
        _arrOb[k == 1 ? piatra1 : piatra2]->gotoAndStop(1);
    }
    enableScene();
}

void Tamsel_sc2::objectClicked(rt::Event& e) {
    int i = indexOf(_arrOb, e.currentTarget);
    if (i < 0) return;
    tmp = i;
    // Every case below has to end in enableScene or in the end of the scene, directly or by a
    // callback, or nothing could be clicked again.
    disableScene();
    auto& ob = _arrOb[i];
    switch (i) {
        case zapada:
            // One frame per click, never past kSnowCleared; once there, the heap lets the pointer
            // through.
            ob->gotoAndStop(std::min(ob->currentFrame() + 1, kSnowCleared));
            if (ob->currentFrame() >= kSnowCleared) mouseOff(ob);
            enableScene();
            break;
        case buturuga:
            showDigit(0, ob);
            break;
        case piatra1:
            showDigit(1, ob);
            break;
        case piatra2:
            zoomOut();
            showDigit(2, ob);
            break;
        case buhu:
            // The call to enableScene is made inside startWatch.
            startWatch();
            break;
        case cifru:
            if (_bolCifru) {
                zoomOut();
                enableScene();
            } else {
                // The scene stays disabled while the line is spoken; lockLineOver then enables it,
                // and with _bolCifru up the wheels become clickable.
                zoomIn();
                line_ = rt::make<reusables::playOtherSound>("j6_1", rt::need(*sc_, "mcVessa/gura"),
                                                            rt::callback(this, &Tamsel_sc2::lockLineOver));
            }
            break;
        case vulpe:
            zoomOut();
            // The fox gives the ring only for the blackberries. Without them it shows frame 2 for
            // kRefusalMs, and refusalOver puts it back so that it can be asked again.
            if (_bolMure) {
                _arrElemFin[mure]->setVisible(false);
                ob->gotoAndStop(3);
                _arrElem[ring]->setAlpha(1);
                collect(ring);
            } else {
                ob->gotoAndStop(2);
                timer_ = after(kRefusalMs, &Tamsel_sc2::refusalOver);
            }
            break;
        case lac:
            // The order of the tests matters. _nrElem stays at 3 after the things are handed over,
            // so _bolLac has to be looked at before it, or the oar would rise a second time; and
            // crossing needs both flags, so it comes before the reminder that needs only the
            // first.
            if (_bolLac && _bolVasla) {
                _arrElemFin[vasla]->setVisible(false);
                reusables::showArrows(_arrLocM, false, false);
                rt::need(*sc_, "mcVessa2")->setVisible(false);
                ob->on("gataVessaLac", this, &Tamsel_sc2::crossed);
                ob->gotoAndStop("anim");
            } else if (_bolLac) {
                ob->gotoAndStop("bula");
                line_ = rt::make<reusables::playOtherSound>("j7_1", rt::need(*sc_, "mcVessa2/gura"),
                                                            rt::callback(this, &Tamsel_sc2::oarAskedAgain));
            } else if (_nrElem == 3) {
                for (int n = rope; n <= lantern; ++n) _arrElemFin[n]->setVisible(false);
                auto& oar = _arrElem[vasla];
                // The oar shows at once but takes clicks only after oarRisen's line, when oarAsked
                // enables the scene.
                oar->setAlpha(1);
                oar->setMouseEnabled(true);
                oar->setMouseChildren(true);
                _bolLac = true;
                ob->on("gataLac", this, &Tamsel_sc2::oarRisen);
                ob->gotoAndPlay(3);
            } else {
                ob->gotoAndStop(2);
                line_ = rt::make<reusables::playOtherSound>("j5_1", rt::need(*sc_, "mcVessa2/gura"),
                                                            rt::callback(this, &Tamsel_sc2::lakeAsked));
            }
            break;
        case scorbura:
            // While the lock is zoomed in, a click here changes nothing and the scene is simply
            // enabled again.
            if (!_bolCifru) {
                ob->gotoAndStop(2);
                _arrElem[lantern]->setAlpha(1);
                collect(lantern);
            } else {
                enableScene();
            }
            break;
        default:
            enableScene();
            break;
    }
}

void Tamsel_sc2::lockLineOver() { enableScene(); }

void Tamsel_sc2::refusalOver() {
    _arrOb[vulpe]->gotoAndStop(1);
    enableScene();
}

void Tamsel_sc2::lakeAsked() {
    _arrOb[lac]->gotoAndStop(1);
    enableScene();
}

void Tamsel_sc2::oarRisen(rt::Event&) {
    _arrOb[lac]->off("gataLac", this, &Tamsel_sc2::oarRisen);
    rt::need(*sc_, "mcVessa2")->gotoAndStop(2);
    line_ = rt::make<reusables::playOtherSound>("j7_1", rt::need(*sc_, "mcVessa2/gura"),
                                                rt::callback(this, &Tamsel_sc2::oarAsked));
}

void Tamsel_sc2::oarAsked() {
    rt::need(*sc_, "mcVessa2")->gotoAndStop(3);
    enableScene();
}

void Tamsel_sc2::oarAskedAgain() {
    // The lake goes to its label back instead of frame 1: the things have been handed over and the
    // oar has risen.
    _arrOb[lac]->gotoAndStop("back");
    enableScene();
}

void Tamsel_sc2::crossed(rt::Event&) {
    _arrOb[lac]->off("gataVessaLac", this, &Tamsel_sc2::crossed);
    // The position is set before the line starts, and the mouth of the far side speaks it. The
    // scene is not enabled again; the end of the line starts endScene.
    sc_->setX(kAcross);
    line_ = rt::make<reusables::playOtherSound>("j8_1", rt::need(*sc_, "mcVessa3/gura"),
                                                rt::callback(this, &Tamsel_sc2::endScene));
}

void Tamsel_sc2::wheelClicked(rt::Event& e) {
    // The wheel's click is not the lock's: it does not zoom the lock out.
    e.stopPropagation();
    int i = indexOf(_arrCasete, e.currentTarget);
    if (i < 0) return;
    // The scene is disabled until the wheel reports its stop, so a single wheel turns at a time
    // and wheel_ is enough to remember it.
    disableScene();
    wheel_ = _arrCasete[i];
    wheel_->on("gataNr", this, &Tamsel_sc2::wheelStopped);
    wheel_->play();
}

void Tamsel_sc2::wheelStopped(rt::Event&) {
    if (wheel_) wheel_->off("gataNr", this, &Tamsel_sc2::wheelStopped);
    wheel_.reset();
    // Counted afresh at each stop, so turning a right wheel away lowers it. With the code 4, 9, 2
    // the wheels must stand on the labels n4, n9 and n2 for _rasp to reach 3.
    _rasp = 0;
    for (int k = 0; k < 3; ++k)
        if (_arrCasete[k]->currentFrameLabel() == "n" + std::to_string(_arrCod[k])) ++_rasp;
    if (_rasp == 3) {
        auto& lock = _arrOb[cifru];
        lock->gotoAndStop(2);
        lock->setScaleX(1);
        lock->setScaleY(1);
        lock->setX(kLockOpenX);
        lock->setY(kLockOpenY);
        // Without this, enableScene would go on waking the wheels of a lock that is already open,
        // and scorbura would stay closed.
        _bolCifru = false;
    }
    enableScene();
}

void Tamsel_sc2::elementClicked(rt::Event& e) {
    int n = indexOf(_arrElem, e.currentTarget);
    if (n < 0) return;
    disableScene();
    _arrElem[n]->setFilters({});
    // The oar in the lake is not taken by a click: it starts the cup game, and only albaNeagraWon
    // collects it.
    if (n == vasla) {
        reusables::showArrows(_arrLocM, false, false);
        enableScene();
        startAlbaNeagra();
        return;
    }
    collect(n);
}

void Tamsel_sc2::collect(int n) {
    // A single slot, read a good deal later by shownEnough; a second collect before then would
    // replace it.
    _tmpE = n;
    // Raised as soon as the berries are on their way, not when they reach the bar; the fox tests
    // this flag.
    if (n == mure) _bolMure = true;
    rt::make<reusables::punctajClass>(rt::need<rt::TextField>(_root, "txtPunctaj"),
                                      rt::need<rt::TextField>(_root, "txtPT"), kPointsPerObject, 0);
    reusables::showFound(_root, sc_, _arrElem[n], kFoundScale, _arrSoundCJ, mouthOnShow(),
                         rt::callback(this, &Tamsel_sc2::flown));
}

void Tamsel_sc2::flown() { timer_ = after(kShownMs, &Tamsel_sc2::shownEnough); }

void Tamsel_sc2::shownEnough() {
    int n = _tmpE;
    if (n < 0) return;
    _arrElem[n]->setVisible(false);
    _arrElemFin[n]->setAlpha(1);
    // Counts the elements up to lantern, the ones the lake asks for; the rest are kept track of by
    // flags. The count grows only when the thing reaches the bar.
    if (n <= lantern) ++_nrElem;
    enableScene();
}

// The owl's icicle game; its win gives the blackberries. A loss starts it again at once.
void Tamsel_sc2::startWatch() {
    _root->gotoAndStop(kIciclesFrame);
    reusables::showArrows(_arrLocM, false, false);
    enableScene();
    rt::Runtime::get().hidePointer();
    auto board = rt::need(_root, "turturiMc");
    std::vector<rt::ClipPtr> markers = numberedClips(*board, "v_", 0, watchGameAs::kDodgesToWin - 1);
    icicles_ = numberedClips(*board, "pica_", 0, watchGameAs::kObjects - 1);
    // The weak reference lets a loss reported after the controller has gone pass without effect.
    auto lost = [weak = std::weak_ptr<rt::Object>(weakSelf()), this](rt::Event& e) {
        if (auto keep = weak.lock()) watchLost(e);
    };
    _watch = rt::make<watchGameAs>(icicles_, markers, _root, soundC, soundG, rt::callback(this, &Tamsel_sc2::watchWon),
                                   lost, [] {});
}

void Tamsel_sc2::watchWon() {
    // startWatch left the scene enabled, so it is disabled here before the berries are collected.
    disableScene();
    // The game hid the pointer while Vessa dodged; the lake needs it back.
    rt::Runtime::get().showPointer();
    _root->gotoAndStop(kSceneFrame);
    _arrElem[mure]->setAlpha(1);
    collect(mure);
    // Off frame 1 the owl no longer takes clicks, so the game is not offered again after a win.
    _arrOb[buhu]->gotoAndStop(2);
    _arrLocM[1]->setVisible(true);
}

void Tamsel_sc2::watchLost(rt::Event&) {
    // Passing through the scene's frame makes startWatch enter the game's frame anew, with fresh
    // markers and icicles.
    _root->gotoAndStop(kSceneFrame);
    startWatch();
}

// The cup game, started by the oar in the lake; its win gives the oar.
void Tamsel_sc2::startAlbaNeagra() {
    _root->gotoAndStop(kCupsFrame);
    _albaNeagra = rt::make<albaNeagraGame>(rt::need(_root, "animatieAN"), magic, soundG, "g1", _root,
                                           rt::callback(this, &Tamsel_sc2::albaNeagraWon));
}

void Tamsel_sc2::albaNeagraWon() {
    _root->gotoAndStop(kSceneFrame);
    // The oar lies in the right view: only the way back to the left is open.
    reusables::showArrows(_arrLocM, sc_->x() != kLeftView, sc_->x() != kRightView);
    reusables::showPunctaj(_root, "txtPT");
    _arrElem[vasla]->setAlpha(1);
    collect(vasla);
    // From now on the next click on the lake starts the crossing.
    _bolVasla = true;
}

void Tamsel_sc2::endScene() { end_ = WinterSceneEnd::start(_root, 2, {"banner_2", "st", "dr", "sc_2"}); }

RT_REGISTER_CLASS(Tamsel_sc2, "specialized::Niv2::Tamsel_sc2");

}  // namespace specialized::Niv2
