#pragma once
// One-shot and repeating timers on the runtime clock.
#include "EventTarget.h"

namespace rt {

// Fires "timer" every delay milliseconds, repeatCount times (0: without end), then
// "timerComplete". A timer fires at most once per tick, so one shorter than a tick fires
// once per tick. Belongs to the scope that started it.
class Timer : public EventTarget {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delay() const { return delay_; }
    void setDelay(double ms) { delay_ = ms; }
    int repeatCount() const { return repeat_; }
    const ScopePtr& scope() const { return scope_; }
    void setRepeatCount(int n) { repeat_ = n; }

    // Called by the clock once per tick while running.
    void tick(double nowMs);

private:
    double delay_;
    int repeat_;
    int count_ = 0;
    bool running_ = false;
    double next_ = 0;
    ScopePtr scope_;
};

using TimerPtr = std::shared_ptr<Timer>;

}  // namespace rt
