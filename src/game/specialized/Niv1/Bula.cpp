/*
 * Shows and hides a bubble by starting a sound and tweening alpha and both scales together, with
 * the follow-up action run by the tween's completion.
 */
#include "game/specialized/Niv1/Bula.h"

#include "game/specialized/Niv1/Efect.h"
#include "runtime/Tween.h"

namespace specialized::Niv1 {

namespace {
void grow(const rt::ClipPtr& mcBula, double to, std::function<void()> then) {
    rt::TweenProps p;
    p.alpha = to;
    p.scaleX = to;
    p.scaleY = to;
    rt::TweenOptions o;
    o.ease = rt::Ease::BackInOut;
    o.onComplete = std::move(then);
    rt::Tween::to(mcBula, 1.0, p, o);
}
}  // namespace

void Bula::textOn(const rt::ClipPtr& mcBula, std::function<void()> then) {
    Efect::play(*mcBula, "aparitie_in");
    mcBula->setVisible(true);
    grow(mcBula, 1, std::move(then));
}

void Bula::textOff(const rt::ClipPtr& mcBula, std::function<void()> then) {
    Efect::play(*mcBula, "aparitie_out");
    // Only alpha and scale go to 0; the visible flag stays set.
    grow(mcBula, 0, std::move(then));
}

}  // namespace specialized::Niv1
