#pragma once
// A scene's speech bubble (mcBula): show plays "aparitie_in", makes the bubble visible and
// grows it to alpha 1 and scale 1; hide plays "aparitie_out" and shrinks it to alpha 0 and
// scale 0. Both take 1 s with a back ease-in-out and then run the given action.
//
//     SpeechBubble::show(mcBula, rt::callback(this, &Scene::sayLine));
#include <functional>

#include "runtime/Clip.h"

namespace reusables {

class SpeechBubble {
public:
    static constexpr double kSeconds = 1;

    static void show(const rt::ClipPtr& mcBula, std::function<void()> then);
    static void hide(const rt::ClipPtr& mcBula, std::function<void()> then);
};

}  // namespace reusables
