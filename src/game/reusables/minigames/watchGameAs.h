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
#include <vector>

#include "game/reusables/minigames/FallingGame.h"
#include "runtime/Clip.h"
#include "runtime/sound/Sound.h"

namespace reusables::minigames {

class watchGameAs : public FallingGame {
public:
    static constexpr int kDodgesToWin = 10;
    // Where she may go, in board coordinates.
    static constexpr double kMinX = -360, kMaxX = 385;
    // An icicle at or below this height has passed her: it can no longer hit.
    static constexpr double kDangerLineY = 40;
    // A fall ends at this height of the board.
    static constexpr double kFallToY = 400;

    // By difficulty (_nivDif of VarClass: 0, 1, 2; others are held to that range).
    static Pace paceFor(int nivDif);

    watchGameAs(std::vector<rt::ClipPtr>& objects, std::vector<rt::ClipPtr> markers, rt::ClipPtr root,
                rt::Sound catchSound, rt::Sound hitSound, std::function<void()> success,
                std::function<void(rt::Event&)> failure, std::function<void()> close);
    ~watchGameAs() override;

protected:
    Pace pace(int nivDif) const override { return paceFor(nivDif); }
    double fallToY() const override { return kFallToY; }
    void checkFalls() override;
    void steer() override;

private:
    void hit(int index);

    rt::ClipPtr root_;
    rt::ClipPtr board_;
    rt::ClipPtr vessa_;
    rt::ClipPtr hitZone_;
    // Kept for the host; this game plays no catch sound.
    rt::Sound catchSound_;
    rt::Sound hitSound_;
};

}  // namespace reusables::minigames
