/*
 * Runs a dressing scene as a chain of callbacks: a first spoken line, two bubbles, a board, the
 * dragging, a last bubble, the score table. Each step starts the next, so mergeMaiDeparte has to
 * fetch the scene's clips before the rest can run. The board's answer, _ales, then drives
 * everything: the picture shown, which pieces count and which frame a dressed place gets. Pieces
 * are judged one at a time through held_, tmpI and tmpAles, and _puse counts the right ones until
 * all places are filled.
 */
#include "game/specialized/Niv1/Tamsel_sc4.h"

#include <string>

#include "game/reusables/EffectSound.h"
#include "game/reusables/NextButton.h"
#include "game/reusables/NumberedClips.h"
#include "game/reusables/PointsPopup.h"
#include "game/reusables/SceneEnd.h"
#include "game/reusables/SpeechBubble.h"
#include "game/reusables/VarClass.h"
#include "game/reusables/scorClass.h"
#include "game/specialized/Niv1/Tamsel_main.h"
#include "game/specialized/Tamsel_scF.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Runtime.h"
#include "runtime/Trace.h"

namespace specialized::Niv1 {

using reusables::VarClass;

// The bubble's lines by step: its frame, the line and the mouth that says it (in sc_4), and
// what the scene does when the bubble has gone again.
const reusables::LineStep<Tamsel_sc4> Tamsel_sc4::kLines[3] = {
    // _iteratie  bubble  line   mouth             what comes next
    /* 0 */      {1,      "j20", "mcVessa/gura",   &Tamsel_sc4::nextBubble},
    /* 1 */      {2,      "k5",  "mcVessa/gura1",  &Tamsel_sc4::showBoard},
    /* 2 */      {3,      "j21", "mcVessa/gura",   &Tamsel_sc4::arataScor},
};

Tamsel_sc4::Tamsel_sc4() = default;

// The name must be the prefix plus exactly two characters; the first counts from 1, the second
// from 0. "drag_50" gives place 4 and "drag_13" outfit 3, both out of range, so they are refused.
// On refusal place and outfit keep their old values.
bool Tamsel_sc4::pieceOf(const std::string& name, int& place, int& outfit) {
    static const std::string kPrefix = "drag_";
    if (name.size() != kPrefix.size() + 2 || name.compare(0, kPrefix.size(), kPrefix) != 0) return false;
    int p = name[kPrefix.size()] - '1';
    int o = name[kPrefix.size() + 1] - '0';
    if (p < 0 || p >= kPlaces || o < 0 || o >= kOutfits) return false;
    place = p;
    outfit = o;
    return true;
}

void Tamsel_sc4::addStage() {
    rt::need(_root, "btn_next")->setVisible(false);
    rt::need(_root, "tabelaScor")->setVisible(false);
}

// Vessa at the mirror; her reflection's mouth moves along and stops when the root moves on.
void Tamsel_sc4::updateStage() {
    auto gura = rt::need(_root, "gura");
    gura->gotoAndStop(1);
    // The scene's next step hangs on this sound's callback; nothing else here calls
    // mergeMaiDeparte.
    _soundV = rt::make<reusables::playOtherSound>("j19", gura, rt::callback(this, &Tamsel_sc4::mergeMaiDeparte));
    rt::need(_root, "mc/gura")->play();
}

// The root goes to its frame first, so that the clips are looked up in the scene as it stands
// there. Clearing _arrDrag keeps a second pass from adding the twelve pieces again.
void Tamsel_sc4::mergeMaiDeparte() {
    _cadru = 1;
    _root->gotoAndStop(13);
    sc_ = rt::need(_root, "sc_4");
    mcVessa_ = rt::need(*sc_, "mcVessa");
    mcBula_ = rt::need(*sc_, "mcBula");
    board_ = rt::need(*sc_, "mc");
    rt::need(*mcVessa_, "gura")->gotoAndStop(1);
    rt::need(*mcVessa_, "gura1")->gotoAndStop(1);
    _arrDrag.clear();
    for (int p = 1; p <= kPlaces; ++p)
        for (int o = 0; o < kOutfits; ++o)
            _arrDrag.push_back(rt::need(*sc_, "drag_" + std::to_string(p) + std::to_string(o)));
    _arrUsi = {rt::need(*sc_, "usa_1"), rt::need(*sc_, "usa_2"), rt::need(*sc_, "usa_3")};
    auto carte = rt::need(*sc_, "carte");
    // Hidden by visibility, not by alpha, so boardClosed needs only setVisible to bring it up.
    carte->setVisible(false);
    carte->setAlpha(1);
    _iteratie = 0;
    textOn();
}

// _iteratie indexes kLines directly and must stay within 0 to 2; the row also names the method
// that follows the bubble.
void Tamsel_sc4::textOn() { sayStep(kLines[_iteratie], mcBula_, sc_); }

void Tamsel_sc4::nextBubble() {
    _iteratie = 1;
    textOn();
}

void Tamsel_sc4::showBoard() {
    // Set ahead for the last bubble, which is spoken only when sayReady calls textOn after the
    // dressing.
    _iteratie = 2;
    mcVessa_->gotoAndStop(2);
    // The mouth is fetched again because mcVessa_ has just changed frames.
    rt::need(*mcVessa_, "gura")->gotoAndStop(1);
    board_->setAlpha(1);
    board_->on("gataAnim", this, &Tamsel_sc4::boardOpen);
    board_->play();
}

// Handles only the glow and the button mode. Clicks are added and removed by the callers, since
// the board's buttons and the doors answer to different methods.
void Tamsel_sc4::listenToChoices(const std::vector<rt::ClipPtr>& clips, bool on) {
    for (auto& c : clips) {
        if (on) {
            c->on(rt::ev::MOUSE_OVER, this, &Tamsel_sc4::choiceOver);
            c->on(rt::ev::MOUSE_OUT, this, &Tamsel_sc4::choiceOut);
        } else {
            c->off(rt::ev::MOUSE_OVER, this, &Tamsel_sc4::choiceOver);
            c->off(rt::ev::MOUSE_OUT, this, &Tamsel_sc4::choiceOut);
        }
        c->setButtonMode(on);
    }
}

// Compares addresses, not names. Callers leave at once on -1, so a stray target changes nothing.
int Tamsel_sc4::indexIn(const std::vector<rt::ClipPtr>& list, const rt::EventTarget* t) const {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == t) return int(i);
    return -1;
}

// The buttons become active only when the board's opening animation reports its end. Taking the
// listener off first keeps a repeated event from wiring them twice.
void Tamsel_sc4::boardOpen(rt::Event&) {
    board_->off("gataAnim", this, &Tamsel_sc4::boardOpen);
    _arrBut = {rt::need(*board_, "bt_0"), rt::need(*board_, "bt_1"), rt::need(*board_, "bt_2")};
    for (auto& b : _arrBut) b->on(rt::ev::CLICK, this, &Tamsel_sc4::boardChoice);
    listenToChoices(_arrBut, true);
}

void Tamsel_sc4::choiceOver(rt::Event& e) {
    if (auto* c = dynamic_cast<rt::DisplayObject*>(e.currentTarget)) c->setFilters({VarClass::GLOWS.glowsOver});
}

void Tamsel_sc4::choiceOut(rt::Event& e) {
    if (auto* c = dynamic_cast<rt::DisplayObject*>(e.currentTarget)) c->setFilters({});
}

// The button's index becomes the outfit number, the same 0 to 2 that pieceOf reads from a piece's
// name. Clicks are cut off before the closing animation starts, so a second click cannot change
// the choice.
void Tamsel_sc4::boardChoice(rt::Event& e) {
    int i = indexIn(_arrBut, e.currentTarget);
    if (i < 0) return;
    _ales = i;
    for (auto& b : _arrBut) b->off(rt::ev::CLICK, this, &Tamsel_sc4::boardChoice);
    listenToChoices(_arrBut, false);
    board_->on("gataAnim2", this, &Tamsel_sc4::boardClosed);
    board_->play();
}

void Tamsel_sc4::boardClosed(rt::Event&) {
    board_->off("gataAnim2", this, &Tamsel_sc4::boardClosed);
    board_->setVisible(false);
    auto carte = rt::need(*sc_, "carte");
    // Frames count from 1, so choice 0 shows frame 1 and choice 2 frame 3.
    carte->gotoAndStop(_ales + 1);
    carte->setVisible(true);
    // drop_1 lands at index 0, which is how the place from pieceOf can index this list directly.
    _arrDrop = reusables::numberedClips(*mcVessa_, "drop_", 1, kPlaces);
    for (auto& door : _arrUsi) door->on(rt::ev::CLICK, this, &Tamsel_sc4::doorClick);
    listenToChoices(_arrUsi, true);
    // Every outfit's pieces can be dragged, not only the chosen one's; pieceUp tells them apart.
    for (auto& piece : _arrDrag) {
        piece->on(rt::ev::MOUSE_DOWN, this, &Tamsel_sc4::pieceDown);
        piece->on(rt::ev::MOUSE_UP, this, &Tamsel_sc4::pieceUp);
        piece->setButtonMode(true);
    }
}

// At most one door is open: opening one closes the others.
void Tamsel_sc4::doorClick(rt::Event& e) {
    int i = indexIn(_arrUsi, e.currentTarget);
    if (i < 0) return;
    auto& door = _arrUsi[i];
    door->setFilters({});
    if (door->currentFrame() == 1) {
        // The clicked door is shut along with the rest and then opened, so the order of these two
        // lines matters.
        for (auto& d : _arrUsi) d->gotoAndStop(1);
        door->gotoAndStop(2);
    } else {
        door->gotoAndStop(1);
    }
}

void Tamsel_sc4::pieceDown(rt::Event& e) {
    if (_dragBol) return;
    int i = indexIn(_arrDrag, e.currentTarget);
    if (i < 0 || !pieceOf(_arrDrag[i]->name(), tmpI, tmpAles)) return;
    held_ = _arrDrag[i];
    _dragBol = true;
    // Position and child index are noted before the piece moves to the front, because putBack
    // restores exactly these values.
    currInd = sc_->getChildIndex(held_.get());
    currX = held_->x();
    currY = held_->y();
    rt::Runtime::get().startDrag(held_, false);
    sc_->setChildIndex(held_.get(), sc_->numChildren() - 1);
}

void Tamsel_sc4::putBack(const rt::ClipPtr& piece) {
    auto& rt = rt::Runtime::get();
    if (rt.dragged() == piece.get()) rt.stopDrag();
    piece->setX(currX);
    piece->setY(currY);
    // The piece was moved to the last index, so returning it to currInd also gives the others
    // their old order.
    if (piece->parent() == sc_.get()) sc_->setChildIndex(piece.get(), currInd);
}

// The drag state is cleared before the drop is judged, so every way out leaves the scene ready for
// the next piece. The local copy keeps the clip at hand after held_ is reset.
void Tamsel_sc4::pieceUp(rt::Event& e) {
    if (!_dragBol || !held_ || e.currentTarget != held_.get()) return;
    auto piece = held_;
    auto& place = _arrDrop[tmpI];
    _dragBol = false;
    held_.reset();
    // Only the piece's own place counts; anywhere else it just goes back.
    if (!piece->hitTestObject(*place)) {
        putBack(piece);
        return;
    }
    rt::Point at{e.stageX, e.stageY};
    // Right place but wrong outfit: the piece goes back and the points are taken off. A drop
    // elsewhere costs nothing.
    if (tmpAles != _ales) {
        putBack(piece);
        reusables::PointsPopup::show(rt::need<rt::TextField>(_root, "txtPunctaj"),
                                     rt::need<rt::TextField>(_root, "txtPT"), -kWrongPoints, at);
        return;
    }
    // Outfit 0 puts the place on frame 2, outfit 2 on frame 4; frame 1 is not used for an outfit.
    place->gotoAndStop(_ales + 2);
    // Hidden rather than removed, so the child indexes of the remaining pieces do not shift.
    piece->setVisible(false);
    auto& rt = rt::Runtime::get();
    if (rt.dragged() == piece.get()) rt.stopDrag();
    if (++_puse == kPlaces) dressed();
    reusables::PointsPopup::show(rt::need<rt::TextField>(_root, "txtPunctaj"), rt::need<rt::TextField>(_root, "txtPT"),
                                 kRightPoints, at);
}

// All four pieces are on: the wardrobe closes, Vessa sparkles.
void Tamsel_sc4::dressed() {
    // The click listeners go before the doors are shut, and the filters are cleared because
    // choiceOut will no longer do it.
    for (auto& door : _arrUsi) {
        door->off(rt::ev::CLICK, this, &Tamsel_sc4::doorClick);
        door->setFilters({});
        door->gotoAndStop(1);
    }
    listenToChoices(_arrUsi, false);
    for (auto& piece : _arrDrag) {
        piece->off(rt::ev::MOUSE_DOWN, this, &Tamsel_sc4::pieceDown);
        piece->off(rt::ev::MOUSE_UP, this, &Tamsel_sc4::pieceUp);
        piece->setButtonMode(false);
    }
    rt::need(*mcVessa_, "stars")->setAlpha(1);
    auto channel = reusables::EffectSound::play(*sc_, "magic");
    if (channel) {
        channel->on(rt::ev::SOUND_COMPLETE, this, &Tamsel_sc4::magicEnded);
        return;
    }
    // Without the sound there is no end to wait for.
    rt::trace("Orlavine: the sound magic did not play; scene 4 goes on");
    // pieceUp calls dressed before it shows the last points, so calling sayReady straight from
    // here would start the bubble ahead of them.
    after(0, &Tamsel_sc4::sayReady);
}

// The channel is not kept in a member, so the listener is taken off through the event's own
// target.
void Tamsel_sc4::magicEnded(rt::Event& e) {
    if (e.currentTarget) e.currentTarget->off(rt::ev::SOUND_COMPLETE, this, &Tamsel_sc4::magicEnded);
    sayReady();
}

// _iteratie has been 2 since showBoard, so textOn picks the last row, which leads to arataScor.
void Tamsel_sc4::sayReady() {
    mcBula_->gotoAndStop(3);
    textOn();
}

// Scene 4 is the level's last: it opens nothing, and the level's score joins the history.
void Tamsel_sc4::arataScor() {
    reusables::SceneEnd::writeKeys(Tamsel_main::level(), 4, false);
    auto& store = VarClass::_level;
    // With no stored history, a row of kHistory zeros takes its place. The new history is stored
    // before the table is shown.
    store.setInts("arrPunctaj",
                  Tamsel_scF::shiftHistory(store.intsOr("arrPunctaj", std::vector<int>(Tamsel_scF::kHistory, 0)),
                                           store.intOr("punctaj", 0)));
    table_ = reusables::SceneEnd::showTable(_root, rt::callback(this, &Tamsel_sc4::tableClosed));
}

// The next button appears only once the table has closed; bt is kept so that finalGame can put the
// same button away.
void Tamsel_sc4::tableClosed() {
    bt = reusables::NextButton::show(_root, this, &Tamsel_sc4::finalGame);
}

void Tamsel_sc4::finalGame(rt::Event&) {
    reusables::NextButton::putAway(_root, bt);
    dispatchEvent("finGame", true);
}

RT_REGISTER_CLASS(Tamsel_sc4, "specialized::Niv1::Tamsel_sc4");

}  // namespace specialized::Niv1
