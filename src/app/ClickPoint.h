#pragma once
// A stage point where the real hit test reaches a given node, so a scripted click is a
// click a player could make: a clip covered by another one, hidden, or deaf to the
// pointer cannot be clicked, and the reason names what is in the way.
#include <string>

#include "runtime/Runtime.h"

namespace app {

struct ClickPoint {
    bool ok = false;
    rt::Point at;
    std::string error;  // when !ok: why no point reaches the node
};

// True when a pointer event on target reaches node: the node itself, one of its
// descendants, or (for a drawing, which answers through its container) its parent.
bool reaches(const rt::DisplayObject& node, const rt::DisplayObject* target, rt::Point at);

// Tries the centre of the node's visible bounds first, then a grid over them.
ClickPoint findClickPoint(rt::Stage& stage, const rt::DisplayObject& node);

}  // namespace app
