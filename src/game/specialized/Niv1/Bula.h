#pragma once
// The speech bubble of level 1's scenes: textOn grows it (with "aparitie_in"), textOff
// shrinks it away (with "aparitie_out"); both take 1 s with a back ease and then run the
// given action.
#include <functional>

#include "runtime/Clip.h"

namespace specialized::Niv1 {

class Bula {
public:
    static void textOn(const rt::ClipPtr& mcBula, std::function<void()> then);
    static void textOff(const rt::ClipPtr& mcBula, std::function<void()> then);
};

}  // namespace specialized::Niv1
