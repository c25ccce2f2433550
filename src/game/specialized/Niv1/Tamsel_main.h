#pragma once
// The hub of level 1: four scene buttons showing their scene's state (locked, open,
// finished). At most one lock breaks per visit, before any button reacts; a press on an
// open or finished scene moves the root to the scene and starts its controller, as the
// route table in Tamsel_main.cpp says.
#include <memory>
#include <string>
#include <vector>

#include "game/reusables/ButtonClass.h"
#include "game/reusables/SceneChooser.h"
#include "runtime/sound/Sound.h"

namespace specialized::Niv1 {

class Tamsel_main : public reusables::SceneChooser {
public:
    Tamsel_main();

    // What level 1's scenes need of their hub to come back to it (SceneEnd).
    static reusables::LevelHub level();

    std::shared_ptr<reusables::ButtonClass> bt_s1, bt_s2, bt_s3, bt_s4;

protected:
    void addStage() override;
    void updateStage() override;

private:
    // Breaks the lock of scene n (1-4) when its flag is up; true when it started.
    bool breakLock(int n, bool keyOpen);
    void activateButtons() override;
    void startScene(rt::Event& e);
};

}  // namespace specialized::Niv1
