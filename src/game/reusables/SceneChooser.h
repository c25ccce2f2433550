#pragma once
// What the two level hubs share: their scene buttons `scena_1`, `scena_2`, ..., the lock of
// a newly opened scene that breaks once before any button reacts (SceneLock), the button a
// press came from, and the start of the chosen scene's controller.
//
//     class Tamsel_main : public reusables::SceneChooser {
//         void updateStage() override { if (breakLock(1, "f1", true)) return; ... activateButtons(); }
//         void activateButtons() override;   // also run once a lock has broken
//     };
#include <string>
#include <vector>

#include "game/reusables/Controller.h"
#include "game/reusables/SceneLock.h"
#include "runtime/sound/Sound.h"

namespace reusables {

class SceneChooser : public Controller {
public:
    std::vector<rt::ClipPtr> _arrButMain;
    rt::SoundChannelPtr _myChannel;
    rt::ClipPtr _mcBut;

protected:
    // _arrButMain becomes scena_1 .. scena_<count> of the root.
    void findButtons(int count);
    // Breaks the lock of scene n (from 1) when `flag` is up in the store and the scene is
    // open; activateButtons runs once it has broken. True when it started.
    bool breakLock(int n, const std::string& flag, bool open);
    virtual void activateButtons() = 0;
    // The scene button the press came from, kept in _mcBut; null if it is none of them.
    rt::ClipPtr pressedButton(const rt::Event& e);
    // Adds a new controller of the class registered as className to the root; false, with a
    // trace naming the module, when that scene is not built yet.
    bool startController(const std::string& module, const std::string& className);

private:
    void lockBroken(rt::Event& e);

    SceneLock lock_;
};

}  // namespace reusables
