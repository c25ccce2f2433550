#pragma once
// Tweens of alpha, x, y, scaleX and scaleY over a duration in seconds.
#include <functional>
#include <memory>
#include <optional>

#include "Symbol.h"  // Ease

namespace rt {

class DisplayObject;

struct TweenProps {
    std::optional<double> x, y, scaleX, scaleY, alpha;
};

struct TweenOptions {
    Ease ease = Ease::QuadOut;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    double delay = 0;  // seconds before it starts
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    // Starts at once. A new tween of a property of the same object takes that property
    // over from older tweens. The tween holds the object until it ends or is stopped.
    static std::shared_ptr<Tween> to(const std::shared_ptr<DisplayObject>& target, double seconds,
                                     TweenProps props, TweenOptions opts = {});
    // Stops where it is; no completion callback.
    void stop();
    bool active() const { return active_; }
    const std::shared_ptr<DisplayObject>& target() const { return target_; }

    // Called by the runtime once per tick with the tick's length.
    void step(double seconds);
    void dropProps(const TweenProps& taken);
    const ScopePtr& scope() const { return scope_; }

    struct Channel {
        bool used = false;
        double from = 0, to = 0;
    };

private:
    std::shared_ptr<DisplayObject> target_;
    double duration_ = 0, elapsed_ = 0, delay_ = 0;
    bool started_ = false;
    TweenProps goal_;
    Channel ch_[5];
    TweenOptions opts_;
    bool active_ = true;
    ScopePtr scope_;
    void begin();
    void apply(double f);
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace rt
