#pragma once
// The level's own pointer (the root's `cursor`): it goes where the pointer is, every frame,
// so that its look (frame 2: a mitten over a card that can be turned) shows at the pointer.
// It never takes the pointer itself.
#include "runtime/Clip.h"

namespace specialized::Niv2 {

class PointerClip : public rt::Clip {
public:
    PointerClip();

private:
    void follow(rt::Event& e);
};

}  // namespace specialized::Niv2
