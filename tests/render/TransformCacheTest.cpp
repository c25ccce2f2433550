#include "platform/render/TransformCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using plat::TransformCache;

// Many cached transforms, some let go while the rest are still drawn: what stays must still
// be found (a hit, not made again), and what goes takes its memory with it. Large copies go
// after kIdleFrames undrawn, small ones (a snowflake's) stay longer.
TEST(TransformCacheTest, WhatIsKeptIsStillFoundAfterOthersAreDropped) {
    struct Case {
        int side;  // of the square drawn, scaled by 1.25
        uint64_t idle;
    };
    for (const Case& c : {Case{40, TransformCache::kIdleFrames}, Case{12, TransformCache::kSmallIdleFrames}}) {
        SCOPED_TRACE(c.side);
        std::vector<uint32_t> px(size_t(c.side * c.side), 0xFF336699u);
        const plat::Image src{px.data(), c.side, c.side, c.side};
        TransformCache cache;
        constexpr int kArt = 300;
        auto at = [](int i) { return rt::Matrix{1.25, 0, 0, 1.25, 10.0 + i, 20.0}; };
        // How many of those drawn were copies from the cache.
        auto drawAll = [&](bool odd, bool even) {
            cache.nextFrame();
            int cached = 0;
            for (int i = 0; i < kArt; ++i)
                if (i % 2 ? odd : even) cached += cache.place(uint64_t(i + 1), src, at(i)).cached;
            return cached;
        };
        drawAll(true, true);  // seen once
        // Seen again: copied (but for the few whose first sight was forgotten), as many a
        // frame as one frame may make.
        for (int i = 0; i < 3; ++i) drawAll(true, true);
        const int kept = drawAll(true, true);
        ASSERT_GT(kept, kArt * 9 / 10);
        ASSERT_EQ(cache.entries(), size_t(kept));
        const int keptEven = drawAll(false, true);
        const size_t made = cache.made(), bytesAll = cache.bytes();

        // The odd ones go idle; the even ones stay drawn, and stay found.
        for (uint64_t f = 0; f + 64 < c.idle; ++f) drawAll(false, true);
        EXPECT_GE(cache.entries(), size_t(kept)) << "not let go before they have been idle long enough";
        for (uint64_t f = 0; f < 128; ++f) EXPECT_EQ(drawAll(false, true), keptEven);
        EXPECT_EQ(cache.entries(), size_t(keptEven));
        EXPECT_EQ(cache.made(), made);
        EXPECT_LT(cache.bytes(), bytesAll);
        const TransformCache::Placement p = cache.place(1, src, at(0));
        ASSERT_TRUE(p.cached);
        EXPECT_EQ(p.image.px[size_t(p.image.height / 2) * size_t(p.image.stride) + size_t(p.image.width / 2)],
                  0xFF336699u);

        // Nothing drawn any more: all of it goes, memory included.
        for (uint64_t f = 0; f < c.idle + 64; ++f) cache.nextFrame();
        EXPECT_EQ(cache.entries(), 0u);
        EXPECT_EQ(cache.bytes(), 0u);
    }
}

}  // namespace
