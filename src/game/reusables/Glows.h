#pragma once
// The shared highlight filters: outer glows, one blur pass.
#include "runtime/Filters.h"

namespace reusables {

struct Glows {
    // A button under the pointer.
    rt::GlowFilter glowsSelect{0xFFFF00, 1, 20, 20, 2};
    // A choice under the pointer.
    rt::GlowFilter glowsOver{0xFFFFFF, 1, 30, 30, 2.2};
};

}  // namespace reusables
