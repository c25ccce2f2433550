#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "platform/render/SvgGraphic.h"

using namespace rendertest;

namespace {

rt::GraphicAssetPtr parse(const std::string& text, std::string& error) {
    plat::SvgFactory f;
    return f.fromSvg(text, "art/x.svg", error);
}

const plat::SvgGraphic& asSvg(const rt::GraphicAssetPtr& g) {
    return dynamic_cast<const plat::SvgGraphic&>(*g);
}

}  // namespace

TEST(RenderSvg, BoundsComeFromViewBoxOrSize) {
    struct Case {
        const char* svg;
        rt::Rect bounds;
    } cases[] = {
        {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 30'/>", {0, 0, 40, 30}},
        {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='-12.5 -40 25 50' width='100' height='200'/>",
         {-12.5, -40, 25, 50}},
        {"<svg xmlns='http://www.w3.org/2000/svg' width='64' height='32'/>", {0, 0, 64, 32}},
    };
    for (const auto& c : cases) {
        std::string error;
        auto g = parse(c.svg, error);
        ASSERT_TRUE(g) << c.svg << ": " << error;
        EXPECT_EQ(g->bounds(), c.bounds) << c.svg;
        EXPECT_EQ(g->source(), "art/x.svg");
    }
}

TEST(RenderSvg, UnusableTextIsRefusedWithMessage) {
    const char* cases[] = {
        "",
        "this is not xml",
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect",
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 0 10'/>",
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100000 10'/>",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(parse(text, error)) << text;
        EXPECT_NE(error.find("art/x.svg"), std::string::npos) << text << " -> " << error;
    }
    std::string huge(plat::SvgFactory::kMaxSvgBytes + 1, ' ');
    std::string error;
    EXPECT_FALSE(parse(huge, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST(RenderSvg, HitShapeFollowsPaintedPixels) {
    // A disc of radius 20 around the registration point in a 60 x 60 box.
    std::string error;
    auto g = parse("<svg xmlns='http://www.w3.org/2000/svg' viewBox='-30 -30 60 60'>"
                   "<circle cx='0' cy='0' r='20' fill='#00f'/></svg>",
                   error);
    ASSERT_TRUE(g) << error;
    struct Case {
        rt::Point p;
        bool hit;
    } cases[] = {
        {{0, 0}, true},      {{15, 0}, true},   {{-10, -10}, true},
        {{-27, -27}, false},  // inside the bounds, outside the disc
        {{25, 0}, false},    {{40, 0}, false},  // outside the bounds
    };
    for (const auto& c : cases) EXPECT_EQ(g->hitShape(c.p), c.hit) << c.p.x << "," << c.p.y;
}

TEST(RenderSvg, ScalesSnapToSixteenthsOfAPowerOfTwo) {
    struct Case {
        double in, out;
    } cases[] = {{1.0, 1.0}, {1.02, 1.0}, {1.6, 1.625}, {0.5, 0.5}, {0.3, 0.296875},
                 {3.0, 3.0}, {0.0, 0.0}, {-1.0, 0.0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(plat::SvgGraphic::quantizeScale(c.in), c.out) << c.in;
}

TEST(RenderSvg, RasterCacheReusesNearbyScalesAndStaysBounded) {
    std::string error;
    auto g = parse(rectSvg(0, 0, 20, 20), error);
    ASSERT_TRUE(g) << error;
    const auto& svg = asSvg(g);

    const plat::Raster* a = svg.raster(1.0);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->pixels->width(), 22);  // one clear pixel each side
    EXPECT_EQ(svg.raster(1.01), a);  // snaps to the same scale
    EXPECT_EQ(svg.cacheMisses(), 1u);
    EXPECT_EQ(svg.cacheHits(), 1u);

    // An animated scale sweeping through many values keeps a bounded set of bitmaps; this
    // small drawing keeps every scale it met, so a second sweep draws nothing new.
    for (int i = 0; i < 200; ++i) svg.raster(0.5 + i * 0.01);
    EXPECT_LE(svg.cacheSize(), plat::SvgGraphic::kMaxCacheSlots);
    EXPECT_LE(svg.cacheBytes(), plat::SvgGraphic::kCacheBytes);
    const size_t missesAfterOneSweep = svg.cacheMisses();
    EXPECT_LT(missesAfterOneSweep, 200u);
    for (int i = 0; i < 200; ++i) svg.raster(0.5 + i * 0.01);
    EXPECT_EQ(svg.cacheMisses(), missesAfterOneSweep);
    // A large drawing keeps its 16, whatever they weigh.
    auto largeG = parse(rectSvg(0, 0, 400, 400), error);
    ASSERT_TRUE(largeG) << error;
    const auto& large = asSvg(largeG);
    for (int i = 0; i < 40; ++i) large.raster(0.5 + i * 0.02);
    EXPECT_EQ(large.cacheSize(), plat::SvgGraphic::kCacheSlots);

    EXPECT_EQ(svg.raster(0), nullptr);
    // A huge scale is clamped to a bounded bitmap.
    const plat::Raster* big = svg.raster(10000);
    ASSERT_TRUE(big);
    EXPECT_LE(big->pixels->width(), plat::SvgGraphic::kMaxRasterSide + 2);
}
