#pragma once
// Putting premultiplied ARGB32 images onto others. The renderer composites every node
// through these loops rather than through Cairo: a cached bitmap is a few hundred pixels,
// and Cairo's per-call overhead and its general transformed path cost more than the pixels.
#include <cstddef>
#include <cstdint>

#include "runtime/Geometry.h"

namespace plat {

// A writable image: pixels of 0xAARRGGBB, premultiplied; stride counted in pixels.
struct Canvas {
    uint32_t* px = nullptr;
    int stride = 0;
    int width = 0, height = 0;
    uint32_t* row(int y) const { return px + std::ptrdiff_t(y) * stride; }
};

struct Image {
    const uint32_t* px = nullptr;
    int stride = 0;
    int width = 0, height = 0;
    const uint32_t* row(int y) const { return px + std::ptrdiff_t(y) * stride; }
};

// Every pixel of the canvas set to an opaque colour (0xRRGGBB).
void fill(const Canvas& dst, uint32_t rgb);
// A rectangle of the canvas made transparent (clipped to the canvas).
void clearRect(const Canvas& dst, int x, int y, int w, int h);

enum class Path { None, Straight, Resampled };

// Draws src over dst; m maps src pixel space (pixel i covers [i, i + 1)) to dst pixel space.
// An image that lands unscaled and unrotated on whole pixels is copied straight, anything
// else is resampled bilinearly. Returns which way was taken (None: nothing landed).
Path composite(const Canvas& dst, const Image& src, const rt::Matrix& m, double alpha);

}  // namespace plat
