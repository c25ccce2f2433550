#pragma once
// Level 1, scene 1: Vessa takes a cat in her arms, the cats run off, and the player chases
// the two runaways by pointing at them until they sit still, then catches each with a
// click. Ends with the score table and the hub.
#include <array>
#include <memory>
#include <vector>

#include "game/reusables/Controller.h"
#include "game/reusables/dragClass.h"
#include "game/reusables/playOtherSound.h"
#include "runtime/Timer.h"

namespace specialized::Niv1 {

class Tamsel_sc1 : public reusables::Controller {
public:
    static constexpr int kCatchPoints = 30;

    Tamsel_sc1();

    int _iteratie = 0;
    std::vector<rt::ClipPtr> _arrDrag;
    std::vector<std::array<rt::ClipPtr, 2>> _arrFinal;
    std::vector<int> _arrNrPrinde;
    std::array<int, 3> _arrNrClick{0, 0, 0};
    int _prinse = 0;
    std::shared_ptr<reusables::dragClass> _click;
    std::shared_ptr<reusables::playOtherSound> _soundV;
    rt::ClipPtr _mcCat;

protected:
    void addStage() override;
    void updateStage() override;

private:
    // The bubble's lines by step (_iteratie), in Tamsel_sc1.cpp.
    static const reusables::LineStep<Tamsel_sc1> kLines[4];

    void mergeMaiDeparte();
    void textOn();
    void enableDrag();
    void catHandedOver();
    void nextFrameSc();
    void pornesteAnimatie();
    void catWalkedOff(rt::Event& e);
    void catOver(rt::Event& e);
    void moveEnded(rt::Event& e);
    void catchCat(rt::Event& e);
    void showCage();
    void countCatch();
    void arataScor();
    void finalGame();
    // Index of a runaway cat in _arrDrag (1 or 2); 0 for anything else.
    int runawayIndex(const rt::EventTarget* t) const;

    rt::ClipPtr sc_;
    rt::ClipPtr mcVessa_;
    rt::ClipPtr mcBula_;
    rt::ClipPtr cage_;  // the cage of the last catch
    rt::TimerPtr cageTimer_;
};

}  // namespace specialized::Niv1
