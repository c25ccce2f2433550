#include "platform/sdl/FixedStep.h"

#include <cmath>

namespace plat {

int FixedStep::advance(double elapsedMs) {
    if (elapsedMs > 0) pending_ += elapsedMs;
    int n = 0;
    while (pending_ >= step_ && n < max_) {
        pending_ -= step_;
        ++n;
    }
    // Behind by more than the bound: forget the rest rather than rush later.
    if (pending_ >= step_) pending_ = std::fmod(pending_, step_);
    return n;
}

}  // namespace plat
