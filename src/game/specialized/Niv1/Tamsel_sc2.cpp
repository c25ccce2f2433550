/*
 * Runs the cleaning scene as a chain of callbacks: an opening line, the bubble dialogue with the
 * book's arrival in between, then free play with three tools until everything is clean. A piece
 * travels from toolUp, which finds it under the tool, through pieceLifted, which puts it on the
 * tool, back to toolUp, which compares the bin with the tables. The mop works apart from this,
 * wiping stains as it moves. Both paths report to checkEnd, which starts the ending once, when all
 * stains and all pieces in play are done. The flag _gunoiBol and the index _tmpInd link the steps
 * of one carry, so they must stay unchanged until the piece is in its right bin.
 */
#include "game/specialized/Niv1/Tamsel_sc2.h"

#include <cmath>
#include <string>

#include "game/reusables/EffectSound.h"
#include "game/reusables/NextButton.h"
#include "game/reusables/NumberedClips.h"
#include "game/reusables/PointsPopup.h"
#include "game/reusables/playOtherSound.h"
#include "game/specialized/Niv1/Tamsel_sc2a.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Runtime.h"
#include "runtime/sound/Sound.h"

namespace specialized::Niv1 {

namespace {
// The right bin of every piece and its points; a wrong bin costs the points less 10.
constexpr int kRightBinBroom[Tamsel_sc2::kBroomPieces] = {1, 1, 2, 3, 2, 3, 1, 3, 2, 1, 1, 1, 3,
                                                          3, 1, 2, 3, 3, 1, 3, 1, 2, 3, 2, 2};
// Indexed like drag_1 to drag_9, one less than the number in the name. The last three entries
// belong to pieces that stay hidden.
constexpr int kRightBinPan[Tamsel_sc2::kPanPieces] = {3, 1, 3, 1, 3, 3, 1, 1, 3};
// Both kinds of pieces read this table by their own index. Thus g_6 and drag_6 share entry 5,
// worth 20 points.
constexpr int kPoints[Tamsel_sc2::kBroomPieces] = {30, 30, 30, 30, 30, 20, 30, 20, 30, 30, 30, 30, 30,
                                                   30, 30, 30, 20, 30, 30, 30, 20, 20, 20, 30, 20};
// A 30-point piece costs 20 in a wrong bin, a 20-point piece 10.
constexpr int kPenaltyLess = 10;

// A null clip on either side counts as no contact, so callers need no check of their own.
bool touches(const rt::ClipPtr& head, const rt::ClipPtr& other) { return head && other && head->hitTestObject(*other); }

// The top index is numChildren() - 1 because the child is already in the list and only changes
// place. A child that sits under another parent is left alone, since the index would mean nothing
// there.
void raiseToTop(const rt::ClipPtr& parent, const rt::ClipPtr& child) {
    if (child->parent() == parent.get()) parent->setChildIndex(child.get(), parent->numChildren() - 1);
}
}  // namespace

// The bubble's lines by step: its frame, the line and the mouth that says it, and what the
// scene does when the bubble has gone again.
const reusables::LineStep<Tamsel_sc2> Tamsel_sc2::kLines[4] = {
    // _iteratie  bubble  line  mouth (in sc_2)          what comes next
    /* 0 */      {1,      "j7", "mcVessa/gura",          &Tamsel_sc2::bookArrives},
    /* 1 */      {2,      "j8", "mcVessa/gura",          &Tamsel_sc2::nextFrameSc},
    /* 2 */      {3,      "k1", "mcVessa/carte/gura",    &Tamsel_sc2::nextFrameSc},
    /* 3 */      {4,      "j9", "mcVessa/gura",          &Tamsel_sc2::startGame},
};

// Copies the tables into the vectors that toolUp and rightDrop read, which keep the same
// zero-based order as the clip lists.
Tamsel_sc2::Tamsel_sc2()
    : _arrCorectClick(std::begin(kRightBinBroom), std::end(kRightBinBroom)),
      _arrCorectDrag(std::begin(kRightBinPan), std::end(kRightBinPan)),
      _arrPunctaj(std::begin(kPoints), std::end(kPoints)) {}

// Both clips belong to the end of the scene; btn_next comes back through magicEnded.
void Tamsel_sc2::addStage() {
    rt::need(_root, "btn_next")->setVisible(false);
    rt::need(_root, "tabelaScor")->setVisible(false);
}

// The root waits on its frame 4 for two seconds before the opening line.
void Tamsel_sc2::updateStage() { after(2000, &Tamsel_sc2::startOpening); }

// The jump to frame 5 comes before the lookup because c4 is sought on the frame being shown. The
// mouth is stopped first and then handed to the sound, whose callback carries the scene on.
void Tamsel_sc2::startOpening() {
    _cadru = 1;
    _root->gotoAndStop(5);
    auto gura = rt::need(_root, "c4/cap/gura");
    gura->stop();
    rt::make<reusables::playOtherSound>("j6", gura, rt::callback(this, &Tamsel_sc2::mergeMaiDeparte));
}

// Sets up everything the later handlers rely on: the clips, the lists and the step counter. It
// must run before textOn and startGame, and the jump to frame 6 must come before the lookups of
// sc_2 and its children.
void Tamsel_sc2::mergeMaiDeparte() {
    _root->gotoAndStop(6);
    sc_ = rt::need(_root, "sc_2");
    mcVessa_ = rt::need(*sc_, "mcVessa");
    mcBula_ = rt::need(*sc_, "mcBula");
    bula1_ = rt::need(*sc_, "bula1");
    rt::need(*mcVessa_, "gura")->gotoAndStop(1);
    // The order has to match the Tool enum and the buttons but_1 to but_3, because a single index
    // addresses the clip, the button and the enum value.
    tools_ = {rt::need(*sc_, "matura"), rt::need(*sc_, "mop"), rt::need(*sc_, "maturaM")};
    tools_[int(Tool::Mop)]->setVisible(false);
    tools_[int(Tool::Broom)]->setVisible(false);
    rt::need(*sc_, "stars")->setVisible(false);

    // Hidden pieces stay in the list too, so that position k remains g_(k+1) and fits the tables.
    // toolUp passes over them by testing visibility.
    _arrGunoaieClick.clear();
    for (int i = 1; i <= kBroomPieces; ++i) {
        auto g = rt::need(*sc_, "g_" + std::to_string(i));
        if (i > kBroomInPlay) g->setVisible(false);
        _arrGunoaieClick.push_back(g);
    }
    // Same scheme as for the broom pieces: all nine are listed, six can be picked up.
    _arrGunoaieDrag.clear();
    for (int i = 1; i <= kPanPieces; ++i) {
        auto d = rt::need(*sc_, "drag_" + std::to_string(i));
        if (i > kPanInPlay) d->setVisible(false);
        _arrGunoaieDrag.push_back(d);
    }
    _arrPete = reusables::numberedClips(*sc_, "p_", 1, kStains);
    _arrDrop.clear();
    _arrBut.clear();
    for (int i = 1; i <= 3; ++i) {
        _arrDrop.push_back(rt::need(*sc_, "drop_" + std::to_string(i)));
        _arrBut.push_back(rt::need(*sc_, "but_" + std::to_string(i)));
    }
    // Step 0 is the line that brings the book; its entry in kLines leads to bookArrives.
    _iteratie = 0;
    textOn();
}

// sayStep gets the whole table row, so _iteratie must be between 0 and 3 here. What happens after
// the line is decided by the row.
void Tamsel_sc2::textOn() { sayStep(kLines[_iteratie], mcBula_, sc_); }

// Steps 1 and 2 lead straight on to the next bubble.
void Tamsel_sc2::nextFrameSc() {
    // Bubble frames count from 1 and steps from 0. After step 1 the counter is 2 and the bubble
    // goes to frame 3, as the table says for "k1".
    ++_iteratie;
    mcBula_->gotoAndStop(_iteratie + 1);
    textOn();
}

// The magic book flies to Vessa: "magic" sparkles on the way, "gataBook" when it has landed.
void Tamsel_sc2::bookArrives() {
    // The dialogue pauses here: no line is started until "gataBook" arrives and bookLanded resumes
    // it at step 1.
    mcVessa_->gotoAndStop(2);
    mcVessa_->on("magic", this, &Tamsel_sc2::bookMagic);
    mcVessa_->on("gataBook", this, &Tamsel_sc2::bookLanded);
}

void Tamsel_sc2::bookMagic(rt::Event&) { reusables::EffectSound::play(*sc_, "magic"); }

void Tamsel_sc2::bookLanded(rt::Event&) {
    // Both handlers are removed before the frame changes, so the flight can't restart the dialogue
    // later.
    mcVessa_->off("magic", this, &Tamsel_sc2::bookMagic);
    mcVessa_->off("gataBook", this, &Tamsel_sc2::bookLanded);
    mcVessa_->gotoAndStop(3);
    // These mouths are looked up after the move to frame 3 and set to their first frame, since the
    // next two lines are spoken by Vessa and by the book in turn.
    rt::need(*mcVessa_, "gura")->gotoAndStop(1);
    rt::need(*mcVessa_, "carte/gura")->gotoAndStop(1);
    mcBula_->gotoAndStop(2);
    _iteratie = 1;
    textOn();
}

// Last link of the dialogue. Until now neither the pieces nor the tool buttons listen, so the
// player can't start cleaning while someone is still talking.
void Tamsel_sc2::startGame() {
    for (auto& g : _arrGunoaieClick) g->on(rt::ev::MOUSE_DOWN, this, &Tamsel_sc2::showHint);
    for (auto& d : _arrGunoaieDrag) d->on(rt::ev::MOUSE_DOWN, this, &Tamsel_sc2::showHint);
    for (auto& b : _arrBut) b->on(rt::ev::MOUSE_DOWN, this, &Tamsel_sc2::toolButtonDown);
}

// ---------------------------------------------------------------- hints

void Tamsel_sc2::showHint(rt::Event& e) {
    auto* piece = dynamic_cast<rt::DisplayObject*>(e.currentTarget);
    if (!piece) return;
    // rfind with position 0 is a prefix test: "g_7" gives 0 and bubble frame 1 for the broom,
    // "drag_7" gives npos and frame 2 for the dustpan.
    bula1_->gotoAndStop(piece->name().rfind("g_", 0) == 0 ? 1 : 2);
    bula1_->setX(piece->x());
    bula1_->setY(piece->y());
    bula1_->setVisible(true);
    // Every press starts its own timer; the first to fire hides the hint.
    after(1000, &Tamsel_sc2::hideHint);
}

// With presses at 0 and 600 ms, the timer of the first fires at 1000 ms and takes the second hint
// away after 400 ms.
void Tamsel_sc2::hideHint() { bula1_->setVisible(false); }

// ---------------------------------------------------------------- tools

rt::ClipPtr& Tamsel_sc2::clipOf(Tool t) { return tools_[int(t)]; }

// Returns a reference so that takeTool and putAway can set the flag through it. A true flag means
// that the tool is out, and toolButtonDown and finalGame use it to know what to put away.
bool& Tamsel_sc2::flagOf(Tool t) {
    switch (t) {
        case Tool::Broom: return _bolMatura;
        case Tool::Mop: return _bolMop;
        default: return _bolMaturaM;
    }
}

// Compares clip pointers to turn an event's target back into a Tool. When it returns false, t has
// not been set, so callers must leave without reading it.
bool Tamsel_sc2::toolOfClip(const rt::EventTarget* target, Tool& t) const {
    for (int i = 0; i < 3; ++i)
        if (tools_[i].get() == target) {
            t = Tool(i);
            return true;
        }
    return false;
}

// Counterpart of putAway: whatever is attached or set here is undone there, and the two have to be
// changed together.
void Tamsel_sc2::takeTool(Tool t) {
    auto& tool = clipOf(t);
    tool->setAlpha(1);
    tool->setVisible(true);
    rt::Runtime::get().startDrag(tool, true);
    raiseToTop(sc_, tool);
    tool->on(rt::ev::MOUSE_UP, this, &Tamsel_sc2::toolUp);
    tool->on(rt::ev::MOUSE_DOWN, this, &Tamsel_sc2::toolDown);
    // Wiping happens during movement, so the mop alone needs this listener; the other two act on
    // release.
    if (t == Tool::Mop) tool->on(rt::ev::MOUSE_MOVE, this, &Tamsel_sc2::mopMove);
    flagOf(t) = true;
}

// Brings a tool back to its resting state: hidden, at its button, without listeners, with button
// and flag reset. It does not touch _gunoiBol, so a carried piece must be settled before the call,
// as rightDrop does.
void Tamsel_sc2::putAway(Tool t) {
    auto& tool = clipOf(t);
    auto& rt = rt::Runtime::get();
    // The drag is ended only if it belongs to this tool, so that putting one away can't drop
    // another that is being dragged.
    if (rt.dragged() == tool.get()) rt.stopDrag();
    tool->setVisible(false);
    auto& button = _arrBut[int(t)];
    tool->setX(button->x());
    tool->setY(button->y());
    tool->off(rt::ev::MOUSE_UP, this, &Tamsel_sc2::toolUp);
    tool->off(rt::ev::MOUSE_DOWN, this, &Tamsel_sc2::toolDown);
    tool->off(rt::ev::MOUSE_MOVE, this, &Tamsel_sc2::mopMove);
    button->gotoAndStop(1);
    flagOf(t) = false;
}

void Tamsel_sc2::toolButtonDown(rt::Event& e) {
    // While a piece is being swept up or carried, the buttons are dead. A change of tool at that
    // moment would leave _tmpInd pointing at a piece no tool holds.
    if (_gunoiBol) return;
    bula1_->setVisible(false);
    // The index found here is also the Tool value. Three means that the event came from something
    // else.
    int i = 0;
    while (i < 3 && _arrBut[i].get() != e.currentTarget) ++i;
    if (i == 3) return;
    auto& button = _arrBut[i];
    if (button->currentFrame() != 1) {
        button->gotoAndStop(1);
        return;
    }
    button->gotoAndStop(2);
    // Only the broom and the mop displace each other, and the dustpan displaces the broom.
    switch (Tool(i)) {
        case Tool::Broom:
            // The old tool goes before the new one is taken, so its drag and its listeners have
            // ended by then.
            if (_bolMop) putAway(Tool::Mop);
            takeTool(Tool::Broom);
            break;
        case Tool::Mop:
            if (_bolMatura) putAway(Tool::Broom);
            takeTool(Tool::Mop);
            break;
        case Tool::Pan:
            if (_bolMatura) putAway(Tool::Broom);
            takeTool(Tool::Pan);
            break;
    }
}

// A press on a tool over a button: its own button puts it away, another one swaps tools.
void Tamsel_sc2::toolDown(rt::Event& e) {
    Tool t;
    if (!toolOfClip(e.currentTarget, t)) return;
    // A broom or dustpan with a piece on it ignores the press and keeps its load. The mop never
    // carries anything, so the flag doesn't concern it.
    if (t != Tool::Mop && _gunoiBol) return;
    auto tool = clipOf(t);
    auto head = rt::need(*tool, "hitMc");
    for (int j = 0; j < 3; ++j) {
        if (!touches(head, _arrBut[j])) continue;
        putAway(t);
        // Over another button the tool is exchanged: a mop pressed on but_1 is put away and the
        // broom comes out, with but_1 set to frame 2 as if it had been pressed directly.
        if (Tool(j) != t) {
            _arrBut[j]->gotoAndStop(2);
            takeTool(Tool(j));
        }
    }
}

// A release means different things by state. The mop is put away at once. An empty broom or
// dustpan tries to pick up, and goes away if nothing lies under it. A loaded one tries the bins,
// and over none of them it simply stays in hand.
void Tamsel_sc2::toolUp(rt::Event& e) {
    Tool t;
    if (!toolOfClip(e.currentTarget, t)) return;
    if (t == Tool::Mop) {
        putAway(t);
        return;
    }
    auto tool = clipOf(t);
    auto head = rt::need(*tool, "hitMc");
    if (!_gunoiBol) {
        auto& pieces = t == Tool::Broom ? _arrGunoaieClick : _arrGunoaieDrag;
        for (int k = 0; k < int(pieces.size()); ++k) {
            // Invisible pieces have been collected or are out of play, so they can't be picked up
            // again. With several under the tool, the lowest index wins.
            if (!pieces[k]->visible() || !touches(head, pieces[k])) continue;
            // Remembered for the whole carry: it selects the picture on the tool, the piece to
            // hide, the right bin and the points.
            _tmpInd = k;
            _gunoiBol = true;
            auto& rt = rt::Runtime::get();
            // The tool is held still during the sweep on frame 2; pieceLifted starts the drag
            // again when "gataMatura" comes.
            if (rt.dragged() == tool.get()) rt.stopDrag();
            tool->gotoAndStop(2);
            if (t == Tool::Broom) rt::need(*sc_, "mcMana")->setAlpha(0);
            tool->on("gataMatura", this, &Tamsel_sc2::pieceLifted);
            return;
        }
        putAway(t);
        return;
    }
    const auto& right = t == Tool::Broom ? _arrCorectClick : _arrCorectDrag;
    for (int b = 0; b < 3; ++b) {
        if (!touches(head, _arrDrop[b])) continue;
        // Bins are numbered from 1 in the tables and from 0 in the list. For g_3 the entry is 2,
        // so b must be 1, which is drop_2.
        if (right[_tmpInd] == b + 1) {
            rightDrop(t, b);
            return;
        }
        // The load stays on the tool after a wrong bin, so the player can carry it on to another
        // one.
        minusPunctaj(_arrPunctaj[_tmpInd] - kPenaltyLess);
    }
}

// The pick-up has swept the piece onto the tool: it is carried now.
void Tamsel_sc2::pieceLifted(rt::Event& e) {
    Tool t;
    if (!toolOfClip(e.currentTarget, t)) return;
    auto tool = clipOf(t);
    // Removed each time because toolUp attaches it anew for every pick-up.
    tool->off("gataMatura", this, &Tamsel_sc2::pieceLifted);
    tool->gotoAndStop(3);
    // The carried picture has one frame per piece, counted from 1, hence the + 1. The frame is set
    // after the tool has moved to frame 3, where that child is looked up.
    if (auto carried = std::dynamic_pointer_cast<rt::Clip>(tool->childAt(0))) carried->gotoAndStop(_tmpInd + 1);
    if (t == Tool::Broom) rt::need(*sc_, "matura1")->setAlpha(1);
    rt::Runtime::get().startDrag(tool, true);
    auto& pieces = t == Tool::Broom ? _arrGunoaieClick : _arrGunoaieDrag;
    // The piece vanishes from the floor only now, when the tool shows it, and from here on toolUp
    // skips it.
    pieces[_tmpInd]->setVisible(false);
    // Resets the bin that an earlier rightDrop left on frame 2.
    for (auto& bin : _arrDrop) bin->gotoAndStop(1);
}

void Tamsel_sc2::rightDrop(Tool t, int bin) {
    _arrDrop[bin]->gotoAndStop(2);
    if (t == Tool::Broom) rt::need(*sc_, "matura1")->setAlpha(0);
    clipOf(t)->gotoAndStop(1);
    // The carry ends before putAway and checkEnd run, so the buttons work again for the next tool.
    _gunoiBol = false;
    ++_nrGunoaie;
    putAway(t);
    plusPunctaj(_arrPunctaj[_tmpInd]);
    // Last, because it may start the ending, and the count and the points must be complete by
    // then.
    checkEnd();
}

// ---------------------------------------------------------------- the mop

void Tamsel_sc2::mopMove(rt::Event&) {
    auto mop = clipOf(Tool::Mop);
    auto head = rt::need(*mop, "hitMc");
    for (auto& stain : _arrPete) {
        // A wiped stain stands on frame 2 and is passed over, so it can't be counted or paid for
        // twice.
        if (stain->currentFrame() != 1 || !touches(head, stain)) continue;
        mop->gotoAndStop(2);
        if (_firstMove) {
            _firstMove = false;
            // The very first contact only sets the starting point, so it wipes nothing. From (100,
            // 100), a move to (125, 120) is still too short, while x = 131 makes a step.
            _currPointMove = {mop->x(), mop->y()};
        }
        // Only a stroke longer than kWipeStep along one axis wipes; the next one is measured
        // from here, so one move wipes at most one stain a step.
        if (std::abs(mop->x() - _currPointMove.x) > kWipeStep || std::abs(mop->y() - _currPointMove.y) > kWipeStep) {
            _currPointMove = {mop->x(), mop->y()};
            wipeStep(stain);
        }
        checkEnd();
        // The ending has already put the mop away and hidden the stains, so the rest of the list
        // must not be handled.
        if (ended_) return;
    }
}

void Tamsel_sc2::wipeStep(const rt::ClipPtr& stain) {
    // Ten steps from fully opaque: 0.9, 0.8 ... 0.1, and the tenth would take it below 0.
    double left = stain->alpha() - kWipeAlphaStep;
    // Half a step serves as the limit because repeated subtraction of 0.1 is inexact: the tenth
    // result may be a tiny value just beside 0, and it still has to count as finished.
    if (left > kWipeAlphaStep / 2) {
        stain->setAlpha(left);
        return;
    }
    rt::need(*sc_, "mcMana")->setAlpha(0);
    ++_nrPete;
    stain->gotoAndStop(2);
    // The stain had faded to about 0.1; its frame 2 must be fully opaque to be seen.
    stain->setAlpha(1);
    if (auto ch = reusables::EffectSound::play(*sc_, "magic"))
        ch->on(rt::ev::SOUND_COMPLETE, this, &Tamsel_sc2::stainMagicEnded);
    plusPunctaj(kStainPoints);
    if (_nrPete == kStains) putAway(Tool::Mop);
}

// Hides the stars of every wiped stain, not just the one whose sound has ended, because the event
// doesn't say which stain it belongs to.
void Tamsel_sc2::stainMagicEnded(rt::Event& e) {
    e.currentTarget->off(rt::ev::SOUND_COMPLETE, this, &Tamsel_sc2::stainMagicEnded);
    for (auto& stain : _arrPete)
        if (stain->currentFrame() == 2)
            if (auto stars = rt::need(*stain, "stars")) stars->setVisible(false);
}

// ---------------------------------------------------------------- points and the end

void Tamsel_sc2::plusPunctaj(int n) {
    reusables::PointsPopup::show(rt::need<rt::TextField>(_root, "txtPunctaj"), rt::need<rt::TextField>(_root, "txtPT"),
                                 n, reusables::PointsPopup::pointer(), reusables::PointsPopup::kLeftOfPointer);
}

// Takes the loss as a positive number and negates it here, so callers must not pass a negative
// one.
void Tamsel_sc2::minusPunctaj(int n) {
    reusables::PointsPopup::show(rt::need<rt::TextField>(_root, "txtPunctaj"), rt::need<rt::TextField>(_root, "txtPT"),
                                 -n, reusables::PointsPopup::pointer(), reusables::PointsPopup::kLeftOfPointer);
}

void Tamsel_sc2::checkEnd() {
    // The target is 8 stains and 18 + 6 = 24 pieces, in any order. The last stain or the last
    // piece may complete it, so both mopMove and rightDrop call this.
    if (ended_ || _nrPete != kStains || _nrGunoaie != kBroomInPlay + kPanInPlay) return;
    ended_ = true;
    finalGame();
}

void Tamsel_sc2::finalGame() {
    // Covers a tool that is still out when the other kind of work finishes the room, such as a
    // dustpan left out while the last stain is wiped.
    for (Tool t : {Tool::Broom, Tool::Mop, Tool::Pan})
        if (flagOf(t)) putAway(t);
    for (auto& b : _arrBut) {
        b->gotoAndStop(1);
        b->off(rt::ev::MOUSE_DOWN, this, &Tamsel_sc2::toolButtonDown);
    }
    // The pieces have all gone; nothing of the cleaning listens any more.
    for (auto& g : _arrGunoaieClick) g->off(rt::ev::MOUSE_DOWN, this, &Tamsel_sc2::showHint);
    for (auto& d : _arrGunoaieDrag) d->off(rt::ev::MOUSE_DOWN, this, &Tamsel_sc2::showHint);
    auto stars = rt::need(*sc_, "stars");
    stars->setAlpha(1);
    stars->setVisible(true);
    for (auto& stain : _arrPete) stain->setVisible(false);
    rt::need(*sc_, "decor")->gotoAndStop(2);
    if (auto ch = reusables::EffectSound::play(*sc_, "magic"))
        ch->on(rt::ev::SOUND_COMPLETE, this, &Tamsel_sc2::magicEnded);
}

void Tamsel_sc2::magicEnded(rt::Event& e) {
    e.currentTarget->off(rt::ev::SOUND_COMPLETE, this, &Tamsel_sc2::magicEnded);
    // Kept in bt because goToMask needs the same button to put it away.
    bt = reusables::NextButton::show(_root, this, &Tamsel_sc2::goToMask);
}

void Tamsel_sc2::goToMask(rt::Event&) {
    reusables::NextButton::putAway(_root, bt);
    // The room goes before the root moves to frame 7. The parent check keeps removeChild from
    // being called for a clip that has already left the root.
    if (sc_ && sc_->parent() == _root.get()) _root->removeChild(sc_);
    _root->gotoAndStop(7);
    auto vessa = rt::need(_root, "sc_2b/mcVessa");
    rt::need(*vessa, "gura")->gotoAndStop(1);
    rt::need(*vessa, "gura1")->gotoAndStop(1);
    // Added after the frame change, because the new controller looks for sc_2b under the root as
    // soon as it is set up.
    _root->addChild(rt::make<Tamsel_sc2a>());
}

RT_REGISTER_CLASS(Tamsel_sc2, "specialized::Niv1::Tamsel_sc2");

}  // namespace specialized::Niv1
