#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "platform/render/CairoPixels.h"
#include "platform/render/TextCache.h"

namespace {

// What a layout made afresh for this one drawing gives, placed as paintText places it.
plat::Pixels freshlyLaidOut(int w, int h, const std::string& text, const rt::TextStyle& style, double boxW,
                            double boxH) {
    plat::Pixels px(w, h);
    auto surface = plat::surfaceOver(px);
    plat::CairoPtr cr(cairo_create(surface.get()));
    cairo_translate(cr.get(), 1, 1);
    plat::drawText(cr.get(), text, style, boxW, boxH);
    cr.reset();
    cairo_surface_flush(surface.get());
    return px;
}

size_t inkedPixels(const plat::Pixels& px) {
    size_t n = 0;
    for (size_t i = 0; i < size_t(px.width()) * size_t(px.height()); ++i) n += (px.data()[i] >> 24) != 0;
    return n;
}

}  // namespace

// Layouts are kept between drawings: each drawing must still show its own text, style and
// box, whatever was drawn or got ready before it, as a layout made for it alone would.
TEST(TextTest, AKeptLayoutIsOnlyUsedForTheSameTextStyleAndBox) {
    rt::TextStyle plain;
    plain.font = "Sans Bold";
    plain.size = 20;
    plain.color = 0x336699;
    rt::TextStyle larger = plain, regular = plain, centred = plain, red = plain;
    larger.size = 26;
    regular.font = "Sans";
    centred.align = rt::TextAlign::Center;
    red.color = 0xCC2200;
    struct Case {
        const char* text;
        rt::TextStyle style;
        double boxW;
    } cases[] = {
        {"Hello there, snow", plain, 260},
        {"Hello there, snow", plain, 90},  // the same text wraps in a narrower box
        {"Hello there, snow", larger, 260},
        {"Hello there, snow", regular, 260},
        {"Hello there, snow", centred, 260},
        {"Hello there, snow", red, 260},
        {"Hello there, sled", plain, 260},
        {"Hello there, snow", plain, 260},  // back to the first
    };
    // The fonts got ready on their own thread while the drawing goes on, as a module loads.
    rt::TextStyle other = plain;
    other.size = 31;
    plat::prepareText({larger, regular, other});
    const double boxH = 110;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(int(c.boxW)));
        const int w = int(std::ceil(c.boxW)) + 2, h = int(boxH) + 2;
        plat::Pixels painted(w, h);
        plat::paintText(painted, 1, c.text, c.style, c.boxW, boxH);
        EXPECT_GT(inkedPixels(painted), 100u);
        EXPECT_TRUE(rendertest::samePixels(painted, freshlyLaidOut(w, h, c.text, c.style, c.boxW, boxH)));
    }
}

// Drawn larger, the text is the same layout enlarged: its lines break where they do at its
// own size, and it stays inside the enlarged box.
TEST(TextTest, ScaledTextKeepsItsLinesAndBox) {
    rt::TextStyle st;
    st.font = "Sans Bold";
    st.size = 17;
    const std::string text = "Brr, what a lot of snow! My sleigh is broken.";
    const double boxW = 150, boxH = 100;
    auto rowsInked = [&](double scale) {
        const int w = int(std::ceil(boxW * scale)) + 2, h = int(std::ceil(boxH * scale)) + 2;
        plat::Pixels px(w, h);
        plat::paintText(px, scale, text, st, boxW, boxH);
        int first = -1, last = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (px.data()[size_t(y) * size_t(w) + size_t(x)] >> 24) {
                    if (first < 0) first = y;
                    last = y;
                }
        return std::pair<double, double>(first / scale, last / scale);
    };
    auto [top1, bottom1] = rowsInked(1);
    for (double scale : {1.0625, 1.125, 2.0}) {
        SCOPED_TRACE(scale);
        auto [top, bottom] = rowsInked(scale);
        EXPECT_NEAR(top, top1, 2);
        EXPECT_NEAR(bottom, bottom1, 2);  // the same number of lines
    }
}
