#pragma once
#include <cstdint>

namespace rt {

// The one random source of the game: seedable, so a run can be replayed exactly.
class Random {
public:
    explicit Random(uint64_t seed = 1) { seed_(seed); }
    void seed(uint64_t s) { seed_(s); }
    // Uniform in [0, 1).
    double next();
    // Uniform whole number in [0, n).
    int below(int n);

private:
    void seed_(uint64_t s);
    uint64_t s_[4];
};

// The runtime's generator.
double random();

}  // namespace rt
