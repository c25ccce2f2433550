#pragma once
// The tilt-steered dodging game. Icicles fall one after another on the board `turturiMc`;
// the player tilts the device to move Vessa (`vessa`) sideways along the bottom. An icicle
// that reaches the danger line without touching her fills the next of ten markers; ten
// dodged icicles win (success callback). An icicle that touches her ends the round: the hit
// sound plays and, once it has ended, the failure callback runs. The host stops a round
// with inchideJoc and makes a new game, on a fresh board, for the next round.
//
//     auto game = rt::make<watchGameAs>(icicles, markers, _root, Sound::library("soundC"),
//                                       Sound::library("soundG"), win, retry, close);
//
// The host keeps the game while the round runs. Its timers, tweens and sounds call it only
// while it lives, and belong to the host's module, so unloading the module stops them.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/Clip.h"
#include "runtime/Timer.h"
#include "runtime/Tween.h"
#include "runtime/sound/Sound.h"

namespace reusables::minigames {

class watchGameAs : public rt::EventTarget {
public:
    static constexpr int kDodgesToWin = 10;
    static constexpr int kObjects = 10;
    // Every frame Vessa moves by the tilt reading times this many pixels.
    static constexpr double kTiltSpeed = 70;
    // Where she may go, in board coordinates.
    static constexpr double kMinX = -360, kMaxX = 385;
    // An icicle at or below this height has passed her: it can no longer hit.
    static constexpr double kDangerLineY = 40;
    // A fall ends at this height of the board.
    static constexpr double kFallToY = 400;
    static constexpr double kFirstDropMs = 500;

    struct Pace {
        double nextDropMs;
        double fallSeconds;
    };
    // By difficulty (_nivDif of VarClass: 0, 1, 2; others are held to that range).
    static Pace paceFor(int nivDif);

    watchGameAs(std::vector<rt::ClipPtr>& objects, std::vector<rt::ClipPtr> markers, rt::ClipPtr root,
                rt::Sound catchSound, rt::Sound hitSound, std::function<void()> success,
                std::function<void(rt::Event&)> failure, std::function<void()> close);
    ~watchGameAs() override;

    // Stops the round where it is: the falls, Vessa's movement and the drop timer.
    void inchideJoc();
    void inchideJoc(rt::Event&) { inchideJoc(); }

    int _nrOb = 0;
    int _nrObPica = 0;
    std::vector<int> _arrFrame{1, 2, 3, 4, 5, 6};
    int _frameOb = 0;
    std::vector<std::pair<double, double>> _arrLocOb;
    std::vector<rt::TweenPtr> _arrTween;
    // Latest tilt reading, in the game's sense: Vessa moves by -accelX.
    std::optional<double> accelX, accelY;

    // The icicles in their shuffled order, and the markers.
    std::vector<rt::ClipPtr> _arrOb;
    std::vector<rt::ClipPtr> _arrVieti;

    enum class State { Running, Won, Lost, Closed };
    State state() const { return state_; }

private:
    void dropNext();
    void moveHeroine(rt::Event&);
    void readTilt();
    void check();
    void hit(int index);
    void putBack(int index);
    void allBack();
    void stopAll();

    rt::ClipPtr root_;
    rt::ClipPtr board_;
    rt::ClipPtr vessa_;
    rt::ClipPtr hitZone_;
    rt::Sound catchSound_;
    rt::Sound hitSound_;
    std::function<void()> success_;
    std::function<void(rt::Event&)> failure_;
    std::function<void()> close_;
    rt::TimerPtr dropTimer_;
    rt::SoundChannelPtr hitChannel_;
    State state_ = State::Running;
};

}  // namespace reusables::minigames
