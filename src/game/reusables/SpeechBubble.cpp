/*
 * Starts the matching sound for each bubble change, then leaves the motion and the follow-up
 * action to BubbleTween.
 */
#include "game/reusables/SpeechBubble.h"

#include "game/reusables/BubbleTween.h"
#include "game/reusables/EffectSound.h"

namespace reusables {

void SpeechBubble::show(const rt::ClipPtr& mcBula, std::function<void()> then) {
    EffectSound::play(*mcBula, "aparitie_in");
    // Made visible first, since growth on a hidden clip would not be seen.
    mcBula->setVisible(true);
    BubbleTween::to(mcBula, 1, std::move(then));
}

void SpeechBubble::hide(const rt::ClipPtr& mcBula, std::function<void()> then) {
    EffectSound::play(*mcBula, "aparitie_out");
    BubbleTween::to(mcBula, 0, std::move(then));
}

}  // namespace reusables
