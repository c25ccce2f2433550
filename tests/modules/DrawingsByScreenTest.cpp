#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "ModuleTestSupport.h"
#include "runtime/Module.h"
#include "runtime/module/MediaAhead.h"

namespace {

std::string svg() { return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'/>"; }

// The order a renderer may draw ahead in: screen (root frame) by screen, each clip's first
// frame at the scale its parents give it (every frame of one that stops on its first, whose
// frames code picks; one placed at scale 0 at its own size, after the rest of its screen),
// each drawing once per scale.
TEST(DrawingsByScreen, FollowsTheRootsFramesAndNestedScales) {
    modtest::MemoryAssets assets;
    assets.files = {
        {"modules/A/module.yaml",
         "module: A\nroot: R\nlinkage:\n  Star: Star\nsymbols:\n"
         "  R:\n    frames: 3\n    layers:\n"
         "      - spans:\n"
         "          - {frames: 1, graphic: art/hub.svg}\n"
         "          - {frames: [2, 3], graphic: art/room.svg}\n"
         "      - spans:\n"
         "          - {frames: 2, symbol: Face, scale: 2}\n"
         "          - {frames: 3, symbol: Face, scaleX: -1, scaleY: 0.5}\n"
         "      - spans:\n"
         "          - {frames: 3, symbol: Bubble, scale: 0, alpha: 0}\n"
         "      - spans:\n"
         "          - {frames: 3, symbol: Card, scale: 0.5}\n"
         "      - {frames: 3, graphic: art/room.svg, scale: 0}\n"
         "  Face:\n    frames: 2\n    layers:\n"
         "      - spans:\n"
         "          - {frames: 1, graphic: art/eye.svg, scale: 1.5}\n"
         "          - {frames: 2, graphic: art/shut.svg}\n"
         "  Card:\n    frames: 2\n    scripts: {1: stop}\n    layers:\n"
         "      - spans:\n"
         "          - {frames: 1, graphic: art/eye.svg}\n"
         "          - {frames: 2, graphic: art/star.svg}\n"
         "  Bubble:\n    layers:\n      - spans: [{graphic: art/bubble.svg, scale: 0.5}]\n"
         "      - spans: [{graphic: art/eye.svg, scale: 0.5}]\n"
         "  Star:\n    layers:\n      - spans: [{graphic: art/star.svg}]\n"},
        {"modules/A/art/hub.svg", svg()},  {"modules/A/art/room.svg", svg()},
        {"modules/A/art/eye.svg", svg()},  {"modules/A/art/shut.svg", svg()},
        {"modules/A/art/star.svg", svg()}, {"modules/A/art/bubble.svg", svg()},
    };
    modtest::ViewBoxFactory graphics;
    std::vector<rt::ContentError> errors;
    auto def = rt::parseModule("A", assets, graphics, errors);
    ASSERT_TRUE(def && errors.empty()) << (errors.empty() ? "" : errors[0].str());

    std::vector<std::pair<std::string, double>> got;
    for (const auto& use : rt::drawingsByScreen(*def)) got.push_back({use.graphic->source(), use.scale});
    const std::vector<std::pair<std::string, double>> want = {
        {"modules/A/art/hub.svg", 1},
        {"modules/A/art/room.svg", 1},  // frame 2; frame 3 shows it again, and at scale 0
        {"modules/A/art/eye.svg", 3},   // 1.5 inside a clip at 2
        {"modules/A/art/eye.svg", 1.5},  // frame 3: the larger of |-1 x 1.5| and 0.5 x 1.5
        {"modules/A/art/eye.svg", 0.5},   // the card's first frame (also in the bubble)
        {"modules/A/art/star.svg", 0.5},  // and its second, which code may go to
        {"modules/A/art/bubble.svg", 0.5},  // in a clip placed at 0, which code grows to 1 later
        {"modules/A/art/star.svg", 1},  // made by code, by its linkage name
    };
    EXPECT_EQ(got, want);
    // Only the card's second frame is one code picks.
    std::vector<bool> picked;
    for (const auto& use : rt::drawingsByScreen(*def)) picked.push_back(use.whenPicked);
    EXPECT_EQ(picked, (std::vector<bool>{false, false, false, false, false, true, false, false}));
}

// The fonts to get ready as a module loads: each font, size and weight once, whatever the
// colour, box or text, from every symbol (those code creates too).
TEST(TextFontsOf, GivesEachFontSizeAndWeightOnce) {
    modtest::MemoryAssets assets;
    assets.files = {
        {"modules/T/module.yaml",
         "module: T\nroot: R\nsymbols:\n"
         "  R:\n    layers:\n"
         "      - spans:\n"
         "          - text: {text: a, font: Sans, size: 20, color: '#ff0000'}\n"
         "      - spans:\n"
         "          - text: {text: b, font: Sans, size: 20, color: '#00ff00', width: 300}\n"
         "      - spans:\n"
         "          - text: {text: c, font: Sans, size: 20, bold: true}\n"
         "  Popup:\n    layers:\n"
         "      - spans:\n"
         "          - text: {text: d, font: Serif, size: 20}\n"
         "      - spans:\n"
         "          - text: {text: e, font: Sans, size: 34}\n"},
    };
    modtest::ViewBoxFactory graphics;
    std::vector<rt::ContentError> errors;
    auto def = rt::parseModule("T", assets, graphics, errors);
    ASSERT_TRUE(def && errors.empty()) << (errors.empty() ? "" : errors[0].str());
    std::set<std::tuple<std::string, double, bool>> got;
    for (const rt::TextStyle& s : rt::textFontsOf(*def)) EXPECT_TRUE(got.insert({s.font, s.size, s.bold}).second);
    const std::set<std::tuple<std::string, double, bool>> want = {
        {"Sans", 20, false}, {"Sans", 20, true}, {"Serif", 20, false}, {"Sans", 34, false}};
    EXPECT_EQ(got, want);
}

}  // namespace
