#pragma once
// Level 2, scene 2: the frozen lake, three screens wide. After Vessa's first words the
// player looks for five things: a rope under the snow, the fox's life ring (for the owl's
// blackberries, won in the icicle game), the lantern in the tree hollow behind the code
// lock, and, once those three are given to the lake, the oar, won in the cup game. With the
// oar Vessa rows across. The lock's three digits, drawn anew at each start, hide under a
// stump and a stone and on a birdhouse. Then the score table, an interstitial ad and the
// next button back to the chooser.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/reusables/ButtonClass.h"
#include "game/reusables/Controller.h"
#include "game/reusables/minigames/albaNeagraGame.h"
#include "game/reusables/minigames/watchGameAs.h"
#include "game/reusables/playOtherSound.h"
#include "game/specialized/Niv2/WinterSceneEnd.h"
#include "runtime/Timer.h"
#include "runtime/sound/Sound.h"

namespace specialized::Niv2 {

class Tamsel_sc2 : public reusables::Controller {
public:
    static constexpr int kPointsPerObject = 30;
    static constexpr int kSnowflakes = 100;
    static constexpr double kHintMs = 3500;
    static constexpr double kRefusalMs = 2500;
    static constexpr double kShownMs = 1000;
    static constexpr double kFoundScale = 2.5;
    static constexpr int kSnowCleared = 9;
    // The scene's x for its three views, and across the lake.
    static constexpr double kLeftView = 1200, kMiddleView = 400, kRightView = -400, kAcross = -1200;
    // The lock, zoomed in and out, and open.
    static constexpr double kLockZoom = 3.5;
    static constexpr double kLockInX = -235, kLockInY = -30, kLockOutX = -310, kLockOutY = -155;
    static constexpr double kLockOpenX = -365, kLockOpenY = -155;

    // The scene objects, in the order of _arrOb.
    enum Ob { zapada, buturuga, piatra1, piatra2, buhu, cifru, vulpe, lac, scorbura };
    // The five things: the rope, the fox's ring, the hollow's lantern, the blackberries, the oar.
    enum Elem { rope, ring, lantern, mure, vasla };

    // A digit of the code: round(r x 7) + 2, so 2 to 9, the end digits half as often.
    static int drawDigit(double r);

    Tamsel_sc2();

    std::vector<rt::ClipPtr> _arrElem;
    std::vector<rt::ClipPtr> _arrElemFin;
    std::vector<rt::ClipPtr> _arrOb;
    std::vector<rt::ClipPtr> _arrNrCod;
    std::vector<rt::ClipPtr> _arrCasete;
    std::array<int, 3> _arrCod{};
    int _rasp = 0;
    std::vector<rt::ClipPtr> _arrElemGresite;
    std::vector<rt::ClipPtr> _arrLocM;
    int _nrElem = 0;
    bool _bolCifru = false;
    bool _bolMure = false;
    bool _bolLac = false;
    bool _bolVasla = false;
    int _nrCod = -1;
    int _tmpE = -1;
    int tmp = -1;
    std::array<std::string, 4> _arrSoundCJ{"c11", "c12", "c13", "c14"};
    rt::Sound soundC, soundG, magic;

    std::shared_ptr<reusables::minigames::watchGameAs> _watch;
    std::shared_ptr<reusables::minigames::albaNeagraGame> _albaNeagra;

protected:
    void addStage() override;
    void updateStage() override;

private:
    void setUp();
    void applyDifficulty();
    void drawCode();
    void openingSpeech();
    void enableScene();
    void disableScene();
    void zoomIn();
    void zoomOut();
    rt::ClipPtr mouthOnShow() const;

    void arrowDown(rt::Event& e);
    void decoyClicked(rt::Event& e);
    void objectClicked(rt::Event& e);
    void wheelClicked(rt::Event& e);
    void wheelStopped(rt::Event& e);
    void elementClicked(rt::Event& e);

    // Digit k's hint shows for a while; `by` is the clip that lifted to show it.
    void showDigit(int k, const rt::ClipPtr& by);
    void hideDigit(int k);
    void lockLineOver();
    void refusalOver();
    void lakeAsked();
    void oarRisen(rt::Event& e);
    void oarAsked();
    void oarAskedAgain();
    void crossed(rt::Event& e);

    void collect(int n);
    void flown();
    void shownEnough();

    void startWatch();
    void watchWon();
    void watchLost(rt::Event& e);
    void startAlbaNeagra();
    void albaNeagraWon();

    void endScene();

    rt::ClipPtr sc_;
    rt::ClipPtr mcBula_;
    rt::ClipPtr revealedBy_;
    rt::ClipPtr wheel_;
    std::shared_ptr<reusables::playOtherSound> line_;
    std::shared_ptr<WinterSceneEnd> end_;
    std::vector<rt::ClipPtr> icicles_;
    rt::TimerPtr timer_;
    std::array<rt::TimerPtr, 3> hintTimers_;
};

}  // namespace specialized::Niv2
