#pragma once
// The grow and shrink of a speech bubble without its sounds: over 1 s to alpha and scale
// `to` (1 shown, 0 gone) with a back ease-in-out, then `then`. SpeechBubble adds the
// "aparitie_in" / "aparitie_out" sounds; a clip that pops up silently (scene 3's recipe
// book) uses this alone.
#include <functional>

#include "runtime/Clip.h"

namespace reusables {

class BubbleTween {
public:
    static constexpr double kSeconds = 1;

    static void to(const rt::ClipPtr& clip, double to, std::function<void()> then);
};

}  // namespace reusables
