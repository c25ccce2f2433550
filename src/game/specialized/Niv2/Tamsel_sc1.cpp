/*
 * Runs a search scene as a cycle of enabling and disabling clicks. updateStage plays the opening
 * or goes straight to setUp, which gathers the clips and leads to enableScene. A click on an
 * object or element disables the scene, and each path from there comes back to enableScene, at
 * once or through a speech, a timer or a clip's event. Things found pass through collect, flown
 * and shownEnough, which moves them to the bar and counts them. The two games run on root frames 6
 * and 7 and return to frame 5, and the full sleigh leads to endScene.
 */
#include "game/specialized/Niv2/Tamsel_sc1.h"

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
#include "runtime/Trace.h"
#include "runtime/Tween.h"

namespace specialized::Niv2 {

using reusables::ButtonClass;
using reusables::VarClass;
using reusables::minigames::catchGame;
using reusables::minigames::memoGame;

using reusables::indexOf;
using reusables::mouseOff;
using reusables::numberedClips;

Tamsel_sc1::Layout Tamsel_sc1::layoutFor(int nivDif) {
    // One row for each difficulty, in the order of Layout's fields. A difficulty outside the table
    // is held to its ends: 5 is read as 2 and gives 16 cards, board frame 3 and a heap step of 2.
    static const Layout kLayouts[] = {{8, 1, 0}, {12, 2, 3}, {16, 3, 2}};
    return kLayouts[std::clamp(nivDif, 0, 2)];
}

Tamsel_sc1::Tamsel_sc1() = default;

void Tamsel_sc1::addStage() {
    rt::need(_root, "btn_next")->setVisible(false);
    rt::need(_root, "tabelaScor")->setVisible(false);
    if (auto mod = _root->module()) {
        beep_click = rt::Sound::library(*mod, "beep_click");
        soundG = rt::Sound::library(*mod, "soundG");
        bad_sound = rt::Sound::library(*mod, "bad_sound");
    }
}

void Tamsel_sc1::updateStage() {
    // The pictures play only while this flag is up; otherwise the scene is set up on the frame the
    // chooser left the root at.
    if (VarClass::_firstBolS2) {
        _cadru = 0;
        timer_ = after(kPanelMs, &Tamsel_sc1::nextPanel);
        return;
    }
    setUp();
}

// The opening: three pictures, three seconds each.
void Tamsel_sc1::nextPanel() {
    auto removeFromRoot = [this](const char* name) {
        if (auto c = rt::findPath(*_root, name); c && c->parent() == _root.get()) _root->removeChild(c);
    };
    // _cadru is the number of pictures already taken away. With 0 and 1 the next picture comes up
    // and the timer is set again; with 2 the root reaches frame 5, the scene is set up and no
    // timer follows. The three waits of 3000 ms make nine seconds.
    switch (_cadru) {
        case 0:
            removeFromRoot("cadru1");
            _root->gotoAndStop(3);
            // The chooser places only pictures 4, 5 and 7 for this scene; picture 6 goes in here,
            // once the root is on the frame where its holder is looked up.
            Tamsel_main::placePicture(_root, 6, "cadru3/mc");
            break;
        case 1:
            removeFromRoot("cadru2");
            _root->gotoAndStop(4);
            break;
        default:
            removeFromRoot("cadru3");
            _root->gotoAndStop(5);
            setUp();
            return;
    }
    ++_cadru;
    timer_ = after(kPanelMs, &Tamsel_sc1::nextPanel);
}

void Tamsel_sc1::setUp() {
    sc_ = rt::need(_root, "sc_1");
    for (const char* v : {"mcVessa1", "mcVessa", "mcVessa2"}) rt::need(*sc_, std::string(v) + "/gura")->gotoAndStop(1);
    mcBula_ = rt::need(*sc_, "mcBula");
    auto banner = rt::need(_root, "banner_1");
    // The scene and the bar use the same numbers: _arrElemFin[n] is the bar's picture of
    // _arrElem[n]. 0 is the bucket, 1 the scarf, 2 the hammer, 3 goes with it as a tool, 4 to 8
    // are the sleigh's parts and 9 to 11 the acorns.
    _arrElem = numberedClips(*sc_, "el_", 0, 11);
    _arrElemFin = numberedClips(*banner, "el_", 0, 11);
    _arrOb.clear();
    // The names must stay in the order of the enum Ob, because _arrOb is indexed by it throughout.
    for (const char* name : {"zapada1", "zapada2", "zapada3", "ren", "cuib", "om", "iepure", "veverita", "sanie"})
        _arrOb.push_back(rt::need(*sc_, name));
    auto sleigh = _arrOb[sanie];
    auto bula = rt::need(*sleigh, "bula");
    // These two lists do not start at 0: element p has its shape in the bubble at p - 2 and its
    // shape on the sleigh at p - 4. The sleigh case in objectClicked counts on these offsets.
    _arrFormeBula = numberedClips(*bula, "el_", 2, 8);
    _arrFormeSanie = numberedClips(*sleigh, "el_", 4, 8);
    _arrElemGresite = numberedClips(*sc_, "elG", 1, 5);
    _arrLocM = {rt::need(_root, "st"), rt::need(_root, "dr")};

    applyLayout();
    bula->setVisible(false);
    // With alpha at 1 from here on, the sleigh's bubble is shown and hidden by its visibility
    // alone.
    bula->setAlpha(1);
    reusables::beginWideScene(_root, _arrElem, "txtPT1", kSnowflakes, [this] { openingSpeech(); },
                              [this] { enableScene(); });
}

void Tamsel_sc1::applyLayout() {
    auto at = [this](int i, double x, double y) {
        _arrElem[i]->setX(x);
        _arrElem[i]->setY(y);
    };
    // Only elements that differ from their drawn place are listed. On the two harder settings the
    // third acorn (11) also starts at alpha 0 and stays so until the right decoy reveals it in
    // decoyClicked.
    switch (std::clamp(VarClass::_nivDif, 0, 2)) {
        case 0:
            at(11, -650, 110);
            break;
        case 1:
            at(4, -855, 40);
            at(6, 600, -35);
            at(11, -620, 105);
            _arrElem[11]->setAlpha(0);
            break;
        default:
            at(10, 253, -115);
            at(11, -845, 185);
            _arrElem[11]->setAlpha(0);
            break;
    }
}

void Tamsel_sc1::openingSpeech() {
    // Moves the bubble to the last child index, so that it is drawn over everything else in the
    // scene.
    sc_->setChildIndex(mcBula_.get(), sc_->numChildren() - 1);
    static const reusables::LineStep<Tamsel_sc1> kOpening{1, "j1_1", "mcVessa/gura", &Tamsel_sc1::enableScene};
    sayStep(kOpening, mcBula_, sc_);
}

// The scene's idle state: what can be clicked now.
void Tamsel_sc1::enableScene() {
    reusables::visibleTakeClicks(_arrElem, this, &Tamsel_sc1::elementClicked);
    for (int i = 0; i < static_cast<int>(_arrOb.size()); ++i) {
        auto& ob = _arrOb[i];
        int f = ob->currentFrame();
        // An object is clickable while it stands on its resting frame 1. The first heap is
        // listened to on each frame, since it may need several clicks. The snowman also counts on
        // frame 3, where he stays when the catch game is left unfinished; the win puts him on
        // frame 4 and ends that.
        bool takes = i == zapada1 || (i == om ? (f == 1 || f == 3) : f == 1);
        if (!takes) continue;
        reusables::takeClicks(ob, rt::ev::CLICK, this, &Tamsel_sc1::objectClicked);
    }
    for (auto& arrow : _arrLocM) reusables::takeClicks(arrow, rt::ev::MOUSE_DOWN, this, &Tamsel_sc1::arrowDown);
    for (auto& decoy : _arrElemGresite) decoy->on(rt::ev::CLICK, this, &Tamsel_sc1::decoyClicked);
}

void Tamsel_sc1::disableScene() {
    // Puts the pointer clip back to its plain frame, as the clip under it is about to stop
    // reacting. The lines below mirror enableScene: a listener added there has to be dropped here
    // too.
    rt::need(_root, "cursor")->gotoAndStop(1);
    reusables::dropAllClicks(_arrElem, this, &Tamsel_sc1::elementClicked);
    reusables::dropAllClicks(_arrOb, this, &Tamsel_sc1::objectClicked);
    for (auto& arrow : _arrLocM) arrow->off(rt::ev::MOUSE_DOWN, this, &Tamsel_sc1::arrowDown);
    for (auto& decoy : _arrElemGresite) decoy->off(rt::ev::CLICK, this, &Tamsel_sc1::decoyClicked);
}

void Tamsel_sc1::reveal(int i) {
    auto& el = _arrElem[i];
    // Sets only the look and the pointer flags. The click listener comes from the next
    // enableScene, unless the caller collects the element itself.
    el->setAlpha(1);
    el->setMouseEnabled(true);
    el->setMouseChildren(true);
}

void Tamsel_sc1::arrowDown(rt::Event& e) {
    int i = indexOf(_arrLocM, e.currentTarget);
    if (i < 0) return;
    reusables::scrollView(sc_, _arrLocM, i, kLeftView, kRightView);
}

rt::ClipPtr Tamsel_sc1::mouthOnShow() const {
    // The exact comparison works because the end positions are whole numbers. Any other x, such as
    // one in the middle of a scroll, gives the middle mouth.
    if (sc_->x() == kLeftView) return rt::need(*sc_, "mcVessa1/gura");
    if (sc_->x() == kRightView) return rt::need(*sc_, "mcVessa2/gura");
    return rt::need(*sc_, "mcVessa/gura");
}

void Tamsel_sc1::decoyClicked(rt::Event& e) {
    int i = indexOf(_arrElemGresite, e.currentTarget);
    if (i < 0) return;
    auto& decoy = _arrElemGresite[i];
    int nivDif = std::clamp(VarClass::_nivDif, 0, 2);
    // Which decoy hides the third acorn, and which other one only moves aside.
    int uncovers = nivDif == 1 ? 2 : nivDif == 2 ? 0 : -1;
    int movesAside = nivDif == 2 ? 3 : -1;
    // On difficulty 1 the decoy with index 2 uncovers the acorn; on difficulty 2 it is index 0,
    // while index 3 only changes frame. On difficulty 0 no decoy hides anything, so each one just
    // plays its animation, and only from frame 1, so a click during it does not start it over.
    if (i == uncovers) {
        decoy->gotoAndStop(2);
        reveal(11);
        enableScene();
    } else if (i == movesAside) {
        decoy->gotoAndStop(2);
    } else if (decoy->currentFrame() == 1) {
        decoy->gotoAndPlay(3);
    }
}

void Tamsel_sc1::objectClicked(rt::Event& e) {
    int i = indexOf(_arrOb, e.currentTarget);
    if (i < 0) return;
    // Kept for refusalOver, which has to know whose refusal has ended.
    tmp = i;
    // From here the scene is deaf, so every case below must lead to enableScene or to the end of
    // the scene, directly or by a callback.
    disableScene();
    auto& ob = _arrOb[i];
    switch (i) {
        case zapada1: {
            int step = layoutFor(VarClass::_nivDif).heapStep;
            if (step == 0) {
                ob->play();
                mouseOff(ob);
            } else {
                // With step 3 the heap goes from frame 1 to 4 to 7, two clicks; with step 2 from 1
                // to 3 to 5 to 7, three clicks. The minimum keeps it within the clip. From frame 7
                // on it no longer takes the pointer.
                ob->gotoAndStop(std::min(ob->currentFrame() + step, ob->totalFrames()));
                if (ob->currentFrame() >= 7) mouseOff(ob);
            }
            enableScene();
            break;
        }
        case zapada2:
            ob->play();
            mouseOff(ob);
            enableScene();
            break;
        case zapada3:
            rt::need(*sc_, "lopata")->setVisible(false);
            // The scene stays disabled while the heap is dug away; heapDug answers the clip's
            // event, brings lopata back and enables it.
            ob->on("gataZapada", this, &Tamsel_sc1::heapDug);
            ob->play();
            break;
        case ren:
            ob->gotoAndStop(2);
            reusables::showArrows(_arrLocM, false, false);
            enableScene();
            startMemo();
            break;
        case cuib:
            ob->gotoAndStop(2);
            // The element only appears here and waits for its own click, unlike the scarf and the
            // hammer, which are collected as soon as they are handed over.
            reveal(3);
            enableScene();
            break;
        case om:
            if (_bolGaleata) {
                ob->gotoAndStop(3);
                _arrElemFin[0]->setVisible(false);
                reusables::showArrows(_arrLocM, false, false);
                enableScene();
                // leaveCatch raises this flag to stop further rounds. It has to be down again
                // before a new game, or catchLost would not restart after a loss.
                _bolInchide = false;
                startCatch();
            } else {
                ob->gotoAndStop(2);
                line_ = rt::make<reusables::playOtherSound>("j2_1", mouthOnShow(),
                                                            rt::callback(this, &Tamsel_sc1::snowmanAsked));
            }
            break;
        case iepure:
            if (_bolFular) {
                _arrElemFin[1]->setVisible(false);
                ob->gotoAndStop(3);
                reveal(2);
                _bolCiocan = true;
                collect(2);
            } else {
                ob->gotoAndStop(2);
                timer_ = after(kRefusalMs, &Tamsel_sc1::refusalOver);
            }
            break;
        case veverita:
            // _nrGhinde grows in shownEnough, so an acorn counts only once it has reached the bar.
            if (_nrGhinde == 3) {
                for (int a = 9; a <= 11; ++a) _arrElemFin[a]->setVisible(false);
                _bolFular = true;
                ob->gotoAndStop(3);
                reveal(1);
                collect(1);
            } else {
                ob->gotoAndStop(2);
                timer_ = after(kRefusalMs, &Tamsel_sc1::refusalOver);
            }
            break;
        case sanie: {
            auto bula = rt::need(*ob, "bula");
            // Seven things are needed: elements 2 to 8, the hammer and its companion tool
            // included. The count never goes down, so parts already handed over on an earlier
            // click still count.
            if (_nrElem < 7) {
                bula->setVisible(true);
                for (int p = 4; p <= 8; ++p) {
                    auto& inBar = _arrElemFin[p];
                    // A part is in the bar and not yet handed over when it is visible at full
                    // alpha. It then moves from the bar to the sleigh and out of the bubble, which
                    // goes on showing what is still missing. For part 6 that is bubble shape 4 and
                    // sleigh shape 2.
                    if (!inBar->visible() || inBar->alpha() != 1) continue;
                    inBar->setVisible(false);
                    _arrFormeBula[p - 2]->setVisible(false);
                    _arrFormeSanie[p - 4]->setAlpha(1);
                }
                // The two tools leave the bar and the bubble too, but they have no shape on the
                // sleigh.
                if (_bolCiocan) {
                    _arrElemFin[2]->setVisible(false);
                    _arrFormeBula[0]->setVisible(false);
                }
                if (_bolCuie) {
                    _arrElemFin[3]->setVisible(false);
                    _arrFormeBula[1]->setVisible(false);
                }
                timer_ = after(kSleighBubbleMs, &Tamsel_sc1::sleighBubbleOver);
            } else {
                bula->setVisible(false);
                for (int p = 2; p <= 8; ++p) _arrElemFin[p]->setVisible(false);
                for (auto& shape : _arrFormeBula) shape->setVisible(false);
                for (auto& shape : _arrFormeSanie) shape->setAlpha(1);
                // The scene is not enabled again after this: the clip's event leads through
                // sleighGone to the end.
                ob->on("gataSanie", this, &Tamsel_sc1::sleighGone);
                ob->play();
            }
            break;
        }
        default:
            enableScene();
            break;
    }
}

void Tamsel_sc1::heapDug(rt::Event& e) {
    if (e.currentTarget) e.currentTarget->off("gataZapada", this, &Tamsel_sc1::heapDug);
    rt::need(*sc_, "lopata")->setVisible(true);
    reveal(5);
    enableScene();
}

void Tamsel_sc1::snowmanAsked() {
    // Back to frame 1 before enabling, because enableScene looks at the frame to decide whether
    // the snowman takes clicks.
    _arrOb[om]->gotoAndStop(1);
    enableScene();
}

void Tamsel_sc1::refusalOver() {
    // tmp still names the object that refused, since no other object can be clicked while the
    // scene is disabled.
    if (tmp >= 0) _arrOb[tmp]->gotoAndStop(1);
    enableScene();
}

void Tamsel_sc1::sleighBubbleOver() {
    rt::need(*_arrOb[sanie], "bula")->setVisible(false);
    enableScene();
}

void Tamsel_sc1::elementClicked(rt::Event& e) {
    int n = indexOf(_arrElem, e.currentTarget);
    if (n < 0) return;
    disableScene();
    _arrElem[n]->setFilters({});
    collect(n);
}

void Tamsel_sc1::collect(int n) {
    // There is a single slot for the element in flight, so the scene must be disabled when this is
    // called; otherwise a second find would replace the first before shownEnough has used it.
    _tmpE = n;
    if (n == 3) _bolCuie = true;
    rt::make<reusables::punctajClass>(rt::need<rt::TextField>(_root, "txtPunctaj"),
                                      rt::need<rt::TextField>(_root, "txtPT1"), kPointsPerObject, 0);
    // Elements 4 to 8, the sleigh's parts, are shown at 1.5 times their size, all the others at 3
    // times.
    double scale = (n <= 3 || n >= 9) ? 3 : 1.5;
    reusables::showFound(_root, sc_, _arrElem[n], scale, _arrSoundCJ, mouthOnShow(),
                         rt::callback(this, &Tamsel_sc1::flown));
}

void Tamsel_sc1::flown() { timer_ = after(kShownMs, &Tamsel_sc1::shownEnough); }

void Tamsel_sc1::shownEnough() {
    int n = _tmpE;
    if (n < 0) return;
    _arrElem[n]->setVisible(false);
    _arrElemFin[n]->setAlpha(1);
    // Acorns (9 to 11) and sleigh things (2 to 8) have separate counts; the bucket and the scarf
    // add to neither. When the second sleigh thing arrives a line is spoken first, and its end
    // enables the scene in place of the call below.
    if (n >= 9) {
        ++_nrGhinde;
    } else if (n >= 2) {
        if (++_nrElem == 2) {
            line_ = rt::make<reusables::playOtherSound>("j3_1", mouthOnShow(), rt::callback(this, &Tamsel_sc1::enableScene));
            return;
        }
    }
    enableScene();
}

// The memory game, started by the reindeer; it yields the bucket.
void Tamsel_sc1::startMemo() {
    _root->gotoAndStop(6);
    Layout layout = layoutFor(VarClass::_nivDif);
    auto board = rt::need(_root, "memoMc");
    board->gotoAndStop(layout.boardFrame);
    // The clips' names end in the difficulty plus one. On difficulty 1 card 3 is mc_32 and its
    // cover peste_32, and the loop runs to card 12, mc_122.
    std::string suffix = std::to_string(std::clamp(VarClass::_nivDif, 0, 2) + 1);
    std::vector<rt::ClipPtr> cards, covers;
    for (int i = 1; i <= layout.cards; ++i) {
        cards.push_back(rt::need(*board, "mc_" + std::to_string(i) + suffix));
        covers.push_back(rt::need(*board, "peste_" + std::to_string(i) + suffix));
    }
    // startMemo is also handed over as the game's last callback, which sets the board up afresh
    // with a new memoGame.
    _memo = rt::make<memoGame>(cards, covers, layout.cards, rt::need<rt::TextField>(*board, "txt_Min"),
                               rt::need<rt::TextField>(*board, "txt_Sec"), rt::need<rt::TextField>(_root, "txtPunctaj"),
                               rt::need<rt::TextField>(_root, "txtPT1"), bad_sound, _root, rt::need(_root, "cursor"),
                               rt::callback(this, &Tamsel_sc1::memoWon), rt::callback(this, &Tamsel_sc1::startMemo));
}

void Tamsel_sc1::memoWon() {
    // The scene was enabled just before the game began, so it is disabled here to meet what
    // collect needs; shownEnough enables it again.
    disableScene();
    _root->gotoAndStop(5);
    _arrLocM[1]->setVisible(true);
    reusables::showPunctaj(_root, "txtPT1");
    reveal(0);
    _bolGaleata = true;
    collect(0);
}

// The catch game, started by the snowman with the bucket; it yields a sleigh part.
void Tamsel_sc1::startCatch() {
    _root->gotoAndStop(7);
    auto board = rt::need(_root, "gameMc");
    exitButton_ = rt::make<ButtonClass>(rt::need(*board, "bt_exit"), this, &Tamsel_sc1::leaveCatch, false, false);
    rt::Runtime::get().hidePointer();
    std::vector<rt::ClipPtr> markers = numberedClips(*board, "v_", 0, catchGame::kCatchesToWin - 1);
    catchObjects_ = numberedClips(*board, "pica_", 0, catchGame::kObjects - 1);
    // The game may call back after the controller has gone; the weak reference turns such a call
    // into nothing.
    auto lost = [weak = std::weak_ptr<rt::Object>(weakSelf()), this](rt::Event& e) {
        if (auto keep = weak.lock()) catchLost(e);
    };
    _catch = rt::make<catchGame>(catchObjects_, markers, _root, beep_click, soundG,
                                 rt::callback(this, &Tamsel_sc1::catchWon), lost,
                                 [] {});
}

void Tamsel_sc1::catchWon() {
    disableScene();
    if (exitButton_) exitButton_->removeAll();
    // The game hid the pointer for the basket; the meadow needs it back.
    rt::Runtime::get().showPointer();
    _root->gotoAndStop(5);
    reveal(8);
    collect(8);
    // On frame 4 the snowman no longer passes the test in enableScene, so a won game cannot be
    // played again.
    _arrOb[om]->gotoAndStop(4);
    reusables::showArrows(_arrLocM, true, true);
}

void Tamsel_sc1::catchLost(rt::Event&) {
    // A loss sound that ends after the player has left starts no new round.
    if (_bolInchide) return;
    // Goes back through the scene's frame so that startCatch enters frame 7 anew, with new
    // markers, objects and exit button.
    _root->gotoAndStop(5);
    startCatch();
}

void Tamsel_sc1::leaveCatch(rt::Event&) {
    if (exitButton_) exitButton_->removeAll();
    // Raised before the game is closed, so a loss reported from then on is ignored. The snowman
    // stays on frame 3 and can be clicked for another try.
    _bolInchide = true;
    if (_catch) _catch->inchideJoc();
    rt::Runtime::get().showPointer();
    _root->gotoAndStop(5);
    reusables::showArrows(_arrLocM, true, true);
    enableScene();
}

void Tamsel_sc1::sleighGone(rt::Event& e) {
    if (e.currentTarget) e.currentTarget->off("gataSanie", this, &Tamsel_sc1::sleighGone);
    endScene();
}

void Tamsel_sc1::endScene() { end_ = WinterSceneEnd::start(_root, 1, {"banner_1", "st", "dr", "sc_1"}); }

RT_REGISTER_CLASS(Tamsel_sc1, "specialized::Niv2::Tamsel_sc1");

}  // namespace specialized::Niv2
