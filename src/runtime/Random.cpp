/*
 * Expands a seed into four state words that each draw advances, so results depend on the order of
 * draws.
 */
#include "Random.h"

#include "Runtime.h"

namespace rt {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::seed_(uint64_t s) {
    // splitmix advances s, so the words differ; an all-zero state would yield only zeros.
    for (auto& v : s_) v = splitmix(s);
}

// xoshiro256**: fast, small state and the same sequence on every platform.
double Random::next() {
    uint64_t result = rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    // 53 bits fit a double exactly, keeping the result below 1.
    return double(result >> 11) * 0x1.0p-53;
}

// For n <= 0 nothing is drawn, so the sequence does not advance.
int Random::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() * n); }

double random() { return Runtime::get().random().next(); }

}  // namespace rt
