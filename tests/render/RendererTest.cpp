#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "RenderFixture.h"

using namespace rendertest;

TEST_F(RenderTest, EmptyStageIsWhite) {
    draw();
    EXPECT_EQ(renderer.width(), 800);
    EXPECT_EQ(renderer.height(), 480);
    EXPECT_GE(renderer.stride(), 800 * 4);
    for (auto [x, y] : {std::pair{0, 0}, {799, 479}, {400, 240}}) EXPECT_TRUE(isWhite(at(x, y)));
}

TEST_F(RenderTest, ShapeIsDrawnAtItsPosition) {
    addShape(rectSvg(0, 0, 20, 20), 100, 50);
    draw();
    EXPECT_TRUE(isRed(at(100, 50)));
    EXPECT_TRUE(isRed(at(119, 69)));
    EXPECT_TRUE(isWhite(at(99, 60)));
    EXPECT_TRUE(isWhite(at(120, 60)));
    EXPECT_TRUE(isWhite(at(110, 70)));
    EXPECT_GT(renderer.stats().straightBlits, 0u);  // whole-pixel position: straight copy
}

TEST_F(RenderTest, NegativeViewBoxIsDrawnAroundRegistrationPoint) {
    addShape(rectSvg(-10, -10, 20, 20), 50, 50);
    draw();
    EXPECT_TRUE(isRed(at(41, 41)));
    EXPECT_TRUE(isRed(at(58, 58)));
    EXPECT_TRUE(isWhite(at(38, 50)));
    EXPECT_TRUE(isWhite(at(61, 50)));
}

TEST_F(RenderTest, TransformsPlacePixels) {
    // A 40 x 10 bar with its registration point at its top-left corner.
    struct Case {
        const char* what;
        double x, y, sx, sy, rot;
        std::vector<std::pair<int, int>> red, white;
    } cases[] = {
        {"plain", 200, 200, 1, 1, 0, {{205, 205}, {238, 208}}, {{205, 215}, {245, 205}}},
        {"rotated 90", 200, 200, 1, 1, 90, {{195, 205}, {195, 238}}, {{205, 205}, {195, 245}}},
        {"rotated 180", 200, 200, 1, 1, 180, {{165, 195}}, {{205, 205}}},
        {"scaled 2", 200, 200, 2, 2, 0, {{275, 215}}, {{285, 205}, {205, 225}}},
        {"scaled 0.5 x", 200, 200, 0.5, 1, 0, {{215, 205}}, {{225, 205}}},
        {"mirrored", 200, 200, -1, 1, 0, {{165, 205}}, {{205, 205}}},
    };
    for (const auto& c : cases) {
        runtime.stage()->removeChildren();
        auto s = addShape(rectSvg(0, 0, 40, 10), c.x, c.y);
        s->setScaleX(c.sx);
        s->setScaleY(c.sy);
        s->setRotation(c.rot);
        draw();
        for (auto [x, y] : c.red) EXPECT_TRUE(isRed(at(x, y))) << c.what << " at " << x << "," << y;
        for (auto [x, y] : c.white) EXPECT_TRUE(isWhite(at(x, y))) << c.what << " at " << x << "," << y;
    }
}

TEST_F(RenderTest, NestedContainersCompose) {
    auto box = rt::make<rt::Container>();
    box->setX(100);
    box->setY(100);
    box->setScale(2);
    runtime.stage()->addChild(box);
    addShape(rectSvg(0, 0, 10, 10), 10, 10, box.get());
    draw();
    EXPECT_TRUE(isRed(at(121, 121)));
    EXPECT_TRUE(isRed(at(139, 139)));
    EXPECT_TRUE(isWhite(at(118, 130)));
    EXPECT_TRUE(isWhite(at(141, 130)));
}

TEST_F(RenderTest, AlphaAndVisibility) {
    auto half = addShape(rectSvg(0, 0, 20, 20), 10, 10);
    half->setAlpha(0.5);
    auto hidden = addShape(rectSvg(0, 0, 20, 20), 50, 10);
    hidden->setVisible(false);
    auto clear = addShape(rectSvg(0, 0, 20, 20), 90, 10);
    clear->setAlpha(0);
    draw();
    Rgb c = rgb(at(20, 20));
    EXPECT_EQ(c.r, 255);
    EXPECT_NEAR(c.g, 128, 2);
    EXPECT_NEAR(c.b, 128, 2);
    EXPECT_TRUE(isWhite(at(60, 20)));
    EXPECT_TRUE(isWhite(at(100, 20)));
}

TEST_F(RenderTest, FadedContainerFadesAsOneGroup) {
    // Two overlapping squares in a container at half alpha: the overlap must not be darker.
    auto box = rt::make<rt::Container>();
    box->setAlpha(0.5);
    runtime.stage()->addChild(box);
    addShape(rectSvg(0, 0, 40, 40), 100, 100, box.get());
    addShape(rectSvg(0, 0, 40, 40), 120, 100, box.get());
    draw();
    Rgb single = rgb(at(105, 120));
    Rgb overlap = rgb(at(130, 120));
    EXPECT_NEAR(single.g, 128, 2);
    EXPECT_NEAR(overlap.g, single.g, 1);
    EXPECT_EQ(renderer.stats().groups, 1u);
}

TEST_F(RenderTest, GlowPaintsAroundShapeOnly) {
    auto s = addShape(rectSvg(0, 0, 40, 40), 300, 200);
    rt::GlowFilter glow;
    glow.color = 0x0000FF;
    glow.blurX = glow.blurY = 12;
    glow.strength = 2;
    s->setFilters({glow});
    draw();
    EXPECT_TRUE(isRed(at(320, 220)));  // the drawing stays on top
    Rgb near = rgb(at(298, 220));      // just left of the square
    EXPECT_GT(near.b, near.r + 40) << "glow should tint the edge blue";
    Rgb below = rgb(at(320, 242));
    EXPECT_GT(below.b, below.r + 40);
    EXPECT_TRUE(isWhite(at(280, 220)));  // beyond the glow's reach
    EXPECT_TRUE(isWhite(at(320, 260)));
    EXPECT_EQ(renderer.stats().glows, 1u);
}

// A still glowing button with a flake passing under it, one that fades in and out and one
// that rises by fractions of a pixel: each blurred layer is kept and drawn again, and every
// frame matches one drawn from nothing.
TEST_F(RenderTest, AGlowThatStaysOrOnlyMovesIsBlurredOnceAndDrawnAgainAlike) {
    // The flake goes under the button, as snow behind the scene's pieces, so nothing settles.
    auto flake = addShape(rectSvg(0, 0, 8, 8, "#88ccff"), 170, 210);
    auto button = addShape(rectSvg(0, 0, 60, 30, "#3366cc"), 200, 200);
    button->setFilters({rt::GlowFilter{0xFFFF00, 1, 20, 20, 2}});
    auto faded = addShape(rectSvg(0, 0, 30, 30, "#cc3366"), 500, 100);
    faded->setFilters({rt::GlowFilter{0xFFFFFF, 1, 8, 8, 3}});
    auto rising = addShape(rectSvg(0, 0, 40, 16, "#ff8800"), 600.3, 400);
    rising->setFilters({rt::GlowFilter{0xFFFFFF, 1, 4, 4, 6}});
    constexpr int kFrames = 40;
    for (int f = 0; f < kFrames; ++f) {
        flake->setX(170 + f * 3.0);
        faded->setAlpha(f % 10 < 5 ? 1.0 : 0.4);
        rising->setY(400 - f * 1.7);
        draw();
        ASSERT_EQ(differingFromFresh(), 0) << "frame " << f;
    }
    // Each glow blurred on its first two frames, then drawn from what was kept.
    EXPECT_LE(renderer.stats().glows, 6u);
    EXPECT_GT(renderer.stats().keptGlows, size_t(kFrames));

    // A glow that changes is blurred again.
    const size_t blurred = renderer.stats().glows;
    EXPECT_LT(rgb(at(195, 215)).b, 200) << "a yellow glow";
    button->setFilters({rt::GlowFilter{0x00FFFF, 1, 20, 20, 2}});
    draw();
    EXPECT_EQ(renderer.stats().glows, blurred + 1);
    EXPECT_GT(rgb(at(195, 215)).b, 240) << "now a cyan one";
}

// A game's board over the whole stage hides the scene under it: the scene is not walked
// while hidden (a drawing growing under the board is not even asked for its bitmaps), and
// shows again as a renderer drawing from nothing shows it once the board moves or goes.
TEST_F(RenderTest, WhatABoardOverTheWholeStageHidesIsNotWalkedUntilItShows) {
    auto growing = addShape(rectSvg(0, 0, 40, 40, "#22aa44"), 100, 100);
    auto board = addShape(rectSvg(0, 0, 800, 480, "#224466"), 0, 0);
    const auto& art = dynamic_cast<const plat::SvgGraphic&>(*growing->graphic());
    renderer.setSkipUnchanged(false);
    draw();
    EXPECT_EQ(art.cacheHits() + art.cacheMisses(), 0u) << "hidden from the first frame";
    for (int f = 1; f <= 10; ++f) {
        growing->setScale(1 + f * 0.1);
        draw();
    }
    EXPECT_EQ(art.cacheHits() + art.cacheMisses(), 0u);
    EXPECT_EQ(renderer.stats().coveredFrames, 11u);
    EXPECT_EQ(rgb(at(120, 120)).b, 0x66) << "the board";

    board->setX(300);  // the growing art shows beside it
    draw();
    EXPECT_EQ(differingFromFresh(), 0);
    EXPECT_EQ(rgb(at(120, 120)).g, 0xAA) << "the art, at its last scale";
    board->setX(0);
    draw();
    draw();
    EXPECT_EQ(renderer.stats().coveredFrames, 12u) << "covering again from the frame after it came back";
    board->setAlpha(0.5);
    draw();
    EXPECT_EQ(differingFromFresh(), 0);
    board->setVisible(false);
    draw();
    EXPECT_EQ(differingFromFresh(), 0);
    EXPECT_EQ(renderer.stats().coveredFrames, 12u);

    // A new screen: the board and its scene go, another board comes over new art. The new
    // art is hidden from the board's first frame on.
    board->setVisible(true);
    board->setAlpha(1);
    draw();
    runtime.stage()->removeChildren();
    auto hidden = addShape(rectSvg(0, 0, 40, 40, "#aa2244"), 200, 200);
    auto next = addShape(rectSvg(0, 0, 800, 480, "#446622"), 0, 0);
    const auto& hiddenArt = dynamic_cast<const plat::SvgGraphic&>(*hidden->graphic());
    draw();
    EXPECT_EQ(hiddenArt.cacheHits() + hiddenArt.cacheMisses(), 0u);
    EXPECT_EQ(differingFromFresh(), 0);
    next->setAlpha(0.5);  // a guess that no longer covers: built whole
    draw();
    EXPECT_EQ(differingFromFresh(), 0);
}

TEST_F(RenderTest, TextDrawsDarkPixelsInsideItsBox) {
    auto t = rt::make<rt::TextField>();
    t->setBox(200, 40);
    rt::TextStyle st;
    st.size = 28;
    st.color = 0x000000;
    st.bold = true;
    t->setStyle(st);
    t->setText("HHHH HHHH HHHH HHHH");  // wraps beyond the box: cut at the box
    t->setX(300);
    t->setY(300);
    runtime.stage()->addChild(t);
    draw();
    int dark = 0, outside = 0;
    for (int y = 280; y < 380; ++y)
        for (int x = 280; x < 520; ++x) {
            Rgb c = rgb(at(x, y));
            bool isDark = c.r < 100 && c.g < 100 && c.b < 100;
            bool inBox = x >= 300 && x < 500 && y >= 300 && y < 340;
            if (isDark && inBox) ++dark;
            if (!isWhite(at(x, y)) && !inBox) ++outside;
        }
    EXPECT_GT(dark, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderTest, TextAlignmentMovesInk) {
    auto inkCentre = [&](rt::TextAlign align) {
        runtime.stage()->removeChildren();
        auto t = rt::make<rt::TextField>();
        t->setBox(400, 40);
        rt::TextStyle st;
        st.align = align;
        t->setStyle(st);
        t->setText("WW");
        runtime.stage()->addChild(t);
        draw();
        double sum = 0;
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 400; ++x)
                if (!isWhite(at(x, y))) sum += x, ++n;
        return n ? sum / n : -1;
    };
    EXPECT_LT(inkCentre(rt::TextAlign::Left), 60);
    EXPECT_NEAR(inkCentre(rt::TextAlign::Center), 200, 20);
    EXPECT_GT(inkCentre(rt::TextAlign::Right), 340);
}

namespace {
// A line of text in a container at (100, 100), as a speech bubble holds it.
std::pair<std::shared_ptr<rt::Container>, std::shared_ptr<rt::TextField>> addBubble(rt::Container& stage) {
    auto box = rt::make<rt::Container>();
    auto t = rt::make<rt::TextField>();
    t->setBox(200, 40);
    t->setText("Hello there");
    box->addChild(t);
    box->setX(100);
    box->setY(100);
    stage.addChild(box);
    return {box, t};
}
}  // namespace

// A bubble popping in from nothing, a tick a frame: its text is laid out where it first
// shows, once at half its size for the ticks it is too small to read, and once at its own,
// rather than on every tick; at rest it is as a renderer drawing from nothing draws it.
TEST_F(RenderTest, TextPoppingInFromNothingIsLaidOutAFewTimes) {
    auto [box, t] = addBubble(*runtime.stage());
    for (int i = 1; i <= 20; ++i) {
        box->setScaleX(i / 20.0);
        box->setScaleY(i / 20.0);
        draw();
        runtime.tick();
    }
    EXPECT_EQ(renderer.texts().builds(), 3u);
    EXPECT_EQ(differingFromFresh(), 0);
}

TEST_F(RenderTest, TextKeepsTheFewScalesItIsShownAt) {
    auto [box, t] = addBubble(*runtime.stage());
    std::vector<uint32_t> first;
    // A bubble scaling in, out and in again, a tick a frame: its text is laid out at its own
    // size as it grows towards it and shown from there on the way (0.25 has nothing near).
    for (int pass = 0; pass < 2; ++pass)
        for (double s : {0.25, 0.5, 0.75, 1.0}) {
            box->setScaleX(s);
            box->setScaleY(s);
            draw();
            runtime.tick();
            if (pass == 0 && s == 1.0) first.assign(renderer.pixels(), renderer.pixels() + 800 * 480);
        }
    EXPECT_EQ(renderer.texts().builds(), 2u);
    EXPECT_EQ(renderer.texts().standIns(), 4u);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), renderer.pixels())) << "the kept bitmap draws alike";
    // Resting at a scale, it is laid out there from its second frame on.
    box->setScaleX(0.75);
    box->setScaleY(0.75);
    for (int i = 0; i < 3; ++i) {
        draw();
        runtime.tick();
    }
    EXPECT_EQ(renderer.texts().builds(), 3u);
    t->setText("Goodbye");
    draw();
    EXPECT_EQ(renderer.texts().builds(), 4u) << "a new text is laid out again";
}

// A disc scaled tick by tick, drawn by the fixture's renderer and by a twin on the same
// ticks: the two must show the same on every frame.
class ScalingArt : public RenderTest {
protected:
    const std::string disc =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'><circle cx='50' cy='50' r='45' "
        "fill='#2a6' stroke='#135' stroke-width='6'/></svg>";
    plat::Renderer twin;
    void frame() {
        draw();
        twin.render(*runtime.stage());
        EXPECT_TRUE(std::equal(renderer.pixels(), renderer.pixels() + 800 * 480, twin.pixels()));
        runtime.tick();
    }
    void frameAt(rt::DisplayObject& s, double scale) {
        s.setScaleX(scale);
        s.setScaleY(scale);
        frame();
    }
};

// Art scaling in, a tick a frame, is shown from the larger bitmap at hand and rasterised
// only where it comes to rest, with the pixels it has when drawn there at once.
TEST_F(ScalingArt, ArtScalingInIsRasterisedWhereItComesToRest) {
    auto s = addShape(disc, 100, 100);
    const auto& g = dynamic_cast<const plat::SvgGraphic&>(*s->graphic());
    frame();  // at scale 1
    for (int i = 1; i <= 8; ++i) {
        s->setScaleX(0.5 + i * 0.05);
        s->setScaleY(0.5 + i * 0.05);
        frame();
    }
    EXPECT_EQ(g.cacheMisses(), 1u);
    EXPECT_EQ(g.standIns(), 16u) << "8 frames, each drawn twice";
    s->setScaleX(0.8);
    s->setScaleY(0.8);
    frame();
    frame();
    EXPECT_EQ(g.cacheMisses(), 2u) << "resting at 0.8";
    std::vector<uint32_t> rested(renderer.pixels(), renderer.pixels() + 800 * 480);

    runtime.stage()->removeChild(s);
    auto fresh = addShape(disc, 100, 100);
    fresh->setScaleX(0.8);
    fresh->setScaleY(0.8);
    draw();
    EXPECT_TRUE(std::equal(rested.begin(), rested.end(), renderer.pixels()));
}

// Art popping in from nothing, with no larger bitmap at hand, is shown from bitmaps a half
// step of a power of two apart instead of one drawn a tick, and comes to rest with the
// pixels it has when drawn there at once.
TEST_F(ScalingArt, ArtPoppingInFromNothingIsShownFromAFewBitmaps) {
    auto s = addShape(disc, 100, 100);
    const auto& g = dynamic_cast<const plat::SvgGraphic&>(*s->graphic());
    auto at = [&](double scale) { frameAt(*s, scale); };
    // Nineteen ticks out to 1.12, the way a pop-in overshoots, then back to rest at 1.
    constexpr int kSteps = 19;
    for (int i = 1; i <= kSteps; ++i) {
        const double t = double(i) / kSteps;
        at(0.02 + 1.1 * t * (2 - t));
    }
    at(1.06);
    at(1);
    at(1);
    EXPECT_LE(g.cacheMisses(), 12u) << "a bitmap a half step apart, not one a tick";
    std::vector<uint32_t> rested(renderer.pixels(), renderer.pixels() + 800 * 480);

    runtime.stage()->removeChild(s);
    auto fresh = addShape(disc, 100, 100);
    draw();
    EXPECT_TRUE(std::equal(rested.begin(), rested.end(), renderer.pixels()));
}

// Art resting at a scale that overshoots it by a little and comes back (a back-eased
// pop-in) is shown from its bitmap at rest, enlarged, not from a larger one drawn for it.
TEST_F(ScalingArt, ArtOvershootingWhereItRestsIsShownFromItsBitmap) {
    auto s = addShape(disc, 100, 100);
    const auto& g = dynamic_cast<const plat::SvgGraphic&>(*s->graphic());
    auto at = [&](double scale) { frameAt(*s, scale); };
    at(1);
    at(1);
    for (double scale : {1.06, 1.12, 1.06, 1.0, 1.0}) at(scale);
    EXPECT_EQ(g.cacheMisses(), 1u);
    std::vector<uint32_t> rested(renderer.pixels(), renderer.pixels() + 800 * 480);
    at(1.12);
    at(1.12);
    EXPECT_EQ(g.cacheMisses(), 2u) << "resting at 1.12, it gets its own";

    runtime.stage()->removeChild(s);
    auto fresh = addShape(disc, 100, 100);
    draw();
    EXPECT_TRUE(std::equal(rested.begin(), rested.end(), renderer.pixels()));
}

// A copy of a drawing that appears at a new scale while another copy of it is drawn on
// every tick at its own (a piece put on where its twin still hangs) gets one bitmap, at its
// scale; a copy that then grows is shown from a bitmap a half step above, as a pop-in is.
TEST_F(ScalingArt, ACopyAppearingBesideAStillOneIsDrawnWhereItRests) {
    auto still = addShape(disc, 100, 100);
    const auto& g = dynamic_cast<const plat::SvgGraphic&>(*still->graphic());
    auto put = rt::make<rt::Shape>(still->graphic());
    put->setX(400);
    put->setY(100);
    int nudge = 0;
    auto nudged = [&] { still->setX(100 + ++nudge); };  // moved, so every frame is drawn
    auto tickAt = [&](double scale) {
        nudged();
        frameAt(*put, scale);
    };
    for (int i = 0; i < 2; ++i) {
        nudged();
        frame();
    }
    runtime.stage()->addChild(put);
    for (int i = 0; i < 3; ++i) { tickAt(1.45); printf("t %zu %zu\n", g.cacheMisses(), g.standIns()); }
    EXPECT_EQ(g.cacheMisses(), 2u) << "scale 1 and 1.45, nothing larger drawn for one tick";
    EXPECT_EQ(g.standIns(), 0u);
    tickAt(1.8);
    tickAt(1.9);
    EXPECT_EQ(g.cacheMisses(), 3u) << "growing: one bitmap a half step above";
    EXPECT_EQ(g.standIns(), 4u) << "2 frames, each drawn twice";
}

TEST_F(RenderTest, CachedBitmapIsReusedAcrossFrames) {
    auto s = addShape(rectSvg(0, 0, 20, 20), 10, 10);
    const auto& svg = dynamic_cast<const plat::SvgGraphic&>(*s->graphic());
    draw();
    for (int i = 1; i <= 10; ++i) {
        s->setX(10 + i * 3.5);  // half-pixel positions too
        draw();
    }
    EXPECT_EQ(svg.cacheMisses(), 1u);
    EXPECT_EQ(svg.cacheHits(), 10u);
    EXPECT_TRUE(isRed(at(55, 20)));  // the square now covers 45..65
}

TEST_F(RenderTest, TurnedArtIsResampledOnceThenCopiedAlike) {
    // Art that keeps its rotation and scale is resampled into a cached bitmap once it repeats;
    // the copy must land on the same pixels as the direct resampling did.
    auto s = addShape(rectSvg(-10, -5, 20, 10), 200, 200);
    s->setRotation(30);
    s->setScale(1.3);
    auto frame = [&] {
        draw();
        return std::vector<uint32_t>(renderer.pixels(), renderer.pixels() + 800 * 480);
    };
    auto direct = frame();
    EXPECT_EQ(renderer.transforms().entries(), 0u);
    s->setX(260);
    frame();  // seen twice: cached now
    s->setX(200);
    auto copied = frame();
    EXPECT_EQ(renderer.transforms().entries(), 1u);
    EXPECT_GE(renderer.transforms().hits(), 1u);
    // The copy snaps to eighths of a pixel: edges may shift by a sixteenth (a few levels);
    // a misplaced copy would differ by a whole pixel along every edge.
    int differ = 0;
    for (size_t i = 0; i < direct.size(); ++i) {
        Rgb a = rgb(direct[i]), b = rgb(copied[i]);
        if (std::abs(a.g - b.g) > 24 || std::abs(a.b - b.b) > 24) ++differ;
    }
    EXPECT_EQ(differ, 0);
    EXPECT_TRUE(isRed(at(200, 200)));
}

TEST_F(RenderTest, UnchangedFrameIsNotRedrawnButChangesAre) {
    auto s = addShape(rectSvg(0, 0, 20, 20), 10, 10);
    draw();
    draw();
    EXPECT_EQ(renderer.stats().frames, 1u);
    EXPECT_EQ(renderer.stats().unchangedFrames, 1u);
    s->setX(100);
    draw();
    EXPECT_TRUE(isWhite(at(15, 15)));
    EXPECT_TRUE(isRed(at(105, 15)));
    runtime.stage()->removeChild(s);
    draw();
    EXPECT_TRUE(isWhite(at(105, 15)));
}

TEST_F(RenderTest, BitmapPixelsAreDrawn) {
    auto data = std::make_shared<rt::BitmapData>();
    data->width = 4;
    data->height = 2;
    data->pixels = {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00,
                    0x80000080, 0x80000080, 0x80000080, 0x80000080};  // green; half-clear blue
    auto b = rt::make<rt::Bitmap>(data);
    b->setX(10);
    b->setY(10);
    b->setScale(5);
    runtime.stage()->addChild(b);
    draw();
    EXPECT_EQ(at(12, 12), 0xFF00FF00u);
    Rgb lower = rgb(at(12, 17));
    EXPECT_NEAR(lower.b, 255, 3);
    EXPECT_NEAR(lower.r, 127, 3);
    EXPECT_TRUE(isWhite(at(36, 12)));

    // Too few pixels for the stated size: drawn as nothing rather than read past the end.
    auto bad = std::make_shared<rt::BitmapData>();
    bad->width = 100;
    bad->height = 100;
    bad->pixels.assign(10, 0xFF000000);
    b->setData(bad);
    draw();
    EXPECT_TRUE(isWhite(at(12, 12)));
}

TEST_F(RenderTest, WritesPng) {
    addShape(rectSvg(0, 0, 20, 20), 10, 10);
    draw();
    auto path = std::filesystem::temp_directory_path() / "vessa_render_test.png";
    ASSERT_TRUE(renderer.writePng(path.string()));
    cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(back), 800);
    cairo_surface_destroy(back);
    std::filesystem::remove(path);
    EXPECT_FALSE(renderer.writePng("/nonexistent-dir/x.png"));
}
