/*
 * Works out how a span's instance looks at a frame. Keyframes may set only some properties, so the
 * state is built by applying them in order from the first up to the frame; if the last one reached
 * has a tween, its ease then blends the state toward the next keyframe.
 */
#include "Symbol.h"

#include <cmath>

namespace rt {

double easeValue(Ease e, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return t * (2 - t);
        case Ease::QuadInOut:
            return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::CubicInOut:
            return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        case Ease::BackInOut: {
            // The curve overshoots at both ends: t = 0.25 gives about -0.1 and t = 0.75 about 1.1.
            const double s = 1.70158 * 1.525;
            double u = t * 2;
            if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5 * (u * u * ((s + 1) * u + s) + 2);
        }
    }
    return t;
}

namespace {
void carry(SpanState& s, const Keyframe& k) {
    if (k.x) s.x = *k.x;
    if (k.y) s.y = *k.y;
    if (k.scaleX) s.scaleX = *k.scaleX;
    if (k.scaleY) s.scaleY = *k.scaleY;
    if (k.rotation) s.rotation = *k.rotation;
    if (k.alpha) s.alpha = *k.alpha;
    if (k.visible) s.visible = *k.visible;
}
double lerp(double a, double b, double f) { return a + (b - a) * f; }
}  // namespace

SpanState spanStateAt(const Span& span, int frame) {
    SpanState s;
    if (span.keys.empty()) return s;
    size_t i = 0;
    carry(s, span.keys[0]);
    while (i + 1 < span.keys.size() && span.keys[i + 1].frame <= frame) {
        ++i;
        carry(s, span.keys[i]);
    }
    const Keyframe& k = span.keys[i];
    // With a linear tween from x = 0 at frame 1 to x = 100 at frame 11, frame 6 gives f = 0.5 and
    // x = 50. Visibility is not blended; it holds until the next keyframe.
    if (k.tween && i + 1 < span.keys.size() && frame > k.frame) {
        SpanState to = s;
        carry(to, span.keys[i + 1]);
        double f = easeValue(*k.tween, double(frame - k.frame) / (span.keys[i + 1].frame - k.frame));
        s.x = lerp(s.x, to.x, f);
        s.y = lerp(s.y, to.y, f);
        s.scaleX = lerp(s.scaleX, to.scaleX, f);
        s.scaleY = lerp(s.scaleY, to.scaleY, f);
        s.rotation = lerp(s.rotation, to.rotation, f);
        s.alpha = lerp(s.alpha, to.alpha, f);
    }
    return s;
}

}  // namespace rt
