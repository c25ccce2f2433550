/*
 * Moves a clip to the pointer on each frame while it is on a stage and past its own frame 1.
 */
#include "game/specialized/Niv2/PointerClip.h"

#include "runtime/Module.h"
#include "runtime/Runtime.h"

namespace specialized::Niv2 {

PointerClip::PointerClip() {
    setMouseEnabled(false);
    setMouseChildren(false);
    on(rt::ev::ENTER_FRAME, this, &PointerClip::follow);
}

void PointerClip::follow(rt::Event&) {
    const rt::Stage* s = stage();
    if (!s || currentFrame() == 1) return;
    rt::Point at{s->mouseX(), s->mouseY()};
    // A clip's x and y are measured in its parent, so the stage position is converted first.
    if (auto* p = parent()) at = p->globalToLocal(at);
    setX(at.x);
    setY(at.y);
}

RT_REGISTER_CLASS(PointerClip, "specialized::Niv2::PointerClip");

}  // namespace specialized::Niv2
