#pragma once
// The window's clock: real time is cut into fixed steps of 1/60 s. A late frame is caught
// up by running several ticks, at most maxCatchUp; time beyond that is dropped, so a long
// stall (a dragged window, a debugger) never makes the game race afterwards, and a tick
// is never stretched.
namespace plat {

class FixedStep {
public:
    explicit FixedStep(double stepMs, int maxCatchUp = 5) : step_(stepMs), max_(maxCatchUp) {}

    // Real time passed since the last call; returns how many ticks to run now.
    int advance(double elapsedMs);
    // Real time until the next tick is due.
    double msUntilNext() const { return step_ - pending_; }
    double pending() const { return pending_; }

private:
    double step_;
    int max_;
    double pending_ = 0;
};

}  // namespace plat
