#pragma once
#include <cstdint>

namespace rt {

// Outer glow around the drawn shape of a node (one blur pass).
struct GlowFilter {
    uint32_t color = 0xFF0000;  // 0xRRGGBB
    double alpha = 1;
    double blurX = 6, blurY = 6;
    double strength = 2;
    bool operator==(const GlowFilter&) const = default;
};

}  // namespace rt
