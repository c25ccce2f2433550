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
#include <functional>
#include <vector>

#include "game/reusables/minigames/FallingGame.h"
#include "runtime/Clip.h"
#include "runtime/Tween.h"
#include "runtime/sound/Sound.h"

namespace reusables::minigames {

class catchGame : public FallingGame {
public:
    // Right catches that win.
    static constexpr int kCatchesToWin = 5;
    // Where the basket may go, in board coordinates.
    static constexpr double kMinX = -360, kMaxX = 320, kMinY = 230, kMaxY = 480;
    // A fall ends at this height of the board.
    static constexpr double kFallToY = 640;
    // The background strip scrolls from kDecorFromY to kDecorToY, over and over.
    static constexpr double kDecorFromY = -300, kDecorToY = 1500, kDecorSeconds = 15;

    // By difficulty (_nivDif of VarClass: 0, 1, 2; others are held to that range).
    static Pace paceFor(int nivDif);

    catchGame(std::vector<rt::ClipPtr>& objects, std::vector<rt::ClipPtr> markers, rt::ClipPtr root,
              rt::Sound catchSound, rt::Sound wrongSound, std::function<void()> success,
              std::function<void(rt::Event&)> failure, std::function<void()> close);
    ~catchGame() override;

    int _nrFrame = 1;
    int _indFulg = -1;

protected:
    Pace pace(int nivDif) const override { return paceFor(nivDif); }
    double fallToY() const override { return kFallToY; }
    void checkFalls() override;
    void steer() override;
    void stopMore() override;

private:
    void pickWantedKind();
    void startBackground();
    void caughtRight(int index);
    void afterRightCatch(int index);
    void caughtWrong(int index);

    rt::ClipPtr root_;
    rt::ClipPtr board_;
    rt::ClipPtr cos_;
    rt::ClipPtr figure_;
    rt::ClipPtr hitZone_;
    rt::ClipPtr decor_;
    rt::Sound catchSound_;
    rt::Sound wrongSound_;
    rt::TweenPtr decorTween_;
    rt::SoundChannelPtr catchChannel_;
};

}  // namespace reusables::minigames
