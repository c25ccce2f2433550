#pragma once
// Level 1, scene 3, baking and decorating, against a five-minute countdown. Zibbo shows the
// recipe; the ingredients go into the bowl in the recipe's order (three wrong ones lose the
// stage), the batter into three tins, the tins into the oven; the oven is switched off in its
// third minute (later the cake burns); the three layers go to the table and are stacked in
// order; a colour, a glaze and a topping are chosen from the decoration belt. The topping
// stops the countdown and the next button ends the scene. Running out of time, the last life
// and a burnt cake restart the whole stage.
#include <memory>
#include <string>
#include <vector>

#include "game/reusables/ButtonClass.h"
#include "game/reusables/Controller.h"
#include "game/reusables/ConveyorBelt.h"
#include "game/reusables/playOtherSound.h"
#include "runtime/Timer.h"

namespace specialized::Niv1 {

class Tamsel_sc3a : public reusables::Controller {
public:
    static constexpr int kPlus = 30;
    static constexpr int kMinus = 20;
    static constexpr int kFailure = 100;
    static constexpr double kCountdownMs = 1000;
    // One oven second per firing; the runtime fires a timer at most once a frame, so an oven
    // minute lasts 60 frames (one real second).
    static constexpr double kOvenMs = 2;
    static constexpr double kBeltStep = 6;
    static constexpr double kBeltRightEdge = 440;
    static constexpr double kBeltGap = 200;

    Tamsel_sc3a();

    int _part = 1;
    double _iteratie = 0;
    bool _zibboBol = false;
    bool _firstZibbo = true;
    bool _firstDec = true;
    int _nrVieti = 0;
    int _nrOua = 0;
    bool _dragBol = false;
    double tmpI = 0;
    double currX = 0, currY = 0;
    int currInd = 0;
    rt::TimerPtr myTimer;
    int _min = 5, _sec = 60;
    rt::TimerPtr myTimerCuptor;
    int _minC = 0, _secC = 0;
    std::vector<rt::ClipPtr> _arrVieti, _arrDrag1, _arrDrag2, _arrDrag3;
    std::vector<rt::ClipPtr> _arrDragF, _arrElemP, _arrElemS, _arrDropF, _arrCulori, _arrGlazura, _arrDec;
    std::string _soundG;
    std::shared_ptr<reusables::ButtonClass> bt, btOn, btOff, btF, btB;
    // The decoration belt; its _listenersAdded and lastElement are the stage's.
    std::shared_ptr<reusables::ConveyorBelt> belt;

    // Part of the stage's interface: the countdown's tick and the failure.
    void verificaTimp(rt::Event& e);
    void sunetGresit();

protected:
    void addStage() override;
    void updateStage() override;

private:
    // A step of this run of the stage; a restart drops every step of the run before it.
    using Step = void (Tamsel_sc3a::*)();
    std::function<void()> inRun(Step step);
    void say(const char* line, const std::string& mouth, Step then);
    void wait(double ms, Step then);
    void tweenIn(const rt::ClipPtr& clip, double to, Step then);

    void showTime();
    void goFirst();
    void textOn();
    void textOff();
    void pauseGame();
    void afterBubble();
    void zibboOn();
    void deschideCarte();
    void soundR();
    void inchideCarte();
    void gataCarte(rt::Event& e);
    void gataCarteInchisa();
    void arataReteta(rt::Event& e);
    void enableDrag();
    void disableDrag();
    void listenDrag(const std::vector<rt::ClipPtr>& pieces, void (Tamsel_sc3a::*up)(rt::Event&), bool add);
    void downDrag(rt::Event& e);
    void putBack(const rt::ClipPtr& piece);
    void release(const rt::ClipPtr& piece);
    void upDrag(rt::Event& e);
    void gataAnim(rt::Event& e);
    void upCastron(rt::Event& e);
    void nextPhase(int bubbleFrame, int part);
    void clickUsa(rt::Event& e);
    void tinPlaced(const rt::ClipPtr& tin);
    void upTavi(rt::Event& e);
    void upBlat(rt::Event& e);
    void plusPunctaj(int amount = kPlus);
    void minusPunctaj(int amount = kMinus);
    void stopSoundG();
    void resetGame();

    void goCuptor();
    void pornesteCuptor(rt::Event& e);
    void htTimerCuptor(rt::Event& e);
    void opresteCuptor(rt::Event& e);
    void puneDecoratii();
    void startBelt();
    void stopBelt();
    const std::vector<rt::ClipPtr>& row() const;
    void nextDecoration(rt::Event& e);
    void backDecoration(rt::Event& e);
    void reincarcaDec();
    void clickCulori(rt::Event& e);
    void clickGlazura(rt::Event& e);
    void clickDec(rt::Event& e);
    void finalGame();
    void arataScor(rt::Event& e);
    void pornesteAnimatie();

    rt::ClipPtr clipOf(const rt::Event& e) const;
    rt::ClipPtr sc_;
    rt::ClipPtr mcBula_;
    rt::ClipPtr zibbo_;
    rt::ClipPtr bowl_;  // drop_1, kept: the oven's frame has no bowl
    int run_ = 0;
    bool failing_ = false;
    std::shared_ptr<reusables::playOtherSound> line_;
    std::shared_ptr<reusables::playOtherSound> failSound_;
    rt::TimerPtr wait_;
};

}  // namespace specialized::Niv1
