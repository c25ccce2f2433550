// The compositor's fast paths give the pixels of the plain per-pixel rule: the wide blend
// loop, and opaque runs copied and clear runs skipped.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/Compositor.h"

namespace {

// The rule, one pixel at a time: premultiplied source, faded by a256/256, over destination.
uint32_t overByHand(uint32_t s, uint32_t d, uint32_t a256) {
    auto lanes = [](uint32_t p, int shift) { return (p >> shift) & 0xFF; };
    uint32_t out = 0;
    uint32_t faded[4];
    for (int c = 0; c < 4; ++c) faded[c] = a256 >= 256 ? lanes(s, 8 * c) : (lanes(s, 8 * c) * a256) >> 8;
    uint32_t k = 255 - faded[3];
    for (int c = 0; c < 4; ++c) {
        uint32_t t = lanes(d, 8 * c) * k + 128;
        out |= (faded[c] + (((t >> 8) + t) >> 8)) << (8 * c);
    }
    return out;
}

// A valid premultiplied pixel: colour never above alpha.
uint32_t premultiplied(std::mt19937& rng) {
    uint32_t a = rng() % 4 == 0 ? 255 : rng() % 4 == 0 ? 0 : rng() % 256;
    auto c = [&] { return a ? rng() % (a + 1) : 0; };
    return a << 24 | c() << 16 | c() << 8 | c();
}

TEST(Compositor, WideBlendMatchesThePixelRule) {
    std::mt19937 rng(7);
    for (uint32_t a256 : {256u, 255u, 128u, 1u, 77u}) {
        for (int n : {0, 1, 7, 8, 9, 12, 15, 31, 64, 203}) {
            const auto len = static_cast<size_t>(n);
            std::vector<uint32_t> src(len), dst(len), want(len);
            for (int i = 0; i < n; ++i) {
                src[size_t(i)] = premultiplied(rng);
                dst[size_t(i)] = premultiplied(rng);
                want[size_t(i)] = overByHand(src[size_t(i)], dst[size_t(i)], a256);
            }
            plat::blendSpan(dst.data(), src.data(), n, a256);
            EXPECT_EQ(dst, want) << "a256 " << a256 << ", " << n << " pixels";
        }
    }
}

TEST(Compositor, RunsCopyAndSkipAsBlendingWould) {
    // Rows with long opaque and clear stretches, short ones, and soft pixels between.
    const int w = 97, h = 6;
    std::mt19937 rng(3);
    std::vector<uint32_t> src(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t& p = src[size_t(y) * w + x];
            int band = (x + 7 * y) / 19 % 4;  // wider than Runs::kMinRun
            p = band == 0 ? 0xFF102030u : band == 1 ? 0u : premultiplied(rng);
        }
    plat::Image plain{src.data(), w, w, h};
    plat::Runs runs = plat::Runs::of(plain);
    ASSERT_EQ(runs.rowAt.size(), size_t(h) + 1);
    size_t opaqueRuns = 0;
    for (int y = 0; y < h; ++y) {
        // In order and apart; every pixel of an opaque run opaque, every one no run covers clear.
        std::vector<char> covered(size_t(w), 0);
        int x = 0;
        for (uint32_t i = runs.rowAt[size_t(y)]; i < runs.rowAt[size_t(y) + 1]; ++i) {
            const plat::Runs::Run& r = runs.runs[i];
            EXPECT_GE(r.x0, x);
            EXPECT_LT(r.x0, r.x1);
            x = r.x1;
            opaqueRuns += r.kind == plat::Runs::Opaque;
            for (int c = r.x0; c < r.x1; ++c) {
                covered[size_t(c)] = 1;
                if (r.kind == plat::Runs::Opaque) {
                    EXPECT_EQ(src[size_t(y) * w + c] >> 24, 255u);
                }
            }
        }
        EXPECT_LE(x, w);
        for (int c = 0; c < w; ++c)
            if (!covered[size_t(c)]) {
                EXPECT_EQ(src[size_t(y) * w + c], 0u) << "row " << y << " column " << c;
            }
    }
    EXPECT_GT(opaqueRuns, 0u);
    plat::Image withRuns = plain;
    withRuns.runs = &runs;

    const plat::PixelBox clips[] = {{3, 1, 40, 5}, {50, 0, 120, 3}};
    for (double alpha : {1.0, 0.5}) {
        for (int clipCount : {0, 2}) {
            for (double ox : {0.0, -5.0, 11.0}) {
                std::vector<uint32_t> a(size_t(120) * 8, 0xFF808080u), b = a;
                plat::Canvas ca{a.data(), 120, 120, 8, clips, clipCount}, cb{b.data(), 120, 120, 8, clips, clipCount};
                rt::Matrix m{1, 0, 0, 1, ox, 1};
                plat::composite(ca, plain, m, alpha);
                plat::composite(cb, withRuns, m, alpha);
                EXPECT_EQ(a, b) << "alpha " << alpha << ", clips " << clipCount << ", x " << ox;
            }
        }
    }
}

TEST(Compositor, OpaqueCoverHoldsOnlyOpaquePixels) {
    // A panel with soft, rounded corners and a soft pixel inside, on a clear margin.
    const int w = 60, h = 40;
    std::vector<uint32_t> src(size_t(w) * h, 0u);
    for (int y = 4; y < 36; ++y)
        for (int x = 6; x < 54; ++x) {
            bool corner = (y < 8 || y >= 32) && (x < 10 || x >= 50);
            src[size_t(y) * w + x] = corner ? 0x80402010u : 0xFF804020u;
        }
    src[size_t(30) * w + 8] = 0x40201008u;
    plat::Runs runs = plat::Runs::of(plat::Image{src.data(), w, w, h});
    const plat::PixelBox& o = runs.opaque;
    ASSERT_FALSE(o.empty());
    for (int y = o.y0; y < o.y1; ++y)
        for (int x = o.x0; x < o.x1; ++x) ASSERT_EQ(src[size_t(y) * w + x] >> 24, 255u) << x << "," << y;
    EXPECT_GE(o.area(), 30 * 20) << "most of the panel";

    std::vector<uint32_t> soft(size_t(w) * h, 0x80402010u);
    EXPECT_TRUE(plat::Runs::of(plat::Image{soft.data(), w, w, h}).opaque.empty());
}

TEST(Compositor, ResampledArtInWideLanesGivesThePixelsOfThePerPixelPath) {
    // A drawing with clear margins, an opaque middle and soft pixels, drawn at fractions of a
    // pixel, scaled up and down, mirrored, turned, sheared, faded and clipped; compared with
    // the path that resamples pixel by pixel.
    const int w = 53, h = 37;
    std::mt19937 rng(11);
    std::vector<uint32_t> src(size_t(w) * h, 0u);
    for (int y = 3; y < h - 2; ++y)
        for (int x = 4; x < w - 3; ++x)
            src[size_t(y) * w + x] = (x > 15 && x < 40 && y > 10 && y < 28) ? 0xFF336699u : premultiplied(rng);
    plat::Image img{src.data(), w, w, h};
    plat::Runs runs = plat::Runs::of(img);
    img.runs = &runs;
    const rt::Matrix transforms[] = {
        {1, 0, 0, 1, 20.3, 7.6},         {1, 0, 0, 1, -10.75, 3.5},   {1, 0, 0, 1, 30, 9.25},
        {1.0137, 0, 0, 1.0137, 12.4, 5.1}, {0.73, 0, 0, 0.81, 40.6, 2.2}, {2.4, 0, 0, 1.7, -3.3, -6.8},
        {-1, 0, 0, 1, 80.5, 4.4},        {1.2, 0, 0, -0.9, 10.1, 44.7},
        // turned and sheared
        {0.9925, 0.1219, -0.1219, 0.9925, 30.2, 1.7}, {0.5, -0.866, 0.866, 0.5, 20.6, 50.1},
        {1.3, 0.2, 0.45, 0.8, -4.4, 3.3},
    };
    const plat::PixelBox clips[] = {{0, 0, 37, 20}, {50, 10, 96, 56}};
    for (const rt::Matrix& m : transforms)
        for (double alpha : {1.0, 0.6})
            for (int clipCount : {0, 2}) {
                std::vector<uint32_t> fast(size_t(96) * 56), general;
                for (auto& p : fast) p = premultiplied(rng) | 0xFF000000u;
                general = fast;
                plat::Canvas a{fast.data(), 96, 96, 56, clips, clipCount}, b{general.data(), 96, 96, 56, clips, clipCount};
                plat::composite(a, img, m, alpha);
                plat::resampleGenerally(b, img, m, alpha);
                EXPECT_EQ(fast, general) << "m " << m.a << " " << m.d << " " << m.tx << " " << m.ty << ", alpha "
                                         << alpha << ", clips " << clipCount;
            }
}

}  // namespace
