#include "game/reusables/SpeechBubble.h"

#include "game/reusables/EffectSound.h"
#include "runtime/Tween.h"

namespace reusables {

namespace {
void grow(const rt::ClipPtr& mcBula, double to, std::function<void()> then) {
    rt::TweenProps p;
    p.alpha = to;
    p.scaleX = to;
    p.scaleY = to;
    rt::TweenOptions o;
    o.ease = rt::Ease::BackInOut;
    o.onComplete = std::move(then);
    rt::Tween::to(mcBula, SpeechBubble::kSeconds, p, o);
}
}  // namespace

void SpeechBubble::show(const rt::ClipPtr& mcBula, std::function<void()> then) {
    EffectSound::play(*mcBula, "aparitie_in");
    mcBula->setVisible(true);
    grow(mcBula, 1, std::move(then));
}

void SpeechBubble::hide(const rt::ClipPtr& mcBula, std::function<void()> then) {
    EffectSound::play(*mcBula, "aparitie_out");
    grow(mcBula, 0, std::move(then));
}

}  // namespace reusables
