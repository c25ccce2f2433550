#pragma once
// Document class of the main module. Starts the ad and analytics wrappers, puts the
// promotion and more-games panels into their hidden holders, and opens the main menu
// exactly once, on the first answer of the promotion panel.
#include <memory>

#include "runtime/Clip.h"

class interstitialaAs;
class moregamesAs;
namespace reusables {
class playSoundB;
}

class StartTamsel : public rt::Clip {
public:
    StartTamsel();

    void addStage();
    // "TRUE" of the promotion panel.
    void incarcaIterstitiala(rt::Event& e);
    // "FALSE" of the promotion panel (and a "TRUE" that advertises this very game).
    void exitInter(rt::Event& e);
    void goGame();
    void goStartGame();

    // This clip itself; not owned, so the root does not keep itself alive.
    rt::Clip* _root = nullptr;
    std::shared_ptr<interstitialaAs> _inter;
    std::shared_ptr<moregamesAs> _moregames;
    std::shared_ptr<reusables::playSoundB> _snd;
    bool _firstBolInter = true;

private:
    // The panels as placed, whether or not their classes are known to this build.
    rt::ClipPtr interClip_;
};
