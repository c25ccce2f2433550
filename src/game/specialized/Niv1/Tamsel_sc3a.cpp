/*
 * Drives the baking stage as a state machine: _part is the phase and _iteratie the progress inside
 * it. Parts 1 to 4 fill the bowl, pour it into tins, open the oven and load it; 5 bakes, 6
 * unloads, 7 stacks the layers, and 7 to 9 are also the pages of the decorating belt. A drag runs
 * from downDrag, which stores the piece's place and tmpI, to the release handler enableDrag bound
 * for that part. Speech, waits and tweens continue through inRun, so resetGame cancels them by
 * raising run_.
 */
#include "game/specialized/Niv1/Tamsel_sc3a.h"

#include <algorithm>

#include "game/reusables/BubbleTween.h"
#include "game/reusables/NextButton.h"
#include "game/reusables/NumberedClips.h"
#include "game/reusables/PointsPopup.h"
#include "game/reusables/SpeechBubble.h"
#include "game/specialized/Niv1/Tamsel_main.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Runtime.h"

namespace specialized::Niv1 {

namespace {
// Pads a count for the clocks: 7 gives 07 and 12 stays 12. It expects zero or more, as -3 would
// come out as 0-3.
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Compares identity, not names. The result is -1 for a clip outside the list, which the handlers
// test before they index with it.
int indexIn(const std::vector<rt::ClipPtr>& list, const rt::EventTarget* t) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == t) return static_cast<int>(i);
    return -1;
}
}  // namespace

Tamsel_sc3a::Tamsel_sc3a() = default;

// ---- steps that belong to one run of the stage ----

std::function<void()> Tamsel_sc3a::inRun(Step step) {
    // A step passes two tests when it fires: the stage must still exist and run_ must be what it
    // was when the step was handed out. A wait made in run 4 does nothing once resetGame has made
    // it 5. The locked pointer keeps the stage alive until the step returns.
    std::weak_ptr<rt::Object> alive = weakSelf();
    int run = run_;
    return [alive, this, run, step] {
        if (auto keep = alive.lock(); keep && run == run_) (this->*step)();
    };
}

// The mouth is looked up under the current sc_, so speech after a restart moves the new clip.
// line_ is kept so that resetGame can stop the voice.
void Tamsel_sc3a::say(const char* line, const std::string& mouth, Step then) {
    line_ = rt::make<reusables::playOtherSound>(line, rt::need(*sc_, mouth), inRun(then));
}

// Holds one pending wait at a time, which resetGame stops; a tick arriving later still meets the
// run test.
void Tamsel_sc3a::wait(double ms, Step then) {
    wait_ = rt::make<rt::Timer>(ms, 1);
    auto step = inRun(then);
    wait_->on(rt::ev::TIMER, [step](rt::Event&) { step(); });
    wait_->start();
}

void Tamsel_sc3a::tweenIn(const rt::ClipPtr& clip, double to, Step then) {
    reusables::BubbleTween::to(clip, to, inRun(then));
}

// Gives an owning pointer to the event's clip, or null when there is no target or it is not a
// Clip, so the drag handlers test the result.
rt::ClipPtr Tamsel_sc3a::clipOf(const rt::Event& e) const {
    if (!e.currentTarget) return nullptr;
    return std::dynamic_pointer_cast<rt::Clip>(e.currentTarget->self());
}

// ---- start, countdown, bubble ----

void Tamsel_sc3a::addStage() {
    rt::need(_root, "btn_next")->setVisible(false);
    rt::need(_root, "tabelaScor")->setVisible(false);
    // A full minute is kept as 60 seconds: the clock reads 05:00 and the first tick makes it
    // 04:59.
    _min = 5;
    _sec = 60;
}

void Tamsel_sc3a::updateStage() {
    sc_ = rt::need(_root, "sc_3a");
    showTime();
    // Made once here; a restart resets and starts this same timer instead of binding another.
    myTimer = rt::make<rt::Timer>(kCountdownMs, 0);
    myTimer->on(rt::ev::TIMER, this, &Tamsel_sc3a::verificaTimp);
    myTimer->start();
    goFirst();
    _soundG = "soundG";
}

void Tamsel_sc3a::showTime() {
    rt::need<rt::TextField>(*sc_, "txt_Min")->setText(twoDigits(_min));
    rt::need<rt::TextField>(*sc_, "txt_Sec")->setText(_sec == 60 ? "00" : twoDigits(_sec));
}

// resetGame calls this again for the fresh clip, so the lists are refilled from the current sc_
// and keep nothing of the old one.
void Tamsel_sc3a::goFirst() {
    mcBula_ = rt::need(*sc_, "mcBula");
    zibbo_ = rt::need(*sc_, "zibbo");
    bowl_ = rt::need(*sc_, "drop_1");
    _arrVieti = reusables::numberedClips(*sc_, "v_", 0, 2);
    _arrDrag1.clear();
    // The first digit after the underscore is the recipe step that downDrag reads: 10, 11 and 12
    // share step 1, then 21 to 81 are steps 2 to 8.
    for (const char* n : {"drag_10", "drag_11", "drag_12", "drag_21", "drag_31", "drag_41", "drag_51", "drag_61",
                          "drag_71", "drag_81"})
        _arrDrag1.push_back(rt::need(*sc_, n));
    _arrDrag2 = {rt::need(*sc_, "drop_2"), rt::need(*sc_, "drop_3"), rt::need(*sc_, "drop_4")};
    _arrDrag3 = {rt::need(*sc_, "drag_f1"), rt::need(*sc_, "drag_f2"), rt::need(*sc_, "drag_f3")};
    rt::need(*sc_, "mcVessa/gura")->gotoAndStop(1);
    auto bula1 = rt::need(*sc_, "bula1");
    bula1->setVisible(false);
    bula1->setAlpha(1);
    textOn();
}

// The minute drops when the seconds reach 59, not 0: 04:01 becomes 04:00, held as 4 and 60, and
// the next tick gives 03:59. From 05:00 it takes 300 ticks to reach 00:00.
void Tamsel_sc3a::verificaTimp(rt::Event&) {
    _sec -= 1;
    if (_sec == 0) {
        if (_min > 0) {
            _sec = 60;
            showTime();
            return;
        }
        myTimer->stop();
        showTime();
        // Puts the count past the last life, so the failure sound ends in resetGame instead of
        // another try.
        _nrVieti = 3;
        sunetGresit();
        return;
    }
    if (_sec == 59) _min -= 1;
    showTime();
}

void Tamsel_sc3a::textOn() { reusables::SpeechBubble::show(mcBula_, inRun(&Tamsel_sc3a::pauseGame)); }

void Tamsel_sc3a::textOff() { reusables::SpeechBubble::hide(mcBula_, inRun(&Tamsel_sc3a::afterBubble)); }

// Sets how long a bubble stays: the opening one and that of part 3 last as long as their spoken
// line, the others three seconds.
void Tamsel_sc3a::pauseGame() {
    if (!_zibboBol)
        say("j15", "mcVessa/gura", &Tamsel_sc3a::textOff);
    else if (_part == 3)
        say("j17", "mcVessa/gura", &Tamsel_sc3a::textOff);
    else
        wait(3000, &Tamsel_sc3a::textOff);
}

// The flag is false for the first bubble of a run, which leads to the recipe; later bubbles lead
// to the controls of the current part.
void Tamsel_sc3a::afterBubble() {
    if (!_zibboBol)
        zibboOn();
    else
        enableDrag();
}

// ---- Zibbo and the recipe ----

void Tamsel_sc3a::zibboOn() {
    auto mcVessa = rt::need(*sc_, "mcVessa");
    mcVessa->gotoAndStop(2);
    rt::need(*mcVessa, "gura")->gotoAndStop(1);
    _zibboBol = true;
    tweenIn(zibbo_, 1, &Tamsel_sc3a::deschideCarte);
}

// The first showing waits two seconds and then reads j16; the repeat asked for by a click stays
// five seconds without speech. Both end in inchideCarte.
void Tamsel_sc3a::deschideCarte() {
    zibbo_->play();
    if (_firstZibbo)
        wait(2000, &Tamsel_sc3a::soundR);
    else
        wait(5000, &Tamsel_sc3a::inchideCarte);
}

void Tamsel_sc3a::soundR() { say("j16", "mcVessa/gura", &Tamsel_sc3a::inchideCarte); }

void Tamsel_sc3a::inchideCarte() {
    zibbo_->play();
    zibbo_->on("gataCarte", this, &Tamsel_sc3a::gataCarte);
}

void Tamsel_sc3a::gataCarte(rt::Event& e) {
    // Taken off the sender, which after a restart need not be the current zibbo_, and so done
    // before the comparison below.
    if (auto c = clipOf(e)) c->off("gataCarte", this, &Tamsel_sc3a::gataCarte);
    if (clipOf(e) != zibbo_) return;  // the book of a stage that has restarted
    zibbo_->gotoAndStop(1);
    mcBula_->gotoAndStop(2);
    tweenIn(zibbo_, 0, &Tamsel_sc3a::gataCarteInchisa);
}

void Tamsel_sc3a::gataCarteInchisa() {
    auto mcVessa = rt::need(*sc_, "mcVessa");
    mcVessa->gotoAndStop(1);
    rt::need(*mcVessa, "gura")->gotoAndStop(1);
    rt::need(*mcVessa, "mc/gura1")->gotoAndStop(1);
    // The repeat showing ends here and play goes on as it was. After the first one, mc becomes the
    // button for that repeat and the bubble leads on to the first drags.
    if (!_firstZibbo) return;
    auto mc = rt::need(*mcVessa, "mc");
    mc->setButtonMode(true);
    mc->on(rt::ev::CLICK, this, &Tamsel_sc3a::arataReteta);
    textOn();
}

// A run offers one repeat: the handler takes itself off, and with _firstZibbo false
// gataCarteInchisa does not bind it again.
void Tamsel_sc3a::arataReteta(rt::Event& e) {
    if (auto mc = clipOf(e)) {
        mc->off(rt::ev::CLICK, this, &Tamsel_sc3a::arataReteta);
        mc->setButtonMode(false);
    }
    _firstZibbo = false;
    zibboOn();
}

// ---- dragging ----

void Tamsel_sc3a::listenDrag(const std::vector<rt::ClipPtr>& pieces, void (Tamsel_sc3a::*up)(rt::Event&), bool add) {
    // The press handler is common to the parts and the release handler differs, so a call that
    // unbinds must name the one that was bound.
    for (auto& p : pieces) {
        if (add) {
            p->on(rt::ev::MOUSE_DOWN, this, &Tamsel_sc3a::downDrag);
            p->on(rt::ev::MOUSE_UP, this, up);
        } else {
            p->off(rt::ev::MOUSE_DOWN, this, &Tamsel_sc3a::downDrag);
            p->off(rt::ev::MOUSE_UP, this, up);
        }
        p->setButtonMode(add);
    }
}

void Tamsel_sc3a::enableDrag() {
    switch (_part) {
        case 1: {
            std::vector<rt::ClipPtr> ready;
            // Pieces already used stand at frame 3, so they are left out and cannot be added
            // twice.
            for (auto& p : _arrDrag1)
                if (p->currentFrame() == 1) ready.push_back(p);
            listenDrag(ready, &Tamsel_sc3a::upDrag, true);
            break;
        }
        case 2: {
            auto mc = rt::need(*sc_, "mcVessa/mc");
            // Once the mixing is over the recipe can no longer be opened, even if its repeat was
            // not used.
            mc->off(rt::ev::CLICK, this, &Tamsel_sc3a::arataReteta);
            mc->setButtonMode(false);
            listenDrag({bowl_}, &Tamsel_sc3a::upCastron, true);
            break;
        }
        case 3: {
            auto hand = rt::need(*sc_, "mcMana");
            hand->gotoAndStop(2);
            hand->setAlpha(1);
            auto usa = rt::need(*sc_, "usa");
            usa->setButtonMode(true);
            usa->on(rt::ev::CLICK, this, &Tamsel_sc3a::clickUsa);
            break;
        }
        case 4:
            // The third pour ends with the flag still set, and downDrag would refuse the tins if
            // it were not cleared here.
            _dragBol = false;
            listenDrag(_arrDrag2, &Tamsel_sc3a::upTavi, true);
            break;
        case 6:
            _dragBol = false;
            listenDrag(_arrDrag3, &Tamsel_sc3a::upTavi, true);
            break;
        case 7:
            _dragBol = false;
            listenDrag(_arrDragF, &Tamsel_sc3a::upBlat, true);
            break;
        default:
            break;
    }
}

// Finds what was bound through _part, so it has to run before _part changes. In parts 1 and 2 it
// also keeps the player from picking up a piece while an animation plays.
void Tamsel_sc3a::disableDrag() {
    switch (_part) {
        case 1: listenDrag(_arrDrag1, &Tamsel_sc3a::upDrag, false); break;
        case 2: listenDrag({bowl_}, &Tamsel_sc3a::upCastron, false); break;
        case 4: listenDrag(_arrDrag2, &Tamsel_sc3a::upTavi, false); break;
        default: break;
    }
}

void Tamsel_sc3a::downDrag(rt::Event& e) {
    // The stored index, position and tmpI describe a single held piece, so a second press is
    // refused until the first is settled.
    if (_dragBol) return;
    auto piece = clipOf(e);
    if (!piece || piece->parent() != sc_.get()) return;
    _dragBol = true;
    currInd = sc_->getChildIndex(piece.get());
    currX = piece->x();
    currY = piece->y();
    // Up to part 3 tmpI is the recipe digit in the name, 2 for drag_21; later it is a position in
    // the part's list. The size test keeps the read inside the name, and its 0 matches no recipe
    // step.
    if (_part <= 3)
        tmpI = piece->name().size() > 5 ? piece->name()[5] - '0' : 0;
    else if (_part == 4)
        tmpI = indexIn(_arrDrag2, piece.get());
    else if (_part == 6)
        tmpI = indexIn(_arrDrag3, piece.get());
    else
        tmpI = indexIn(_arrDragF, piece.get());
    rt::Runtime::get().startDrag(piece, true);
    // Lifted to the top so that it passes over the other clips; currInd, read above, is the way
    // back.
    sc_->setChildIndex(piece.get(), sc_->numChildren() - 1);
}

// Back home without taking part: where and at the stacking place it was picked up.
void Tamsel_sc3a::putBack(const rt::ClipPtr& piece) {
    _dragBol = false;
    release(piece);
    // The scene may hold fewer children than at the press, so the index is capped at the last
    // valid one.
    if (piece->parent() == sc_.get()) sc_->setChildIndex(piece.get(), std::min(currInd, sc_->numChildren() - 1));
}

// Restores the position but leaves _dragBol and the stacking to the caller. A piece or bowl about
// to animate thus stays on top until gataAnim puts it back.
void Tamsel_sc3a::release(const rt::ClipPtr& piece) {
    piece->setX(currX);
    piece->setY(currY);
    rt::Runtime::get().stopDrag();
}

void Tamsel_sc3a::upDrag(rt::Event& e) {
    if (!_dragBol) return;
    auto piece = clipOf(e);
    auto& bowl = bowl_;
    if (!piece) return;
    if (!piece->hitTestObject(*bowl)) {
        putBack(piece);
        return;
    }
    _dragBol = false;
    // Names count steps from 1 and _iteratie from 0: drag_31 gives 3 - 1 = 2, so it is right at
    // count 2.
    if (tmpI - 1 == _iteratie) {
        // The pieces stay off until gataAnim enables them, so nothing else goes in during the
        // animation.
        disableDrag();
        piece->gotoAndStop(2);
        release(piece);
        plusPunctaj();
        // At the last step, drag_81, the bowl plays the animation and the piece is hidden;
        // gataAnim shows it again.
        if (_iteratie == 7) {
            bowl->gotoAndStop(2);
            piece->setVisible(false);
            bowl->on("gataAnim", this, &Tamsel_sc3a::gataAnim);
        } else {
            piece->on("gataAnim", this, &Tamsel_sc3a::gataAnim);
        }
        // Three clips share the first step, so the count leaves 0 on the third. The seven steps
        // after it bring it to 8, which gataAnim reads as a finished bowl.
        if (_iteratie == 0) {
            if (++_nrOua == 3) _iteratie = 1;
        } else {
            _iteratie += 1;
        }
        return;
    }
    // A wrong piece costs kFailure, taken in sunetGresit, as well as kMinus, and the pieces stay
    // off until the failure sound ends.
    disableDrag();
    putBack(piece);
    // There are three marks but a time-out sets _nrVieti to 3, hence the cap at index 2.
    _arrVieti[std::min(_nrVieti, 2)]->gotoAndStop(2);
    sunetGresit();
    minusPunctaj(kMinus);
}

void Tamsel_sc3a::gataAnim(rt::Event& e) {
    auto clip = clipOf(e);
    if (!clip) return;
    clip->off("gataAnim", this, &Tamsel_sc3a::gataAnim);
    if (clip->parent() != sc_.get()) return;  // a clip of a stage that has restarted
    clip->gotoAndStop(3);
    auto restoreIndex = [&] { sc_->setChildIndex(clip.get(), std::min(currInd, sc_->numChildren() - 1)); };
    if (_part == 1) {
        if (_iteratie < 8) {
            restoreIndex();
            enableDrag();
            return;
        }
        auto mixer = rt::need(*sc_, "drag_81");
        mixer->setVisible(true);
        // The sender here is the bowl, but currInd belongs to the piece that was dragged, so
        // drag_81 gets it back.
        sc_->setChildIndex(mixer.get(), std::min(currInd, sc_->numChildren() - 1));
        nextPhase(3, 2);
        return;
    }
    if (_part != 2) return;
    restoreIndex();
    // Fewer than three tins filled: the hold that upCastron left on is lifted and the bowl can be
    // dragged again.
    if (_iteratie < 3) {
        _dragBol = false;
        enableDrag();
        return;
    }
    clip->gotoAndStop(1);
    nextPhase(4, 3);
}

// The bubble of the next phase: its words, the phase from its start, then the bubble.
void Tamsel_sc3a::nextPhase(int bubbleFrame, int part) {
    mcBula_->gotoAndStop(bubbleFrame);
    // Both values are set before the bubble, because pauseGame and afterBubble choose by _part.
    _part = part;
    _iteratie = 0;
    textOn();
}

void Tamsel_sc3a::upCastron(rt::Event& e) {
    if (!_dragBol) return;
    auto bowl = clipOf(e);
    if (!bowl) return;
    for (size_t i = 0; i < _arrDrag2.size(); ++i) {
        auto& tin = _arrDrag2[i];
        // Frame 1 marks a tin not yet filled. Over two tins the bowl takes the first such one in
        // the list; over filled tins alone it goes home.
        if (!bowl->hitTestObject(*tin) || tin->currentFrame() != 1) continue;
        release(bowl);
        disableDrag();
        // Frames 4 to 6 are the pours for tins 0 to 2, so drop_3, at index 1, uses frame 5.
        // _dragBol stays set until gataAnim.
        bowl->gotoAndStop(4 + static_cast<int>(i));
        bowl->on("gataAnim", this, &Tamsel_sc3a::gataAnim);
        tin->gotoAndStop(2);
        _iteratie += 1;
        return;
    }
    putBack(bowl);
}

void Tamsel_sc3a::clickUsa(rt::Event& e) {
    auto usa = rt::need(*sc_, "usa");
    // One click completes part 3; without its handler the door can later be moved by the stage
    // alone.
    usa->off(rt::ev::CLICK, this, &Tamsel_sc3a::clickUsa);
    usa->setButtonMode(false);
    usa->gotoAndStop(2);
    rt::need(*sc_, "mcMana")->setAlpha(0);
    nextPhase(5, 4);
}

// A tin that has reached its place leaves the hand, hidden; one more is there.
void Tamsel_sc3a::tinPlaced(const rt::ClipPtr& tin) {
    tin->setVisible(false);
    release(tin);
    _dragBol = false;
    _iteratie += 1;
}

void Tamsel_sc3a::upTavi(rt::Event& e) {
    if (!_dragBol) return;
    auto tin = clipOf(e);
    int k = static_cast<int>(tmpI);
    if (!tin || k < 0 || k > 2) return;
    if (_part == 4) {
        if (!tin->hitTestObject(*rt::need(*sc_, "drop_5"))) {
            putBack(tin);
            return;
        }
        // The dragged tin is hidden and its counterpart appears in its place: index 1 hides drop_3
        // and shows drag_f2.
        _arrDrag3[k]->setAlpha(1);
        tinPlaced(tin);
        if (_iteratie == 3) {
            rt::need(*sc_, "usa")->gotoAndStop(1);
            // Part 5 has no drags of its own: from here the two oven buttons carry the stage.
            _part = 5;
            goCuptor();
        }
        return;
    }
    if (!tin->hitTestObject(*rt::need(*sc_, "masa"))) {
        putBack(tin);
        return;
    }
    // The same exchange at the table: index 0 brings up drag_b1, peste_1 and sub_1.
    _arrDragF[k]->setAlpha(1);
    _arrElemP[k]->setAlpha(1);
    _arrElemS[k]->setAlpha(1);
    tinPlaced(tin);
    if (_iteratie == 3) {
        rt::need(*sc_, "usa")->gotoAndStop(1);
        _part = 7;
        _iteratie = 0;
        enableDrag();
    }
}

void Tamsel_sc3a::upBlat(rt::Event& e) {
    if (!_dragBol) return;
    auto layer = clipOf(e);
    if (!layer) return;
    if (!layer->hitTestObject(*rt::need(*sc_, "platou"))) {
        putBack(layer);
        return;
    }
    // Sent home in either case; a right layer is then hidden there while its blat_ clip on the
    // cake takes over.
    putBack(layer);
    int k = static_cast<int>(tmpI);
    // Layers go on in list order: at count 1 drag_b2 is the one accepted.
    if (tmpI != _iteratie || k < 0 || k > 2) {
        // Out of order: points only, and the layer waits on the table.
        minusPunctaj(kMinus);
        return;
    }
    _arrDropF[k]->gotoAndStop(2);
    layer->setVisible(false);
    _iteratie += 1;
    plusPunctaj();
    // _part stays 7, which row() reads as the colour page.
    if (_iteratie == 3) puneDecoratii();
}

// ---- points, failure, restart ----

void Tamsel_sc3a::plusPunctaj(int amount) {
    reusables::PointsPopup::show(rt::need<rt::TextField>(_root, "txtPunctaj"), rt::need<rt::TextField>(_root, "txtPT"),
                                 amount, reusables::PointsPopup::pointer(), reusables::PointsPopup::kLeftOfPointer);
}

// Callers pass a positive amount; the loss is shown as a negative gain through the same popup.
void Tamsel_sc3a::minusPunctaj(int amount) { plusPunctaj(-amount); }

void Tamsel_sc3a::sunetGresit() {
    // Taken before the test below, so a failure during another's sound still costs points.
    minusPunctaj(kFailure);
    // Failures never overlap: the sound that plays decides, and a time-out meanwhile has
    // already set _nrVieti for the restart.
    if (failing_) return;
    failing_ = true;
    failSound_ = rt::make<reusables::playOtherSound>(_nrVieti < 2 ? _soundG : std::string("bad_sound"), nullptr,
                                                     inRun(&Tamsel_sc3a::stopSoundG));
}

void Tamsel_sc3a::stopSoundG() {
    failing_ = false;
    // The first two mistakes raise the count to 1 and 2 and give the controls back. A third finds
    // 2 and restarts, as does the 3 set by a time-out or too long a bake.
    if (_nrVieti < 2) {
        _nrVieti += 1;
        enableDrag();
        return;
    }
    resetGame();
}

void Tamsel_sc3a::resetGame() {
    // 1. Every pending step of the run that ends is dropped.
    run_ += 1;
    if (wait_) wait_->stop();
    if (line_ && line_->_myChannel) line_->_myChannel->stop();
    line_.reset();
    if (_dragBol) rt::Runtime::get().stopDrag();
    zibbo_->off("gataCarte", this, &Tamsel_sc3a::gataCarte);
    for (auto& p : _arrDrag1) p->off("gataAnim", this, &Tamsel_sc3a::gataAnim);
    bowl_->off("gataAnim", this, &Tamsel_sc3a::gataAnim);
    // 3. (before the lists change) the dragging, the belt and the oven clock stop.
    disableDrag();
    stopBelt();
    belt.reset();
    if (myTimerCuptor) myTimerCuptor->stop();
    for (auto* b : {&btOn, &btOff, &btF, &btB}) {
        if (*b) (*b)->removeAll();
        // Clearing the pointer matters as well: htTimerCuptor makes btOff when it is null.
        b->reset();
    }
    // 2. A fresh scene clip in its editor state.
    if (sc_->parent() == _root.get()) _root->removeChild(sc_);
    // Stepping to 11 and back to 10 brings in the new sc_3a, so the clips can be fetched again
    // only after this.
    _root->gotoAndStop(11);
    _root->gotoAndStop(10);
    sc_ = rt::need(_root, "sc_3a");
    mcBula_ = rt::need(*sc_, "mcBula");
    // 4.
    _part = 1;
    _iteratie = 0;
    sc_->gotoAndStop(1);
    mcBula_->gotoAndStop(1);
    rt::need(*sc_, "mcVessa/gura")->gotoAndStop(1);
    rt::need(*sc_, "mcVessa/mc/gura1")->gotoAndStop(1);
    _dragBol = false;
    _nrVieti = 0;
    _zibboBol = false;
    _nrOua = 0;
    _firstZibbo = true;
    // Lets puneDecoratii bind the buttons and items of the new clip.
    _firstDec = true;
    // 5.
    _min = 5;
    _sec = 60;
    showTime();
    // The timer may still be running, after a third mistake, or be stopped, after a time-out; both
    // start afresh.
    myTimer->reset();
    myTimer->start();
    // 6.
    goFirst();
}

// ---- the oven ----

void Tamsel_sc3a::goCuptor() {
    auto bula1 = rt::need(*sc_, "bula1");
    bula1->gotoAndStop(1);
    bula1->setVisible(true);
    btOn = rt::make<reusables::ButtonClass>(rt::need(*sc_, "bt_on"), this, &Tamsel_sc3a::pornesteCuptor, false, false);
}

void Tamsel_sc3a::pornesteCuptor(rt::Event&) {
    if (btOn) btOn->removeAll();
    // Comes before the lookups below. The pieces, tins and bowl are still held from before and are
    // hidden one by one.
    sc_->gotoAndStop(2);
    for (auto& p : _arrDrag1) p->setVisible(false);
    for (auto& p : _arrDrag2) p->setVisible(false);
    auto tort = rt::need(*sc_, "tort");
    tort->setMouseEnabled(false);
    tort->setMouseChildren(false);
    rt::need(*sc_, "bula1")->setVisible(false);
    rt::need(*sc_, "carte")->gotoAndStop(2);
    bowl_->setVisible(false);
    _arrDragF.clear();
    _arrElemP.clear();
    _arrElemS.clear();
    _arrDropF.clear();
    for (int i = 1; i <= 3; ++i) {
        std::string n = std::to_string(i);
        _arrDragF.push_back(rt::need(*sc_, "drag_b" + n));
        _arrElemP.push_back(rt::need(*sc_, "peste_" + n));
        _arrElemS.push_back(rt::need(*sc_, "sub_" + n));
        _arrDropF.push_back(rt::need(*tort, "blat_" + n));
    }
    _arrCulori.clear();
    _arrGlazura.clear();
    _arrDec.clear();
    for (int i = 0; i < 6; ++i) {
        std::string n = std::to_string(i);
        _arrCulori.push_back(rt::need(*sc_, "cul_" + n));
        _arrGlazura.push_back(rt::need(*sc_, "drag_g" + n));
        _arrDec.push_back(rt::need(*sc_, "drag_d" + n));
    }
    for (int i = 0; i < 3; ++i) {
        _arrElemP[i]->setMouseEnabled(false);
        // These are hidden by alpha, not visibility, because upTavi brings them up by setting
        // alpha alone.
        _arrElemP[i]->setAlpha(0);
        _arrElemS[i]->setAlpha(0);
        _arrDragF[i]->setAlpha(0);
    }
    for (const char* n : {"bt_back", "bt_for", "banda", "tort/ornamente"}) rt::need(*sc_, n)->setVisible(false);
    for (auto* list : {&_arrCulori, &_arrGlazura, &_arrDec})
        for (auto& item : *list) item->setVisible(false);
    _minC = 0;
    _secC = 0;
    myTimerCuptor = rt::make<rt::Timer>(kOvenMs, 0);
    myTimerCuptor->on(rt::ev::TIMER, this, &Tamsel_sc3a::htTimerCuptor);
    myTimerCuptor->start();
}

void Tamsel_sc3a::htTimerCuptor(rt::Event&) {
    _secC += 1;
    if (_secC == 60) {
        _minC += 1;
        _secC = 0;
        rt::need<rt::TextField>(*sc_, "timp_M")->setText(twoDigits(_minC));
    }
    rt::need<rt::TextField>(*sc_, "timp_S")->setText(twoDigits(_secC));
    // True from tick 180 to tick 239, so this part runs on each of those ticks; the test on btOff
    // keeps it to one button.
    if (_minC != 3) return;
    auto bula1 = rt::need(*sc_, "bula1");
    bula1->gotoAndStop(2);
    bula1->setVisible(true);
    if (!btOff)
        btOff = rt::make<reusables::ButtonClass>(rt::need(*sc_, "bt_off"), this, &Tamsel_sc3a::opresteCuptor, false,
                                                 false);
}

void Tamsel_sc3a::opresteCuptor(rt::Event&) {
    if (btOff) btOff->removeAll();
    rt::need(*sc_, "bula1")->setVisible(false);
    myTimerCuptor->stop();
    rt::need(*sc_, "usa")->gotoAndStop(2);
    rt::need(*sc_, "drop_5")->setVisible(false);
    // The button exists from minute 3, so stopping at ticks 180 to 239 gives good layers. At tick
    // 240 _minC is 4 and stopping takes the failure path, with the lives skipped.
    if (_minC < 4) {
        for (auto& t : _arrDrag3) t->gotoAndStop(2);
        _part = 6;
        _iteratie = 0;
        enableDrag();
        return;
    }
    for (auto& t : _arrDrag3) t->gotoAndStop(3);
    _nrVieti = 3;
    sunetGresit();
}

// ---- decorating ----

void Tamsel_sc3a::puneDecoratii() {
    auto banda = rt::need(*sc_, "banda");
    banda->setVisible(true);
    banda->setAlpha(1);
    if (_firstDec) {
        _firstDec = false;
        btF = rt::make<reusables::ButtonClass>(rt::need(*sc_, "bt_for"), this, &Tamsel_sc3a::nextDecoration);
        btB = rt::make<reusables::ButtonClass>(rt::need(*sc_, "bt_back"), this, &Tamsel_sc3a::backDecoration);
        for (auto& item : _arrCulori) item->setVisible(true);
        for (auto& item : _arrCulori) item->on(rt::ev::CLICK, this, &Tamsel_sc3a::clickCulori);
        for (auto& item : _arrGlazura) item->on(rt::ev::CLICK, this, &Tamsel_sc3a::clickGlazura);
        for (auto& item : _arrDec) item->on(rt::ev::CLICK, this, &Tamsel_sc3a::clickDec);
        for (auto* list : {&_arrCulori, &_arrGlazura, &_arrDec})
            for (auto& item : *list) item->setButtonMode(true);
    }
    if (!belt) belt = rt::make<reusables::ConveyorBelt>(banda, kBeltStep, kBeltRightEdge, kBeltGap);
    belt->lastElement = _arrCulori[0];
    say("k4", "mcVessa/mc/gura1", &Tamsel_sc3a::startBelt);
}

// Pages of the belt by _part: 7 colours, 8 glazes, 9 decorations. The last return serves 7.
const std::vector<rt::ClipPtr>& Tamsel_sc3a::row() const {
    if (_part == 8) return _arrGlazura;
    if (_part == 9) return _arrDec;
    return _arrCulori;
}

void Tamsel_sc3a::startBelt() {
    if (!belt) return;
    // The row is read now, not when k4 began, so a player who turned the page during the speech
    // gets the page on show.
    belt->items = row();
    belt->start();
}

void Tamsel_sc3a::stopBelt() {
    if (belt) belt->stop();
}

// Hiding bt_for at 9, and bt_back at 7 in backDecoration, keeps _part within the three pages.
void Tamsel_sc3a::nextDecoration(rt::Event&) {
    stopBelt();
    _part += 1;
    if (_part == 9) rt::need(*sc_, "bt_for")->setVisible(false);
    rt::need(*sc_, "bt_back")->setVisible(true);
    reincarcaDec();
}

void Tamsel_sc3a::backDecoration(rt::Event&) {
    stopBelt();
    _part -= 1;
    if (_part == 7) rt::need(*sc_, "bt_back")->setVisible(false);
    rt::need(*sc_, "bt_for")->setVisible(true);
    reincarcaDec();
}

void Tamsel_sc3a::reincarcaDec() {
    for (auto* list : {&_arrCulori, &_arrGlazura, &_arrDec})
        for (auto& item : *list) item->setVisible(false);
    const auto& items = row();
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->setVisible(true);
        // Six items stand 200 apart from -650 to 350. Item 0 is the leftmost and is handed to the
        // belt as lastElement below.
        items[i]->setX(-650 + 200 * static_cast<double>(i));
    }
    if (!belt) return;
    belt->lastElement = items[0];
    startBelt();
}

void Tamsel_sc3a::clickCulori(rt::Event& e) {
    int k = indexIn(_arrCulori, e.currentTarget);
    if (k < 0) return;
    if (k > 2) k -= 3;  // items i and i + 3 give the same colour
    // Colours are frames 3 to 5, after the 2 that upBlat set: item 4 becomes 1 and puts the three
    // layers at frame 4.
    for (auto& blat : _arrDropF) blat->gotoAndStop(k + 3);
    rt::need(*sc_, "bt_for")->setVisible(true);
}

void Tamsel_sc3a::clickGlazura(rt::Event& e) {
    int k = indexIn(_arrGlazura, e.currentTarget);
    if (k < 0) return;
    if (k > 2) k -= 3;
    for (auto& blat : _arrDropF) {
        auto glaze = rt::need(*blat, "mc");
        // Glazes start at frame 1 of the inner clip: item 5 becomes 2 and gives frame 3.
        glaze->gotoAndStop(k + 1);
        glaze->setAlpha(1);
    }
    rt::need(*sc_, "bt_for")->setVisible(true);
}

void Tamsel_sc3a::clickDec(rt::Event& e) {
    int i = indexIn(_arrDec, e.currentTarget);
    if (i < 0) return;
    auto ornamente = rt::need(*sc_, "tort/ornamente");
    // Here the six items differ: item 5 shows frame 6, with no folding of the second three.
    ornamente->gotoAndStop(i + 1);
    ornamente->setAlpha(1);
    ornamente->setVisible(true);
    // The countdown ends with the first decoration, so a time-out cannot restart a finished cake
    // while the player tries others.
    myTimer->stop();
    finalGame();
}

void Tamsel_sc3a::finalGame() {
    auto next = reusables::NextButton::reveal(_root);
    // Another choice of decoration comes here again, and the test keeps the button from being
    // bound twice.
    if (!bt) bt = rt::make<reusables::ButtonClass>(next, this, &Tamsel_sc3a::arataScor);
}

void Tamsel_sc3a::arataScor(rt::Event&) {
    auto next = rt::need(_root, "btn_next");
    if (bt) bt->removeAll();
    next->setVisible(false);
    stopBelt();
    rt::need(*sc_, "bt_back")->setVisible(false);
    // From here the items no longer change the cake; their handlers go before finishScene is
    // called.
    for (auto& item : _arrCulori) item->off(rt::ev::CLICK, this, &Tamsel_sc3a::clickCulori);
    for (auto& item : _arrGlazura) item->off(rt::ev::CLICK, this, &Tamsel_sc3a::clickGlazura);
    for (auto& item : _arrDec) item->off(rt::ev::CLICK, this, &Tamsel_sc3a::clickDec);
    for (auto* list : {&_arrCulori, &_arrGlazura, &_arrDec})
        for (auto& item : *list) item->setButtonMode(false);
    finishScene(Tamsel_main::level(), 3, sc_, &Tamsel_sc3a::pornesteAnimatie);
}

// Handed to finishScene as the step to follow it; clears away the next button that finalGame
// revealed.
void Tamsel_sc3a::pornesteAnimatie() {
    reusables::NextButton::reset(_root);
    rt::need(_root, "btn_next")->setVisible(false);
}

RT_REGISTER_CLASS(Tamsel_sc3a, "specialized::Niv1::Tamsel_sc3a");

}  // namespace specialized::Niv1
