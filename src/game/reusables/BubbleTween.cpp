/*
 * Tweens a clip's alpha and both scales to one shared target and hands the caller's continuation
 * to the tween's completion.
 */
#include "game/reusables/BubbleTween.h"

#include "runtime/Tween.h"

namespace reusables {

void BubbleTween::to(const rt::ClipPtr& clip, double to, std::function<void()> then) {
    rt::TweenProps p;
    p.alpha = to;
    p.scaleX = to;
    p.scaleY = to;
    rt::TweenOptions o;
    o.ease = rt::Ease::BackInOut;
    o.onComplete = std::move(then);
    rt::Tween::to(clip, kSeconds, p, o);
}

}  // namespace reusables
