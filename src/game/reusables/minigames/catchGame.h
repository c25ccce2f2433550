#pragma once
// The tilt-steered catching game. Flakes of four kinds fall one after another on the board
// `gameMc`; the player tilts the device to move the basket `cos`, which shows the kind it
// wants. Five right catches win (success callback); a flake of another kind in the basket
// loses once the wrong sound has ended (failure callback). The host stops a round with
// inchideJoc and makes a new game, on a fresh board, for the next round.
//
//     auto game = rt::make<catchGame>(objects, markers, _root, Sound::library("beep_click"),
//                                     Sound::library("soundG"), win, retry, leave);
//
// The host keeps the game while the round runs. Its timers, tweens and sounds call it only
// while it lives, and belong to the host's module, so unloading the module stops them.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/Clip.h"
#include "runtime/Timer.h"
#include "runtime/Tween.h"
#include "runtime/sound/Sound.h"

namespace reusables::minigames {

class catchGame : public rt::EventTarget {
public:
    // Right catches that win.
    static constexpr int kCatchesToWin = 5;
    static constexpr int kObjects = 10;
    // Every frame the basket moves by the tilt reading times this many pixels.
    static constexpr double kTiltSpeed = 70;
    // Where the basket may go, in board coordinates.
    static constexpr double kMinX = -360, kMaxX = 320, kMinY = 230, kMaxY = 480;
    // A fall ends at this height of the board.
    static constexpr double kFallToY = 640;
    // Before the first drop.
    static constexpr double kFirstDropMs = 500;
    // The background strip scrolls from kDecorFromY to kDecorToY, over and over.
    static constexpr double kDecorFromY = -300, kDecorToY = 1500, kDecorSeconds = 15;

    struct Pace {
        double nextDropMs;
        double fallSeconds;
    };
    // By difficulty (_nivDif of VarClass: 0, 1, 2; others are held to that range).
    static Pace paceFor(int nivDif);

    catchGame(std::vector<rt::ClipPtr>& objects, std::vector<rt::ClipPtr> markers, rt::ClipPtr root,
              rt::Sound catchSound, rt::Sound wrongSound, std::function<void()> success,
              std::function<void(rt::Event&)> failure, std::function<void()> close);
    ~catchGame() override;

    // Stops the round where it is: the falls, the basket, the drops and the background.
    void inchideJoc();
    void inchideJoc(rt::Event&) { inchideJoc(); }

    int _nrOb = 0;
    int _nrObPica = 0;
    std::vector<int> _arrFrame{1, 2, 3, 4};
    int _frameOb = 0;
    int _nrFrame = 1;
    int _indFulg = -1;
    std::vector<std::pair<double, double>> _arrLocOb;
    std::vector<rt::TweenPtr> _arrTween;
    // Latest tilt reading, in the game's sense: the basket moves by -accelX and +accelY.
    std::optional<double> accelX, accelY;

    // The objects in their shuffled order, and what the game reaches on the board.
    std::vector<rt::ClipPtr> _arrOb;
    std::vector<rt::ClipPtr> _arrVieti;

    enum class State { Running, Won, Lost, Closed };
    State state() const { return state_; }

private:
    void pickWantedKind();
    void dropNext();
    void startBackground();
    void moveBasket(rt::Event&);
    void checkCatch();
    void caughtRight(int index);
    void afterRightCatch(int index);
    void caughtWrong(int index);
    void putBack(int index);
    // Stops the falls, the basket, the drop timer and the background.
    void stopAll();
    void readTilt();

    rt::ClipPtr root_;
    rt::ClipPtr board_;
    rt::ClipPtr cos_;
    rt::ClipPtr figure_;
    rt::ClipPtr hitZone_;
    rt::ClipPtr decor_;
    rt::Sound catchSound_;
    rt::Sound wrongSound_;
    std::function<void()> success_;
    std::function<void(rt::Event&)> failure_;
    std::function<void()> close_;
    rt::TimerPtr dropTimer_;
    rt::TweenPtr decorTween_;
    rt::SoundChannelPtr catchChannel_;
    rt::SoundChannelPtr wrongChannel_;
    State state_ = State::Running;
};

}  // namespace reusables::minigames
