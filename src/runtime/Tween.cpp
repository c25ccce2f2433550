/*
 * Moves up to five properties of a display object from their current values to goal values. A
 * tween registers with the runtime, which steps it each tick; begin reads the start values once
 * any delay has run out, and step turns elapsed time into an eased fraction for apply. Indices 0
 * to 4 mean x, y, scaleX, scaleY and alpha in the helpers and the channel array alike, so the
 * three switches must agree. Once the active flag is false, step does nothing.
 */
#include "Tween.h"

#include <algorithm>

#include "DisplayObject.h"
#include "Runtime.h"

namespace rt {

namespace {
const std::optional<double>& prop(const TweenProps& p, int i) {
    switch (i) {
        case 0: return p.x;
        case 1: return p.y;
        case 2: return p.scaleX;
        case 3: return p.scaleY;
        default: return p.alpha;
    }
}
double current(const DisplayObject& d, int i) {
    switch (i) {
        case 0: return d.x();
        case 1: return d.y();
        case 2: return d.scaleX();
        case 3: return d.scaleY();
        default: return d.alpha();
    }
}
void set(DisplayObject& d, int i, double v) {
    switch (i) {
        case 0: d.setX(v); break;
        case 1: d.setY(v); break;
        case 2: d.setScaleX(v); break;
        case 3: d.setScaleY(v); break;
        default: d.setAlpha(v); break;
    }
}
}  // namespace

std::shared_ptr<Tween> Tween::to(const std::shared_ptr<DisplayObject>& target, double seconds,
                                 TweenProps props, TweenOptions opts) {
    auto t = std::make_shared<Tween>();
    t->target_ = target;
    t->duration_ = std::max(0.0, seconds);
    t->goal_ = props;
    t->delay_ = std::max(0.0, opts.delay);
    t->opts_ = std::move(opts);
    t->scope_ = currentScope();
    if (!target) {
        t->active_ = false;
        return t;
    }
    Runtime::get().addTween(t);
    if (t->delay_ <= 0) t->begin();
    return t;
}

void Tween::begin() {
    started_ = true;
    Runtime::get().claimTweenProps(*this, goal_);
    for (int i = 0; i < 5; ++i) {
        // Start values are read here rather than in to, so a delayed tween sets off from wherever
        // the object is when the delay ends.
        if (auto& g = prop(goal_, i)) ch_[i] = {true, current(*target_, i), *g};
    }
}

void Tween::dropProps(const TweenProps& taken) {
    if (!active_ || !started_) return;
    bool any = false;
    for (int i = 0; i < 5; ++i) {
        if (prop(taken, i)) ch_[i].used = false;
        any = any || ch_[i].used;
    }
    // Losing its last channel ends the tween without calling onComplete.
    if (!any) active_ = false;
}

void Tween::stop() { active_ = false; }

void Tween::apply(double f) {
    for (int i = 0; i < 5; ++i)
        if (ch_[i].used) set(*target_, i, ch_[i].from + (ch_[i].to - ch_[i].from) * f);
}

void Tween::step(double seconds) {
    if (!active_) return;
    if (scope_ && !scope_->open()) {
        active_ = false;
        return;
    }
    if (!started_) {
        delay_ -= seconds;
        if (delay_ > 1e-9) return;
        begin();
        if (!active_) return;
    }
    elapsed_ += seconds;
    double f = duration_ <= 0 ? 1.0 : std::min(1.0, elapsed_ / duration_);
    // Let a full duration land exactly on its end despite rounding of tick lengths.
    if (duration_ > 0 && duration_ - elapsed_ < 1e-9) f = 1.0;
    // A callback may release the last outside reference to this tween; this one keeps it alive
    // until step returns.
    auto keep = shared_from_this();
    apply(easeValue(opts_.ease, f));
    if (opts_.onUpdate) {
        ScopeGuard g(scope_);
        opts_.onUpdate();
    }
    // onUpdate may have called stop, which must also suppress onComplete.
    if (f >= 1.0 && active_) {
        active_ = false;
        if (opts_.onComplete) {
            ScopeGuard g(scope_);
            auto done = std::move(opts_.onComplete);
            done();
        }
    }
}

}  // namespace rt
