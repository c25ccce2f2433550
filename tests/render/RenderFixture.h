/*
 * Lets a render test put SVG drawings on a stage, draw it and check the pixels. SVG text passes
 * through the factory into a shape on the runtime's stage, which the renderer then draws. Pixel
 * reads see the last drawn frame, so a stage change needs another draw first. GoogleTest builds a
 * new fixture for each test, so stage and renderer start afresh.
 */
#pragma once
// A live runtime, the SVG factory and a renderer, plus small drawings for pixel checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/SvgGraphic.h"
#include "runtime/Runtime.h"

namespace rendertest {

// A filled rectangle covering the whole viewBox.
inline std::string rectSvg(double x, double y, double w, double h, const std::string& fill = "#ff0000") {
    auto n = [](double v) { return std::to_string(v); };
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='" + n(x) + " " + n(y) + " " + n(w) + " " +
           n(h) + "'><rect x='" + n(x) + "' y='" + n(y) + "' width='" + n(w) + "' height='" + n(h) +
           "' fill='" + fill + "'/></svg>";
}

struct Rgb {
    int r, g, b, a;
};
// Unpacks ARGB with alpha in the top byte: 0xFF00FF00 gives r 0, g 255, b 0, a 255.
inline Rgb rgb(uint32_t px) {
    return {int((px >> 16) & 0xFF), int((px >> 8) & 0xFF), int(px & 0xFF), int(px >> 24)};
}
inline bool isWhite(uint32_t px) { return px == 0xFFFFFFFFu; }
// The same size and the same pixels.
inline bool samePixels(const plat::Pixels& a, const plat::Pixels& b) {
    // Sizes are compared first, so a mismatch stops before std::equal could read past the end of
    // b.
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + size_t(a.width()) * size_t(a.height()), b.data());
}
// The margins accept slightly blended reds; alpha is not checked.
inline bool isRed(uint32_t px) {
    Rgb c = rgb(px);
    return c.r > 230 && c.g < 25 && c.b < 25;
}

class RenderTest : public ::testing::Test {
protected:
    // Must stay above runtime: members initialise in declaration order, and runtime takes this
    // pointer.
    std::shared_ptr<plat::SvgFactory> factory = std::make_shared<plat::SvgFactory>();
    rt::Runtime runtime{std::make_shared<rt::FolderAssets>("/tmp"), factory};
    plat::Renderer renderer;

    // A parse failure fails the test but does not stop it, so the null graphic is still returned.
    rt::GraphicAssetPtr svg(const std::string& text) {
        std::string error;
        auto g = factory->fromSvg(text, "test.svg", error);
        EXPECT_TRUE(g) << error;
        return g;
    }
    std::shared_ptr<rt::Shape> addShape(const std::string& text, double x, double y,
                                        rt::Container* parent = nullptr) {
        auto s = rt::make<rt::Shape>(svg(text));
        s->setX(x);
        s->setY(y);
        (parent ? parent : static_cast<rt::Container*>(runtime.stage().get()))->addChild(s);
        return s;
    }
    uint32_t at(int x, int y) {
        return renderer.pixel(x, y);
    }
    void draw() { renderer.render(*runtime.stage()); }
    // Pixels of the last frame that differ from a renderer drawing the stage from nothing.
    int differingFromFresh() {
        // Starts without the fixture renderer's kept frame, but draws the same graphics, so their
        // cache counters rise too.
        plat::Renderer fresh;
        fresh.render(*runtime.stage());
        int differ = 0;
        for (int y = 0; y < renderer.height(); ++y)
            for (int x = 0; x < renderer.width(); ++x) differ += renderer.pixel(x, y) != fresh.pixel(x, y);
        return differ;
    }
};

}  // namespace rendertest
