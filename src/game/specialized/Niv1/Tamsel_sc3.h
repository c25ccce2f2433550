#pragma once
// Level 1, scene 3, first stage: the kitchen. Vessa is dressed to cook by two drags (apron
// and cap), she and Zibbo speak, then ten tools go onto their own slots on a belt that never
// stops, while ten cupboard doors open one at a time. The next button hands over to the
// baking stage (Tamsel_sc3a), which ends the scene.
#include <memory>
#include <vector>

#include "game/reusables/ButtonClass.h"
#include "game/reusables/Controller.h"
#include "game/reusables/ConveyorBelt.h"
#include "game/reusables/dragClass.h"
#include "game/reusables/playOtherSound.h"

namespace specialized::Niv1 {

class Tamsel_sc3 : public reusables::Controller {
public:
    static constexpr int kPoints = 30;
    // The slots ride 4 px a frame and go round past x 410 with 20 px between them.
    static constexpr double kBeltStep = 4;
    static constexpr double kBeltRightEdge = 410;
    static constexpr double kBeltGap = 20;

    Tamsel_sc3();

    double _iteratie = 0;
    double _cadru = 0;
    int _nrDrop = 0;
    std::vector<rt::ClipPtr> _arrDrag;
    std::vector<rt::ClipPtr> _arrDrop;
    std::vector<rt::ClipPtr> _arrUsi;
    std::vector<rt::ClipPtr> _arrElem;
    std::vector<rt::ClipPtr> _arrElemDrop;
    std::shared_ptr<reusables::dragClass> _click;
    std::shared_ptr<reusables::ButtonClass> bt;
    // The belt of slots; its _listenersAdded and lastElement are the stage's.
    std::shared_ptr<reusables::ConveyorBelt> belt;

protected:
    void addStage() override;
    void updateStage() override;

private:
    void nextCadru();
    void goFirst();
    void textOn();
    void textOff();
    void bubbleUp();
    void pauseGame();
    void startGame();
    void dragElement(int i);
    void startBelt();
    void gataDrop();
    void stopSoundM();
    void clickUsi(rt::Event& e);
    void overUsi(rt::Event& e);
    void outUsi(rt::Event& e);
    void removeDoors();
    void plusPunctaj();
    void finalGame();
    void pornesteAnimatie(rt::Event& e);
    void goFinGame();
    void mergeMaiDeparte();

    rt::ClipPtr sc_;
    rt::ClipPtr mcVessa_;
    rt::ClipPtr mcBula_;
    std::shared_ptr<reusables::playOtherSound> line_;
    std::vector<std::shared_ptr<reusables::dragClass>> drags_;
};

}  // namespace specialized::Niv1
