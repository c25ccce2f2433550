#pragma once
// Level 1, scene 2: a talking magic book comes to Vessa, and the room is cleaned with three
// tools. The broom (matura) and the dustpan (maturaM) pick up pieces of rubbish and carry
// each to a bin: the right bin earns the piece's points, a wrong one costs them less 10.
// The mop wipes the stains away. When the room is clean, btn_next leads to the mask
// (Tamsel_sc2a), which ends the scene.
#include <array>
#include <memory>
#include <vector>

#include "game/reusables/ButtonClass.h"
#include "game/reusables/Controller.h"
#include "runtime/Geometry.h"

namespace specialized::Niv1 {

class Tamsel_sc2 : public reusables::Controller {
public:
    static constexpr int kBroomPieces = 25;      // g_1 .. g_25
    static constexpr int kPanPieces = 9;         // drag_1 .. drag_9
    static constexpr int kBroomInPlay = 18;      // g_19 .. g_25 stay hidden
    static constexpr int kPanInPlay = 6;         // drag_7 .. drag_9 stay hidden
    static constexpr int kStains = 8;
    static constexpr int kStainPoints = 30;
    static constexpr double kWipeStep = 30;      // px the mop moves along one axis per wiping step
    static constexpr double kWipeAlphaStep = 0.1;

    Tamsel_sc2();

    int _cadru = 0;
    int _iteratie = 0;
    std::vector<rt::ClipPtr> _arrGunoaieClick;
    std::vector<rt::ClipPtr> _arrGunoaieDrag;
    std::vector<rt::ClipPtr> _arrPete;
    std::vector<rt::ClipPtr> _arrDrop;
    std::vector<rt::ClipPtr> _arrBut;
    // The right bin of every piece (1 for drop_1 .. 3 for drop_3) and the points by position.
    std::vector<int> _arrCorectClick;
    std::vector<int> _arrCorectDrag;
    std::vector<int> _arrPunctaj;
    bool _bolMatura = false;
    bool _bolMop = false;
    bool _bolMaturaM = false;
    bool _gunoiBol = false;
    int _tmpInd = 0;
    int _nrGunoaie = 0;
    int _nrPete = 0;
    bool _firstMove = true;
    rt::Point _currPointMove;
    std::shared_ptr<reusables::ButtonClass> bt;

protected:
    void addStage() override;
    void updateStage() override;

private:
    // The bubble's lines by step (_iteratie), in Tamsel_sc2.cpp.
    static const reusables::LineStep<Tamsel_sc2> kLines[4];

    enum class Tool { Broom, Mop, Pan };

    void startOpening();
    void mergeMaiDeparte();
    void textOn();
    void nextFrameSc();
    void bookArrives();
    void bookMagic(rt::Event& e);
    void bookLanded(rt::Event& e);
    void startGame();

    void showHint(rt::Event& e);
    void hideHint();
    void toolButtonDown(rt::Event& e);
    void toolDown(rt::Event& e);
    void toolUp(rt::Event& e);
    void mopMove(rt::Event& e);
    void pieceLifted(rt::Event& e);
    void rightDrop(Tool t, int bin);
    void wipeStep(const rt::ClipPtr& stain);
    void stainMagicEnded(rt::Event& e);

    void takeTool(Tool t);
    void putAway(Tool t);
    rt::ClipPtr& clipOf(Tool t);
    bool& flagOf(Tool t);
    // The tool a clip is, if it is one of them.
    bool toolOfClip(const rt::EventTarget* target, Tool& t) const;

    void plusPunctaj(int n);
    void minusPunctaj(int n);
    void checkEnd();
    void finalGame();
    void magicEnded(rt::Event& e);
    void goToMask(rt::Event& e);

    rt::ClipPtr sc_;
    rt::ClipPtr mcVessa_;
    rt::ClipPtr mcBula_;
    rt::ClipPtr bula1_;
    // matura, mop and maturaM, in the order of their buttons but_1, but_2, but_3.
    std::array<rt::ClipPtr, 3> tools_;
    bool ended_ = false;
};

}  // namespace specialized::Niv1
