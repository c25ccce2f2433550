/*
 * Delays a controller's setup until it is on the stage, then finds the root and calls the two
 * hooks in order.
 */
#include "game/specialized/Niv1/SceneController.h"

#include "runtime/Event.h"

namespace specialized::Niv1 {

SceneController::SceneController() { on(rt::ev::ADDED_TO_STAGE, this, &SceneController::onStage); }

void SceneController::onStage(rt::Event&) {
    off(rt::ev::ADDED_TO_STAGE, this, &SceneController::onStage);
    if (started_) return;
    started_ = true;
    // Controllers sit directly on the module root.
    _root = std::dynamic_pointer_cast<rt::Clip>(parentPtr());
    // Gives the hooks a non-null _root even without a clip as parent.
    if (!_root) _root = rt::make<rt::Clip>();
    addStage();
    updateStage();
}

}  // namespace specialized::Niv1
