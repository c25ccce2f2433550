#pragma once
// The timed pairs game. The host lays out face-down cards under covers on the board
// `memoMc`; the game deals the motifs in pairs, lets the player turn two cards at a time,
// keeps found pairs open (+20 each through punctajClass) and counts the time down in the
// minutes and seconds texts. All pairs in time: the success callback. Time out: 100 points
// off, the time-out sound, then the root goes to frame 9 and the reset callback runs, so the
// host can come back to a fresh board and deal again.
//
// The host keeps the game while it runs; a new game serves each deal.
#include <functional>
#include <memory>
#include <vector>

#include "runtime/Clip.h"
#include "runtime/Graphic.h"
#include "runtime/Timer.h"
#include "runtime/sound/Sound.h"

namespace reusables::minigames {

class memoGame : public rt::EventTarget {
public:
    static constexpr int kMotifs = 8;
    static constexpr int kPointsPerPair = 20;
    static constexpr int kTimeOutPenalty = 100;
    static constexpr double kTurnSeconds = 0.15;
    static constexpr double kWrongPairMs = 300;
    static constexpr int kTickMs = 1000;
    // The root's frame after a time-out, so that the board's frame is entered afresh.
    static constexpr int kFrameAfterTimeOut = 9;

    struct Clock {
        int min, sec;
    };
    // Countdown at the deal by difficulty (_nivDif of VarClass: 0, 1, 2; others held to that
    // range): 1:30, 2:00, 2:30, kept the game's way (2:00 starts as 2 and 60).
    static Clock clockFor(int nivDif);

    memoGame(std::vector<rt::ClipPtr> cards, std::vector<rt::ClipPtr> covers, int count,
             std::shared_ptr<rt::TextField> txtMin, std::shared_ptr<rt::TextField> txtSec,
             std::shared_ptr<rt::TextField> txtPunctaj, std::shared_ptr<rt::TextField> txtScore,
             rt::Sound timeOutSound, rt::ClipPtr root, rt::ClipPtr cursor, std::function<void()> success,
             std::function<void()> reset);
    ~memoGame() override;

    int _pereche = 0;
    int _intoarse = 0;
    std::vector<rt::ClipPtr> _arrIntoarse;
    std::vector<int> _arrAmestecareFrame{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> _arrAmestecarePiese;
    int _min = 0, _sec = 0;

    bool finished() const { return finished_; }
    const rt::TimerPtr& tickTimer() const { return tick_; }

private:
    void deal();
    void enableBoard();
    void disableBoard();
    void openCard(rt::Event& e);
    void pointerOverCover(rt::Event& e);
    void pointerOutOfCover(rt::Event& e);
    void cardTurned();
    void turnBackWrongPair();
    void tick(rt::Event& e);
    void timeOut();
    int coverIndex(const rt::EventTarget* target) const;
    void showClock();

    std::vector<rt::ClipPtr> cards_;
    std::vector<rt::ClipPtr> covers_;
    int count_;
    std::shared_ptr<rt::TextField> txtMin_, txtSec_, txtPunctaj_, txtScore_;
    rt::Sound timeOutSound_;
    rt::ClipPtr root_;
    rt::ClipPtr cursor_;
    std::function<void()> success_;
    std::function<void()> reset_;
    rt::TimerPtr tick_;
    rt::TimerPtr wrongPair_;
    rt::SoundChannelPtr timeOutChannel_;
    // Covers of the current try that are turning or open (not yet compared).
    std::vector<int> openCovers_;
    bool finished_ = false;
};

}  // namespace reusables::minigames
