#pragma once
// Outer glow on premultiplied ARGB32 pixels.
#include <cstdint>
#include <vector>

#include "runtime/Filters.h"

namespace plat {

// Box-blur radius of one pass for a blur amount, and how far the glow reaches past the
// drawing (both passes together), in pixels.
int glowRadius(double blur);
int glowReach(double blur);

// Replaces the pixels with the drawing over its glow: the alpha is blurred (two box
// passes), multiplied by the strength, tinted with the colour and the filter's alpha, and
// put under the drawing. The drawing must leave glowReach() pixels free at the edges for
// the glow to fit. scratch is reused between calls to avoid allocating every frame.
void applyGlow(uint8_t* data, int stride, int width, int height, const rt::GlowFilter& f,
               std::vector<uint16_t>& scratch);

}  // namespace plat
