/*
 * Fires events once the clock time passed to tick() reaches a due time, which start() first sets
 * from the runtime's current time.
 */
#include "Timer.h"

#include "Runtime.h"

namespace rt {

Timer::Timer(double delayMs, int repeatCount) : delay_(delayMs), repeat_(repeatCount) {}
Timer::~Timer() = default;

void Timer::start() {
    if (running_) return;
    if (repeat_ > 0 && count_ >= repeat_) count_ = 0;
    running_ = true;
    scope_ = currentScope();
    Runtime& r = Runtime::get();
    next_ = r.nowMs() + delay_;
    r.addTimer(selfAs<Timer>());
}

void Timer::stop() { running_ = false; }

void Timer::reset() {
    running_ = false;
    count_ = 0;
}

void Timer::tick(double nowMs) {
    if (!running_) return;
    if (scope_ && !scope_->open()) {
        running_ = false;
        return;
    }
    // Small tolerance: tick times are computed, and 1000 ms must fire on tick 60.
    if (nowMs + 1e-6 < next_) return;
    ++count_;
    // Added to the due time, not to nowMs, so lateness does not build up: with 25 ms, firing at
    // 33.3 leaves 50 due next.
    next_ += delay_;
    auto keep = self();
    Event e(ev::TIMER);
    dispatchEvent(e);
    // A listener may have stopped or reset the timer, so running_ is read again.
    if (running_ && repeat_ > 0 && count_ >= repeat_) {
        running_ = false;
        Event done(ev::TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

}  // namespace rt
