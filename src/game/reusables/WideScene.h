#pragma once
// Small pieces the wide scenes of level 2 share: clips switched off for the pointer, the
// list index of an event's clip, the snow over the scene, the two arrows that scroll it, and
// the objects that take clicks while the scene waits for the player.
#include <string>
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

// The arrows `st` (left, index 0) and `dr` (right, index 1), each shown or hidden.
void showArrows(const std::vector<rt::ClipPtr>& arrows, bool left, bool right);

// Arrow `arrow` pressed: both arrows come back, the scene moves one screen (800) that way,
// and at the last view on either side the arrow that leads further is hidden.
void scrollView(const rt::ClipPtr& scene, const std::vector<rt::ClipPtr>& arrows, int arrow, double leftView,
                double rightView);

// The clip answers `event` with owner's handler and shows the hand cursor; or no longer does.
template <class T, class Base>
void takeClicks(const rt::ClipPtr& clip, const std::string& event, T* owner, void (Base::*handler)(rt::Event&)) {
    clip->setButtonMode(true);
    clip->on(event, owner, handler);
}
template <class T, class Base>
void dropClicks(const rt::ClipPtr& clip, const std::string& event, T* owner, void (Base::*handler)(rt::Event&)) {
    clip->setButtonMode(false);
    clip->off(event, owner, handler);
}

// Of the clips, those that can be seen (alpha exactly 1) take clicks; or none of them does.
template <class T, class Base>
void visibleTakeClicks(const std::vector<rt::ClipPtr>& objects, T* owner, void (Base::*handler)(rt::Event&)) {
    for (auto& el : objects)
        if (el->alpha() == 1) takeClicks(el, rt::ev::CLICK, owner, handler);
}
template <class T, class Base>
void dropAllClicks(const std::vector<rt::ClipPtr>& objects, T* owner, void (Base::*handler)(rt::Event&)) {
    for (auto& el : objects) dropClicks(el, rt::ev::CLICK, owner, handler);
}

}  // namespace reusables
