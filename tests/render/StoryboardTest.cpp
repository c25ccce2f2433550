#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "platform/render/Storyboard.h"
#include "runtime/Module.h"

using namespace rendertest;

namespace {

// A module whose root moves a red square from left to right over three frames.
std::shared_ptr<rt::ModuleDef> movingSquare(const rt::GraphicAssetPtr& square) {
    auto def = std::make_shared<rt::ModuleDef>();
    def->name = "Board";
    def->file = "Board/module.yaml";
    def->rootSymbol = "Root";
    auto root = std::make_shared<rt::Symbol>();
    root->name = "Root";
    root->frames = 3;
    root->labels["middle"] = 2;
    root->scripts[3].stop = true;
    root->scripts[3].dispatch = "gataAnim";
    rt::Span span;
    span.id = 1;
    span.first = 1;
    span.last = 3;
    span.graphic = square;
    rt::Keyframe k1, k3;
    k1.frame = 1;
    k1.x = 0;
    k1.y = 200;
    k1.tween = rt::Ease::Linear;
    k3.frame = 3;
    k3.x = 700;
    span.keys = {k1, k3};
    root->layers.push_back(rt::Layer{"square", {span}});
    def->symbols["Root"] = root;
    return def;
}

// Columns of the sheet's first cell row that hold red pixels, as a fraction of the sheet width.
std::vector<double> redColumns(cairo_surface_t* png, int y) {
    std::vector<double> xs;
    int w = cairo_image_surface_get_width(png);
    auto row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png) +
                                                 size_t(y) * cairo_image_surface_get_stride(png));
    for (int x = 0; x < w; ++x)
        if (isRed(row[x])) xs.push_back(double(x) / w);
    return xs;
}

}  // namespace

TEST_F(RenderTest, StoryboardShowsEveryFrameAsEntered) {
    auto def = movingSquare(svg(rectSvg(0, 0, 100, 100)));
    auto path = (std::filesystem::temp_directory_path() / "vessa_storyboard_test.png").string();
    std::string error;
    ASSERT_TRUE(plat::writeStoryboard(*def, "", path, error)) << error;

    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    // Three cells side by side; the square sits at the left of the first cell, the middle of
    // the second and the right of the third.
    int w = cairo_image_surface_get_width(png);
    EXPECT_GT(w, 3 * 200);
    int h = cairo_image_surface_get_height(png);
    std::vector<double> xs;
    for (int y = 0; y < h && xs.empty(); ++y) xs = redColumns(png, y);
    ASSERT_FALSE(xs.empty());
    EXPECT_LT(xs.front(), 0.1);
    EXPECT_GT(xs.back(), 0.9);
    bool middle = false;
    for (double x : xs) middle |= x > 0.4 && x < 0.6;
    EXPECT_TRUE(middle);
    cairo_surface_destroy(png);
    std::filesystem::remove(path);
}

TEST_F(RenderTest, StoryboardReportsFaults) {
    auto def = movingSquare(svg(rectSvg(0, 0, 100, 100)));
    std::string error;
    EXPECT_FALSE(plat::writeStoryboard(*def, "Nope", "/tmp/vessa_unused.png", error));
    EXPECT_NE(error.find("Nope"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(plat::writeStoryboard(*def, "", "/nonexistent-dir/board.png", error));
    EXPECT_NE(error.find("/nonexistent-dir/board.png"), std::string::npos) << error;
}
