#pragma once
// Level 2, scene 3, the end of the story: a snowy landscape three screens wide with a locked
// house. Vessa gathers three ladder parts (built on the ladder frame in the right order),
// nine candies (one from the vending machine), the knife (won in the dig game) and at last
// the key: with ladder and knife she cuts the giant donut down; with all nine candies the
// troll falls asleep and gives up its key, which opens the house. All the while the troll
// patrols: announced two seconds ahead, it walks over the stage, and Vessa must hide until
// it has passed or be caught, which brings the option board (the chooser or the scene
// again). The end: the score table, the interstitial, the next button and "finGame".
//
// One controller in three files: Tamsel_sc3.cpp (the landscape), Tamsel_sc3_dig.cpp (the
// dig game on root frame 13) and Tamsel_sc3_patrol.cpp (the troll and the option board).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/reusables/ButtonClass.h"
#include "game/reusables/Controller.h"
#include "game/reusables/playOtherSound.h"
#include "game/reusables/scorClass.h"
#include "runtime/Timer.h"
#include "runtime/Tween.h"
#include "runtime/sound/Sound.h"

namespace specialized::Niv2 {

class Tamsel_sc3 : public reusables::Controller {
public:
    static constexpr int kPointsPerThing = 30;
    static constexpr int kLadderPoints = 100;
    static constexpr int kWrongLadderPoints = 50;
    static constexpr int kCandies = 9;
    static constexpr int kSnowflakes = 100;
    static constexpr double kFlySeconds = 0.5;
    static constexpr double kShownMs = 1000;
    static constexpr double kReactionMs = 2500;
    static constexpr double kLeftView = 1200, kMiddleView = 400, kRightView = -400;
    // The patrol.
    static constexpr double kFirstWaitMs = 10;
    static constexpr double kHoldBackMs = 2000;
    static constexpr double kWarningMs = 2000;
    static constexpr double kWalkSeconds = 9;
    static constexpr double kBoardShownY = 185, kBoardHiddenY = -275;
    static double patrolWaitMs(int nivDif);
    // The dig game.
    static constexpr double kParkedStripY = -350;
    static constexpr double kParkedShovelX = 500;
    static constexpr double kShowWaitMs = 2000;
    // Where the strip stops for picture n (1..5) and how long it takes to get there.
    struct StripStop {
        double seconds;
        double y;
    };
    static StripStop stripStop(int picture);

    // The objects, in the order of _arrOb.
    enum Ob { zapada, automat, usa, gogoasa, cutie, scaraMc };

    Tamsel_sc3();
    ~Tamsel_sc3() override;

    // Scene state.
    bool _bolSound = false;
    bool _trollSleep = false;
    bool _bolScara = false;
    bool _bolCutit = false;
    bool _bolCheie = false;
    bool _dragBol = false;
    int _nrBomboane = 0;
    int _puse = 0;
    int _tmpDrag = -1;
    double _currX = 0, _currY = 0;
    int _currInd = 0;
    int tmp = -1;
    int _tmpE = -1;
    std::string _nameElem;
    rt::ClipPtr _mcMarit;
    std::array<std::string, 4> _arrSoundCJ{"c11", "c12", "c13", "c14"};

    std::vector<rt::ClipPtr> _arrElem, _arrElemFin, _arrDrag, _arrDrop, _arrBomboane, _arrOb, _arrElemGresite, _arrLocM;
    std::vector<rt::ClipPtr> _arrObAscuns, _arrButOp;

    // The patrol.
    bool _firstShow = true;
    bool _bolAscuns = false;
    bool _bolCatch = false;
    rt::TimerPtr _timpF;
    std::shared_ptr<rt::Tween> _tweenV;

    // The dig game.
    int _nrIncercari = 0;
    int _frameAles = 0;
    std::vector<int> _arrObCerute, _arrFrameOb;
    std::vector<rt::ClipPtr> _arrObJoc, _arrGropiJoc, _arrVieti;
    int _nrObGropi = 0;
    int _obAnim = 0;
    std::shared_ptr<reusables::ButtonClass> btE;
    rt::Sound _soundC, _soundG;

    // Used by the dig game and the patrol.
    void enableGame();
    void disableGame();
    void maresteElem(const rt::ClipPtr& clip);
    rt::ClipPtr heroine() const;
    rt::ClipPtr heroineMouth() const;
    bool digOpen() const { return digOpen_; }

    void Troll();
    void reiaGame();
    void catchTroll();

protected:
    void addStage() override;
    void updateStage() override;

private:
    // The landscape.
    void nextFrameSc();
    void startGame();
    void downLoc(rt::Event& e);
    void clicElem(rt::Event& e);
    void clicBomboane(rt::Event& e);
    void goFinalElem();
    void shownEnough();
    void clicOb(rt::Event& e);
    void goBackBula();
    void clicElemGresit(rt::Event& e);
    void downElem(rt::Event& e);
    void upElem(rt::Event& e);
    void verificaScara();
    void ladderCheered(rt::Event& e);
    void resetScara();
    void cutDonut();
    void donutDown(rt::Event& e);
    void animOver(rt::Event& e);
    void trollAsleep(rt::Event& e);
    void trollSpoke();
    void clicCheie(rt::Event& e);
    void houseOpen(rt::Event& e);
    void arataScor();
    void tableClosed();
    void showNext();
    void pornesteAnimatie(rt::Event& e);
    void say(const std::string& line, const rt::ClipPtr& mouth, void (Tamsel_sc3::*then)());
    void showArrows(bool left, bool right);
    void setHidingPlacesListen(bool on);
    void switchGame(bool on);

    // The patrol.
    void htTroll();
    void startTroll();
    void verPoz();
    void finTroll();
    void stopPatrol();
    void ascundeVessa(rt::Event& e);
    void backSc(rt::Event& e);
    void stopSoundT(rt::Event& e);
    void tryAgain();
    void enableButOp();
    void alegeOptiune(rt::Event& e);
    void disableButOp();
    void boardUp();
    void pornesteAnimatie2();
    void reiaScena();
    void heroinesTo(int frame);

    // The dig game.
    void openDig();
    void hideGame();
    void startAnimOb();
    void objectGrown();
    void picaObGroapa();
    void objectFallen(int i);
    void holesCovered(rt::Event& e);
    void finalTween1();
    void finalTween2();
    void enableHide();
    void disableHide();
    void alegeLoc(rt::Event& e);
    void holeDug(rt::Event& e);
    void digSoundOver(rt::Event& e);
    void reiaAnim();
    void winDig();
    void inchideJoc(rt::Event& e);
    void cancelDig();
    // A step of the dig game that runs only if the visit it was made in is still open.
    std::function<void()> inDig(void (Tamsel_sc3::*step)());
    void tweenInDig(const rt::ClipPtr& clip, double seconds, rt::TweenProps props, std::function<void()> done);

    rt::ClipPtr sc_, banner_, hide_;
    std::shared_ptr<reusables::playOtherSound> line_;
    std::shared_ptr<reusables::ButtonClass> nextButton_;
    std::shared_ptr<reusables::scorClass> table_;
    rt::TimerPtr timer_;
    rt::SoundChannelPtr effect_;
    rt::ClipPtr holeDug_;
    bool digOpen_ = false;
    bool dugRight_ = false;
    int digVisit_ = 0;
    std::vector<std::shared_ptr<rt::Tween>> digTweens_;
    rt::TimerPtr digTimer_;
    std::shared_ptr<reusables::playOtherSound> digLine_;
    rt::SoundChannelPtr digEffect_;
    rt::SoundChannelPtr caughtSound_;
    std::shared_ptr<rt::Tween> boardTween_;
    int chosen_ = -1;
};

}  // namespace specialized::Niv2
