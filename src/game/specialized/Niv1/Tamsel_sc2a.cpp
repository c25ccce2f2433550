/*
 * Runs the mask game in two rounds on one of three models chosen at random: first the parts are
 * painted, then decorations are taken from a moving belt and put on the mask. The model index
 * _iteratie selects the solution lists, the frames and the clip names, so it is fixed before
 * anything else is looked up. Each round ends by playing "magic", and magicEnded uses _part to
 * decide between starting the belt and showing the score. During decorating, _dragBol allows one
 * piece in hand at a time, and the belt stands still while it is held.
 */
#include "game/specialized/Niv1/Tamsel_sc2a.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/reusables/EffectSound.h"
#include "game/reusables/PointsPopup.h"
#include "game/reusables/SpeechBubble.h"
#include "game/reusables/playOtherSound.h"
#include "game/specialized/Niv1/Tamsel_main.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Random.h"
#include "runtime/Runtime.h"
#include "runtime/sound/Sound.h"

namespace specialized::Niv1 {

namespace {
// Skips a child of another parent, for which the index would be meaningless.
void raiseToTop(const rt::ClipPtr& parent, const rt::ClipPtr& child) {
    if (child->parent() == parent.get()) parent->setChildIndex(child.get(), parent->numChildren() - 1);
}
}  // namespace

// One list per model. In the first, entry k is the zero-based pot for part k: {1, 3, 0} asks for
// cul_2, cul_4 and cul_1. In the second, it is the decoration for place k, so 7 is drag_7. The
// lengths also set how many parts and places are looked up, so they must fit the clips in the
// mask.
Tamsel_sc2a::Tamsel_sc2a()
    : _arrCorectCul{{1, 3, 0}, {2, 1, 4, 0, 3, 1}, {2, 4, 1, 0}},
      _arrCorectDec{{7, 2, 1, 8, 4}, {9, 0, 3, 7, 8}, {5, 6, 2}} {}

// Looks up the clips that updateStage and the dialogue use, and puts both mouths on their first
// frame.
void Tamsel_sc2a::addStage() {
    rt::need(_root, "btn_next")->setVisible(false);
    rt::need(_root, "tabelaScor")->setVisible(false);
    sc_ = rt::need(_root, "sc_2b");
    mcVessa_ = rt::need(*sc_, "mcVessa");
    mcBula_ = rt::need(*sc_, "mcBula");
    rt::need(*mcVessa_, "gura")->gotoAndStop(1);
    rt::need(*mcVessa_, "gura1")->gotoAndStop(1);
}

void Tamsel_sc2a::updateStage() {
    // Rounding a draw from [0, 2): the middle model comes twice as often as either other one.
    _iteratie = static_cast<int>(std::round(rt::random() * 2));
    // Frames and clip names count models from 1, the solution lists from 0. A doubled draw of 1.2
    // rounds to _iteratie 1, so m is 2 and the places are dec_20, dec_21 and so on.
    const int m = _iteratie + 1;
    masca_ = rt::need(*sc_, "masca");
    masca_->gotoAndStop(m);
    rt::need(*sc_, "carte/model")->gotoAndStop(m);
    auto stars = rt::need(*masca_, "stars");
    stars->setVisible(false);
    stars->setAlpha(1);

    _arrDec.clear();
    for (int k = 0; k < int(_arrCorectDec[_iteratie].size()); ++k) {
        auto place = rt::need(*masca_, "dec_" + std::to_string(m) + std::to_string(k));
        // The finished decorations already lie in the mask, hidden. decorationUp reveals them, and
        // their visibility tells it which places are filled.
        place->setVisible(false);
        place->setAlpha(1);
        _arrDec.push_back(place);
    }
    _arrPartiC.clear();
    for (int k = 0; k < int(_arrCorectCul[_iteratie].size()); ++k)
        _arrPartiC.push_back(rt::need(*masca_, "mcC_" + std::to_string(m) + std::to_string(k)));
    arrCulori.clear();
    // Pots are numbered from 1, the decorations below from 0. Hence index i means cul_(i+1) in one
    // list and drag_i in the other.
    for (int i = 1; i <= kPots; ++i) arrCulori.push_back(rt::need(*sc_, "cul_" + std::to_string(i)));
    _arrDrag.clear();
    for (int i = 0; i < kDecorations; ++i) {
        auto d = rt::need(*sc_, "drag_" + std::to_string(i));
        d->setVisible(false);
        d->setAlpha(1);
        _arrDrag.push_back(d);
    }
    banda_ = rt::need(*sc_, "banda");
    banda_->setVisible(false);
    banda_->setAlpha(1);
    suport_ = rt::need(*sc_, "mcSuport");
    pensula = rt::need(*sc_, "mcBrush");
    // Clicks pass through the brush to the pot or part under its tip.
    pensula->setMouseEnabled(false);
    pensula->setMouseChildren(false);
    // The resting place is stored before any drag, so that putBrushDown can return the brush
    // there.
    _locP = {pensula->x(), pensula->y()};

    reusables::SpeechBubble::show(mcBula_, rt::callback(this, &Tamsel_sc2a::sayFirstLine));
}

// The dialogue is a chain in which each step passes the next as its callback: "j10", bubble away,
// "k2" from the second mouth, "j11", then painting. Dropping a callback would stop the scene
// there.
void Tamsel_sc2a::sayFirstLine() {
    rt::make<reusables::playOtherSound>("j10", rt::need(*mcVessa_, "gura"), rt::callback(this, &Tamsel_sc2a::hideBubble));
}

void Tamsel_sc2a::hideBubble() {
    reusables::SpeechBubble::hide(mcBula_, rt::callback(this, &Tamsel_sc2a::sayBookLine));
}

void Tamsel_sc2a::sayBookLine() {
    rt::make<reusables::playOtherSound>("k2", rt::need(*mcVessa_, "gura1"), rt::callback(this, &Tamsel_sc2a::sayLastLine));
}

// Vessa puts the book on its stand, open at the model, and says what to do.
void Tamsel_sc2a::sayLastLine() {
    mcVessa_->gotoAndStop(2);
    rt::need(*sc_, "carte")->setAlpha(1);
    rt::make<reusables::playOtherSound>("j11", rt::need(*mcVessa_, "gura"),
                                        rt::callback(this, &Tamsel_sc2a::startPainting));
}

// ---------------------------------------------------------------- painting

void Tamsel_sc2a::startPainting() {
    // Clicks are connected only after the last line, so nothing can be painted during the
    // dialogue.
    suport_->on(rt::ev::CLICK, this, &Tamsel_sc2a::takeBrush);
    suport_->setButtonMode(true);
    raiseToTop(sc_, suport_);
    for (auto& pot : arrCulori) pot->on(rt::ev::CLICK, this, &Tamsel_sc2a::dipBrush);
    for (auto& part : _arrPartiC) part->on(rt::ev::CLICK, this, &Tamsel_sc2a::paintPart);
}

// The brush replaces the pointer until putBrushDown, which must undo each of these steps. It is
// raised last so that it passes above the stand, which startPainting had brought to the top.
void Tamsel_sc2a::takeBrush(rt::Event&) {
    _bolPensula = true;
    auto& rt = rt::Runtime::get();
    rt.hidePointer();
    suport_->gotoAndStop(2);
    rt.startDrag(pensula, true);
    raiseToTop(sc_, pensula);
}

int Tamsel_sc2a::indexIn(const std::vector<rt::ClipPtr>& list, const rt::EventTarget* target) {
    for (int i = 0; i < int(list.size()); ++i)
        if (list[i].get() == target) return i;
    // Callers treat -1 as an event from a clip outside the list and ignore it.
    return -1;
}

void Tamsel_sc2a::dipBrush(rt::Event& e) {
    // Without the brush in hand, a click on a pot does nothing.
    if (!_bolPensula) return;
    int i = indexIn(arrCulori, e.currentTarget);
    if (i < 0) return;
    culoare = i;
    // Frame 1 is the brush before any dip, so pot i shows as frame i + 2: cul_3 has index 2 and
    // gives frame 4. The colour stays on the brush until another pot is clicked.
    pensula->gotoAndStop(i + 2);
}

void Tamsel_sc2a::paintPart(rt::Event& e) {
    if (!_bolPensula) return;
    int k = indexIn(_arrPartiC, e.currentTarget);
    // A painted part is on frame 2 and ignores further clicks, so it can't be counted or penalised
    // again.
    if (k < 0 || _arrPartiC[k]->currentFrame() != 1) return;
    // culoare may still be empty; a click with an undipped brush therefore counts as a wrong
    // colour.
    if (culoare && *culoare == _arrCorectCul[_iteratie][k]) {
        _arrPartiC[k]->gotoAndStop(2);
        ++colorate;
        if (colorate == int(_arrPartiC.size())) {
            // Done before the points are shown: it brings the pointer back and disconnects the
            // pots and parts, so no click can come through while "magic" plays.
            putBrushDown();
            rt::need(*masca_, "stars")->setVisible(true);
            if (auto ch = reusables::EffectSound::play(*sc_, "magic"))
                ch->on(rt::ev::SOUND_COMPLETE, this, &Tamsel_sc2a::magicEnded);
        }
        plusPunctaj();
    } else {
        minusPunctaj();
    }
}

// Ends the painting round for good, as the stand stops listening too and the brush can't be taken
// again.
void Tamsel_sc2a::putBrushDown() {
    _bolPensula = false;
    auto& rt = rt::Runtime::get();
    rt.showPointer();
    if (rt.dragged() == pensula.get()) rt.stopDrag();
    pensula->setX(_locP.x);
    pensula->setY(_locP.y);
    suport_->off(rt::ev::CLICK, this, &Tamsel_sc2a::takeBrush);
    suport_->setButtonMode(false);
    for (auto& pot : arrCulori) pot->off(rt::ev::CLICK, this, &Tamsel_sc2a::dipBrush);
    for (auto& part : _arrPartiC) part->off(rt::ev::CLICK, this, &Tamsel_sc2a::paintPart);
}

// Serves the end of both rounds. The listener is taken off the finished sound, since the second
// round attaches its own to a new one.
void Tamsel_sc2a::magicEnded(rt::Event& e) {
    e.currentTarget->off(rt::ev::SOUND_COMPLETE, this, &Tamsel_sc2a::magicEnded);
    rt::need(*masca_, "stars")->setVisible(false);
    if (_part == 1) {
        _part = 2;
        // Must be false before the belt starts, otherwise decorationDown would refuse every piece.
        _dragBol = false;
        startDecorating();
    } else {
        stopBelt();
        arataScor();
    }
}

// ---------------------------------------------------------------- decorating

void Tamsel_sc2a::startDecorating() {
    // Swaps the painting tools for the belt. The pots, stand and brush are only hidden here,
    // having lost their listeners in putBrushDown.
    _nrDec = 0;
    for (auto& pot : arrCulori) pot->setVisible(false);
    suport_->setVisible(false);
    pensula->setVisible(false);
    for (auto& d : _arrDrag) {
        d->setVisible(true);
        d->on(rt::ev::MOUSE_DOWN, this, &Tamsel_sc2a::decorationDown);
        d->on(rt::ev::MOUSE_UP, this, &Tamsel_sc2a::decorationUp);
    }
    banda_->setVisible(true);
    // The first decoration to leave the belt is placed behind drag_0; after that, lastElement
    // moves on with each one that rejoins.
    lastElement = _arrDrag[0];
    startBelt();
}

void Tamsel_sc2a::startBelt() {
    // The flag makes repeated starts and stops harmless, and keeps the belt picture and the
    // movement of the decorations in step.
    if (_listenersAdded) return;
    _listenersAdded = true;
    rt::need(*banda_, "mc")->play();
    for (auto& d : _arrDrag) d->on(rt::ev::ENTER_FRAME, this, &Tamsel_sc2a::beltTick);
}

void Tamsel_sc2a::stopBelt() {
    if (!_listenersAdded) return;
    _listenersAdded = false;
    rt::need(*banda_, "mc")->stop();
    for (auto& d : _arrDrag) d->off(rt::ev::ENTER_FRAME, this, &Tamsel_sc2a::beltTick);
}

// A decoration past the belt's right end joins the queue again at its left end, 20 px
// behind the one placed there last.
void Tamsel_sc2a::beltTick(rt::Event& e) {
    // Runs once per frame for each decoration, so every call moves just its own piece.
    int i = indexIn(_arrDrag, e.currentTarget);
    if (i < 0) return;
    auto& d = _arrDrag[i];
    d->setX(d->x() + kBeltStep);
    if (d->x() > kBeltEnd + d->width() / 2) {
        // Half widths are used because x is treated as the middle of a piece. With the last one at
        // 100 and 40 wide, and this one 60 wide, x becomes 100 - (20 + 20 + 30) = 30: its right
        // edge is at 60 and the other's left edge at 80.
        d->setX(lastElement->x() - (lastElement->width() / 2 + kBeltGap + d->width() / 2));
        lastElement = d;
    }
}

void Tamsel_sc2a::decorationDown(rt::Event& e) {
    if (_dragBol) return;
    int i = indexIn(_arrDrag, e.currentTarget);
    if (i < 0) return;
    auto& d = _arrDrag[i];
    _dragBol = true;
    // Remembered so that decorationUp can put the piece back into its slot. Since the belt is
    // stopped just below, the slot is still in the right place between its neighbours on return.
    currX = d->x();
    currY = d->y();
    stopBelt();
    rt::Runtime::get().startDrag(d, false);
    // decorationUp compares this index, so only the piece that was picked up can be dropped.
    tmpI = i;
    raiseToTop(sc_, d);
}

void Tamsel_sc2a::decorationUp(rt::Event& e) {
    int i = indexIn(_arrDrag, e.currentTarget);
    if (!_dragBol || i != tmpI) return;
    auto& d = _arrDrag[i];
    // Released away from the mask, it stays in hand and the belt waits.
    if (!d->hitTestObject(*masca_)) return;
    auto& rt = rt::Runtime::get();
    const auto& places = _arrCorectDec[_iteratie];
    // The position in the list is the place on the mask. For the first model, drag_8 is found at
    // position 3 and reveals dec_13. A decoration missing from the list doesn't belong on this
    // mask.
    auto at = std::find(places.begin(), places.end(), tmpI);
    if (rt.dragged() == d.get()) rt.stopDrag();
    // Right or wrong, the piece goes back to the belt; what appears on the mask is the separate
    // clip from _arrDec.
    d->setX(currX);
    d->setY(currY);
    if (at == places.end()) {
        minusPunctaj();
        _dragBol = false;
        startBelt();
        return;
    }
    auto& place = _arrDec[at - places.begin()];
    // A place is counted once, when it first becomes visible. Otherwise, using the same decoration
    // again would finish the mask with places still empty.
    if (!place->visible()) {
        place->setVisible(true);
        ++_nrDec;
    }
    if (_nrDec == int(_arrDec.size())) {
        // _dragBol stays true and the belt stays stopped on this path, so nothing more can be
        // picked up while the mask sparkles.
        maskDone();
    } else {
        _dragBol = false;
        startBelt();
    }
    plusPunctaj();
}

// Every place is filled: the belt and its decorations go, the mask sparkles.
void Tamsel_sc2a::maskDone() {
    // The belt's frame listeners are already off, since decorationDown stopped it, so only the
    // mouse listeners remain to be removed.
    for (auto& d : _arrDrag) {
        d->setVisible(false);
        d->off(rt::ev::MOUSE_DOWN, this, &Tamsel_sc2a::decorationDown);
        d->off(rt::ev::MOUSE_UP, this, &Tamsel_sc2a::decorationUp);
    }
    banda_->setVisible(false);
    rt::need(*masca_, "stars")->setVisible(true);
    if (auto ch = reusables::EffectSound::play(*sc_, "magic"))
        ch->on(rt::ev::SOUND_COMPLETE, this, &Tamsel_sc2a::magicEnded);
}

// ---------------------------------------------------------------- points and the end

void Tamsel_sc2a::plusPunctaj() {
    reusables::PointsPopup::show(rt::need<rt::TextField>(_root, "txtPunctaj"), rt::need<rt::TextField>(_root, "txtPT"),
                                 kPoints, reusables::PointsPopup::pointer());
}

void Tamsel_sc2a::minusPunctaj() {
    reusables::PointsPopup::show(rt::need<rt::TextField>(_root, "txtPunctaj"), rt::need<rt::TextField>(_root, "txtPT"),
                                 -kPenalty, reusables::PointsPopup::pointer());
}

// Reached from magicEnded after the second round, with the belt stopped.
void Tamsel_sc2a::arataScor() { finishScene<Tamsel_sc2a>(Tamsel_main::level(), 2, sc_); }

RT_REGISTER_CLASS(Tamsel_sc2a, "specialized::Niv1::Tamsel_sc2a");

}  // namespace specialized::Niv1
