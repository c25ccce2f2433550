/*
 * Blurs the alpha of a drawing and lays the tinted result behind it, in place. The alpha goes into
 * one half of a scratch buffer, and box passes along rows and columns bounce it between the
 * halves, swapping pointers so that the latest result is always in the same one. The drawing's own
 * pixels stay untouched until the last loop, which reads them again to composite.
 */
#include "platform/render/Glow.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {
constexpr int kPasses = 2;
constexpr double kMaxBlur = 255;

// One box pass along a line of n values spaced step apart, from src into dst.
void boxLine(const uint16_t* src, uint16_t* dst, int n, int step, int r) {
    // Slides a window of 2r+1 values centred on i, so the cost does not grow with r. Values past
    // the ends count as zero, which fades the glow out at the borders.
    const int window = 2 * r + 1;
    int sum = 0;
    for (int i = 0; i < std::min(r, n); ++i) sum += src[i * step];
    for (int i = 0; i < n; ++i) {
        int add = i + r, drop = i - r - 1;
        if (add < n) sum += src[add * step];
        if (drop >= 0) sum -= src[drop * step];
        dst[i * step] = uint16_t((sum + window / 2) / window);
    }
}
}  // namespace

int glowRadius(double blur) {
    // Written as a negation so that NaN also gives 0.
    if (!(blur > 0)) return 0;
    blur = std::min(blur, kMaxBlur);
    // A blur of 20 gives radius 5 and a reach of 10; a tiny positive blur still gets radius 1.
    return std::max(1, int(std::lround(blur / 4)));
}

int glowReach(double blur) { return kPasses * glowRadius(blur); }

void applyGlow(uint8_t* data, int stride, int width, int height, const rt::GlowFilter& f,
               std::vector<uint16_t>& scratch) {
    if (width <= 0 || height <= 0) return;
    const size_t n = size_t(width) * height;
    scratch.resize(2 * n);
    uint16_t* a = scratch.data();
    // The two halves must not overlap: a box pass still needs source values behind the one it is
    // writing.
    uint16_t* b = a + n;
    for (int y = 0; y < height; ++y) {
        auto row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width; ++x) a[size_t(y) * width + x] = uint16_t(row[x] >> 24);
    }
    const int rx = glowRadius(f.blurX), ry = glowRadius(f.blurY);
    for (int p = 0; p < kPasses; ++p) {
        // A zero radius skips the axis and its swap, leaving the glow blurred in the other
        // direction only.
        if (rx > 0) {
            for (int y = 0; y < height; ++y) boxLine(a + size_t(y) * width, b + size_t(y) * width, width, 1, rx);
            std::swap(a, b);
        }
        if (ry > 0) {
            for (int x = 0; x < width; ++x) boxLine(a + x, b + x, height, width, ry);
            std::swap(a, b);
        }
    }

    // Fixed-point factor: strength and the filter's alpha together, out of 256 per unit.
    const double strength = std::clamp(f.strength, 0.0, 255.0);
    const double alpha = std::clamp(f.alpha, 0.0, 1.0);
    const uint32_t cr = (f.color >> 16) & 0xFF, cg = (f.color >> 8) & 0xFF, cb = f.color & 0xFF;
    const int strength256 = int(std::lround(strength * 256));
    const int alpha256 = int(std::lround(alpha * 256));
    for (int y = 0; y < height; ++y) {
        auto row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        const uint16_t* ga = a + size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            // Capped before the filter's alpha is applied, so a high strength widens the solid
            // part of the glow without exceeding that alpha.
            int g = std::min(255, (ga[x] * strength256) >> 8);
            g = (g * alpha256) >> 8;
            if (g == 0) continue;
            uint32_t px = row[x];
            uint32_t sa = px >> 24;
            // Nothing shows from under an opaque pixel.
            if (sa == 255) continue;
            // Glow (premultiplied) under the drawing: out = src + glow * (1 - srcAlpha).
            uint32_t k = uint32_t(g) * (255 - sa);  // glow coverage left, scaled by 255
            // The tint is not premultiplied, so k supplies the coverage: over a clear pixel, g =
            // 128 and c = 255 give k = 32640 and a result of 128.
            auto mix = [&](uint32_t src, uint32_t c) { return src + (c * k + 255 * 127) / (255 * 255); };
            uint32_t oa = sa + (k + 127) / 255;
            uint32_t orr = mix((px >> 16) & 0xFF, cr), og = mix((px >> 8) & 0xFF, cg), ob = mix(px & 0xFF, cb);
            row[x] = (std::min(oa, 255u) << 24) | (std::min(orr, 255u) << 16) | (std::min(og, 255u) << 8) |
                     std::min(ob, 255u);
        }
    }
}

}  // namespace plat
