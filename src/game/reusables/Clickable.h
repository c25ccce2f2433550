#pragma once
// A clip that answers the pointer with a handler of its owner, showing the hand cursor while
// it does; and the same for a list of clips.
#include <string>
#include <vector>

#include "runtime/Clip.h"

namespace reusables {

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
