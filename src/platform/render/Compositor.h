#pragma once
// Putting premultiplied ARGB32 images onto others. The renderer composites every node
// through these loops rather than through Cairo: a cached bitmap is a few hundred pixels,
// and Cairo's per-call overhead and its general transformed path cost more than the pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/Geometry.h"

namespace plat {

// Whole pixels [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
    bool intersects(const PixelBox& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    // The box around both; an empty box adds nothing.
    PixelBox united(const PixelBox& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {x0 < o.x0 ? x0 : o.x0, y0 < o.y0 ? y0 : o.y0, x1 > o.x1 ? x1 : o.x1, y1 > o.y1 ? y1 : o.y1};
    }
    bool operator==(const PixelBox&) const = default;
};

// A writable image: pixels of 0xAARRGGBB, premultiplied; stride counted in pixels.
// With clip boxes (disjoint), drawing touches only pixels inside them, and each touched
// pixel gets exactly the value an unclipped drawing would give it.
struct Canvas {
    uint32_t* px = nullptr;
    int stride = 0;
    int width = 0, height = 0;
    const PixelBox* clips = nullptr;
    int clipCount = 0;
    uint32_t* row(int y) const { return px + std::ptrdiff_t(y) * stride; }
};

struct Runs;

struct Image {
    const uint32_t* px = nullptr;
    int stride = 0;
    int width = 0, height = 0;
    // Where the rows are wholly opaque or clear, when known; the image must not change
    // while they are used.
    const Runs* runs = nullptr;
    const uint32_t* row(int y) const { return px + std::ptrdiff_t(y) * stride; }
};

// The stretches of each row of an image that are wholly opaque (copied as they are) or
// mixed (blended), found once for bitmaps that are drawn many times; what lies between them
// is wholly clear and skipped. Only opaque and clear stretches of at least kMinRun pixels
// count.
struct Runs {
    static constexpr int kMinRun = 16;
    enum Kind : uint8_t { Mixed, Opaque, Clear };  // Clear only while runs are found: never kept
    struct Run {
        int32_t x0, x1;
        Kind kind;
    };
    std::vector<Run> runs;          // row by row, left to right; what no run covers is clear
    std::vector<uint32_t> rowAt;    // first run of row y; rowAt[height] == runs.size()
    // A large rectangle of the image that is wholly opaque (empty when none is found): what
    // lies under it where the image is placed straight cannot show.
    PixelBox opaque;
    // For a large image mostly clear (a strip of clouds), boxes that hold every pixel that is
    // not clear, band by band; empty for other images. Moved, such an image changes only
    // the stage under these, not its whole extent.
    static constexpr int kContentBand = 16;
    std::vector<PixelBox> content;

    static Runs of(const Image& img);
    size_t bytes() const {
        return runs.size() * sizeof(Run) + rowAt.size() * sizeof(uint32_t) + content.size() * sizeof(PixelBox);
    }
};

// Every pixel of the canvas (inside its clip boxes) set to an opaque colour (0xRRGGBB).
void fill(const Canvas& dst, uint32_t rgb);
// The pixels of src (the canvas's size) copied as they are into the canvas's clip boxes.
void copyInto(const Canvas& dst, const Image& src);
// A rectangle of the canvas made transparent (clipped to the canvas).
void clearRect(const Canvas& dst, int x, int y, int w, int h);

enum class Path { None, Straight, Resampled };

// Whether m places an image unscaled and unrotated on whole pixels (copied straight, not
// resampled), and at which pixel its corner lands.
bool placedStraight(const rt::Matrix& m, double& x, double& y);
// The fade composite gives alpha, out of 256 (256: not faded).
uint32_t fadeOf(double alpha);

// Draws src over dst; m maps src pixel space (pixel i covers [i, i + 1)) to dst pixel space.
// An image that lands unscaled and unrotated on whole pixels is copied straight, anything
// else is resampled bilinearly. Returns which way was taken (None: nothing landed).
Path composite(const Canvas& dst, const Image& src, const rt::Matrix& m, double alpha);
// src resampled under m by the path for any transform, even where composite() takes a
// faster one: the pixels those must give.
void resampleGenerally(const Canvas& dst, const Image& src, const rt::Matrix& m, double alpha);

// Premultiplied src over dst for n pixels; a256 (1..256) fades the source first. The same
// values as one pixel at a time, in wide lanes where the processor has them.
void blendSpan(uint32_t* dst, const uint32_t* src, int n, uint32_t a256);

}  // namespace plat
