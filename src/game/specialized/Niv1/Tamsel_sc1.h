#pragma once
// Level 1, scene 1: Vessa takes a kitten in her arms, the kittens run off, and the player
// chases the two runaways by pointing at them until they sit still, then catches each with
// a click. Ends with the score table and the hub.
#include <array>
#include <memory>
#include <vector>

#include "game/reusables/dragClass.h"
#include "game/reusables/playOtherSound.h"
#include "game/reusables/scorClass.h"
#include "game/specialized/Niv1/SceneController.h"
#include "runtime/Graphic.h"
#include "runtime/Timer.h"

namespace specialized::Niv1 {

class Tamsel_sc1 : public SceneController {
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
    void mergeMaiDeparte();
    void textOn();
    void textOff();
    void sayLine();
    void nextFrameSc();
    void enableDrag();
    void catHandedOver();
    void pornesteAnimatie();
    void catWalkedOff(rt::Event& e);
    void catOver(rt::Event& e);
    void moveEnded(rt::Event& e);
    void catchCat(rt::Event& e);
    void countCatch();
    void arataScor();
    void finalGame();
    // Index of a runaway kitten in _arrDrag (1 or 2); 0 for anything else.
    int runawayIndex(const rt::EventTarget* t) const;

    rt::ClipPtr sc_;
    rt::ClipPtr mcVessa_;
    rt::ClipPtr mcBula_;
    rt::TimerPtr timer_;
    rt::TimerPtr cuscaTimer_;
    std::shared_ptr<reusables::scorClass> scor_;
};

}  // namespace specialized::Niv1
