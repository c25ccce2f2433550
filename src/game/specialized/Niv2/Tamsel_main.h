#pragma once
// The scene chooser of level 2: three scene buttons showing their scene's state (locked,
// open, done). At most one lock breaks per showing, before any button reacts; a press on
// an open or done scene places the scene's pictures, moves the root to the scene and
// starts its controller.
#include <memory>
#include <string>
#include <vector>

#include "game/reusables/ButtonClass.h"
#include "game/reusables/SceneEnd.h"
#include "game/reusables/SceneChooser.h"
#include "runtime/sound/Sound.h"

namespace specialized::Niv2 {

class Tamsel_main : public reusables::SceneChooser {
public:
    static constexpr int kScenes = 3;

    Tamsel_main();

    // What level 2's scenes need of their chooser to come back to it (SceneEnd).
    static reusables::LevelHub level();
    // A scene's way back once its next button is pressed: the pointer clip and the next
    // button put back, the scene's own clips (sceneClips, children of the root) taken away,
    // the root at the chooser's frame with picture 3 and the score, and a new chooser.
    static void comeBack(const rt::ClipPtr& root, const std::vector<const char*>& sceneClips);

    // Scene n's state (l<n>_1), 0 when absent.
    static int sceneState(int n);
    // Puts picture n (1-10) of the game state into the holder at path under root; a
    // picture that could not be loaded leaves the holder empty.
    static void placePicture(const rt::ClipPtr& root, int n, const std::string& holderPath);

    std::vector<std::shared_ptr<reusables::ButtonClass>> _arrBut;

protected:
    void addStage() override;
    void updateStage() override;

private:
    // Breaks the lock of scene n when its flag is up (and, after scene 1, the scene is
    // open); true if so.
    bool breakLock(int n);
    void activateButtons() override;
    void startScene(rt::Event& e);
};

}  // namespace specialized::Niv2
