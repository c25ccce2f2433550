#pragma once
// Level 2, scene 1: after three opening pictures and Vessa's first words, the player looks
// over a snowy meadow three screens wide for twelve things and trades them with the
// meadow's friends: the reindeer's memory game gives the bucket, the snowman with the
// bucket starts the catch game that gives a sleigh part, three acorns buy the squirrel's
// scarf, the scarf buys the rabbit's hammer, and the sleigh, with all its parts and tools,
// hops away. Then the score table, an interstitial ad and the next button back to the
// chooser.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/reusables/ButtonClass.h"
#include "game/reusables/Controller.h"
#include "game/reusables/minigames/catchGame.h"
#include "game/reusables/minigames/memoGame.h"
#include "game/reusables/playOtherSound.h"
#include "game/specialized/Niv2/WinterSceneEnd.h"
#include "runtime/Timer.h"
#include "runtime/sound/Sound.h"

namespace specialized::Niv2 {

class Tamsel_sc1 : public reusables::Controller {
public:
    static constexpr int kPointsPerObject = 30;
    static constexpr int kSnowflakes = 100;
    static constexpr double kPanelMs = 3000;
    static constexpr double kRefusalMs = 2500;
    static constexpr double kSleighBubbleMs = 2500;
    static constexpr double kShownMs = 1000;
    // The scene's x for its three views.
    static constexpr double kLeftView = 1200, kMiddleView = 400, kRightView = -400;

    // The scene objects, in the order of _arrOb.
    enum Ob { zapada1, zapada2, zapada3, ren, cuib, om, iepure, veverita, sanie };

    // By difficulty (_nivDif, held to 0..2): how many memory cards, the board's frame, and
    // how many frames a click on the first snow heap takes away (0: it plays through).
    struct Layout {
        int cards;
        int boardFrame;
        int heapStep;
    };
    static Layout layoutFor(int nivDif);

    Tamsel_sc1();

    int _cadru = 0;
    std::vector<rt::ClipPtr> _arrElem;
    std::vector<rt::ClipPtr> _arrElemFin;
    std::vector<rt::ClipPtr> _arrOb;
    std::vector<rt::ClipPtr> _arrFormeBula;
    std::vector<rt::ClipPtr> _arrFormeSanie;
    std::vector<rt::ClipPtr> _arrElemGresite;
    std::vector<rt::ClipPtr> _arrLocM;
    int _nrElem = 0;
    int _nrGhinde = 0;
    bool _bolGaleata = false, _bolFular = false, _bolCiocan = false, _bolCuie = false;
    bool _bolInchide = false;
    int _tmpE = -1;
    int tmp = -1;
    std::array<std::string, 4> _arrSoundCJ{"c11", "c12", "c13", "c14"};
    rt::Sound beep_click, soundG, bad_sound;

    std::shared_ptr<reusables::minigames::memoGame> _memo;
    std::shared_ptr<reusables::minigames::catchGame> _catch;

protected:
    void addStage() override;
    void updateStage() override;

private:
    void nextPanel();
    void setUp();
    void applyLayout();
    void openingSpeech();
    void enableScene();
    void disableScene();
    // Object i takes the pointer again (and clicks, the scene being enabled).
    void reveal(int i);
    void arrowDown(rt::Event& e);
    void decoyClicked(rt::Event& e);
    void objectClicked(rt::Event& e);
    void heapDug(rt::Event& e);
    void snowmanAsked();
    void refusalOver();
    void sleighBubbleOver();
    void sleighGone(rt::Event& e);
    void elementClicked(rt::Event& e);
    void collect(int n);
    void flown();
    void shownEnough();
    // The mouth of Vessa in the view on show.
    rt::ClipPtr mouthOnShow() const;

    void startMemo();
    void memoWon();
    void startCatch();
    void catchWon();
    void catchLost(rt::Event& e);
    void leaveCatch(rt::Event& e);

    void endScene();

    rt::ClipPtr sc_;
    rt::ClipPtr mcBula_;
    std::shared_ptr<reusables::playOtherSound> line_;
    std::shared_ptr<reusables::ButtonClass> exitButton_;
    std::shared_ptr<WinterSceneEnd> end_;
    std::vector<rt::ClipPtr> catchObjects_;
    rt::TimerPtr timer_;
};

}  // namespace specialized::Niv2
