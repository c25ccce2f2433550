#pragma once
// Small pieces the wide scenes of level 2 share: clips switched off for the pointer, the
// list index of an event's clip, and the snow over the scene.
#include <vector>

#include "runtime/Clip.h"

namespace reusables {

// The clip and its children no longer take the pointer.
void mouseOff(const rt::ClipPtr& clip);

// The index of the clip the event is heard on in the list, or -1.
int indexOf(const std::vector<rt::ClipPtr>& list, const rt::EventTarget* target);

// Adds n snowflakes (the module's library clip Snowflake, which falls by itself) to the
// holder, each set going as soon as it is added. Traced, and no snow, when the module has
// no such clip.
void letItSnow(const rt::ClipPtr& root, const rt::ClipPtr& holder, int n);

}  // namespace reusables
