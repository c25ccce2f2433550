#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RenderFixture.h"
#include "platform/render/RasterPool.h"
#include "platform/render/SvgGraphic.h"
#include "runtime/Module.h"
#include "runtime/Trace.h"
#include "runtime/module/MediaAhead.h"
#include "runtime/RuntimeTestSupport.h"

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

// Hit tests follow the painted pixels, read from a bitmap already drawn at another scale
// when there is one (none is drawn for them), else from one drawn at scale 1.
TEST(RenderSvg, HitShapeFollowsPaintedPixels) {
    struct Shown {
        double scale;  // 0: not shown before the hit test
        size_t drawnForHits;
    };
    for (const Shown shown : {Shown{0, 1}, Shown{0.75, 0}, Shown{2, 0}, Shown{0.25, 1}}) {
        SCOPED_TRACE(shown.scale);
        // A disc of radius 20 around the registration point in a 60 x 60 box.
        std::string error;
        auto g = std::dynamic_pointer_cast<const plat::SvgGraphic>(
            parse("<svg xmlns='http://www.w3.org/2000/svg' viewBox='-30 -30 60 60'>"
                  "<circle cx='0' cy='0' r='20' fill='#00f'/></svg>",
                  error));
        ASSERT_TRUE(g) << error;
        if (shown.scale > 0) {
            ASSERT_TRUE(g->raster(shown.scale));
        }
        struct Case {
            rt::Point p;
            bool hit;
        } cases[] = {
            {{0, 0}, true},      {{15, 0}, true},   {{-10, -10}, true},  {{-18, 0}, true},
            {{-27, -27}, false},  // inside the bounds, outside the disc
            {{22, 0}, false},    {{25, 0}, false},  {{40, 0}, false},  // outside the bounds
        };
        for (const auto& c : cases) EXPECT_EQ(g->hitShape(c.p), c.hit) << c.p.x << "," << c.p.y;
        EXPECT_EQ(g->aheadWaiting(), shown.drawnForHits);
    }
}

TEST(RenderSvg, ScalesSnapToSixteenthsOfAPowerOfTwo) {
    struct Case {
        double in, out;
    } cases[] = {{1.0, 1.0}, {1.02, 1.0}, {1.6, 1.625}, {0.5, 0.5}, {0.3, 0.296875},
                 {3.0, 3.0}, {0.0, 0.0}, {-1.0, 0.0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(plat::SvgGraphic::quantizeScale(c.in), c.out) << c.in;
    // Every scale lands where rounding by exponent arithmetic puts it, ties and the carry into
    // the next power of two included, down to the smallest numbers.
    auto byExponent = [](double v) {
        int e = 0;
        std::frexp(v, &e);
        return std::ldexp(std::round(std::ldexp(v, 5 - e)), e - 5);
    };
    std::vector<double> scales{1.03125, 1.96875, 0.984375, 1e-310, 4.9e-324, 1e300};
    for (double v = 1e-6; v < 1e6; v *= 1.0009765625) scales.push_back(v);
    for (double v : scales) EXPECT_EQ(plat::SvgGraphic::quantizeScale(v), byExponent(v)) << v;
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

namespace {

const char* kDisc =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-30 -30 60 60'><defs><radialGradient id='g'>"
    "<stop offset='0' stop-color='#fc0'/><stop offset='1' stop-color='#c30' stop-opacity='0.5'/>"
    "</radialGradient></defs><circle r='27' fill='url(#g)' stroke='#420' stroke-width='1.5'/></svg>";

std::shared_ptr<const plat::SvgGraphic> disc() {
    std::string error;
    return std::dynamic_pointer_cast<const plat::SvgGraphic>(parse(kDisc, error));
}

// An 800 x 480 drawing: a bitmap of 1.5 MB, more than a plan's window in the tests below.
const char* const kBackdrop =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 800 480'><rect width='800' height='480' "
    "fill='#246'/></svg>";

// Which of these drawings have a bitmap drawn ahead and waiting once the workers are done,
// each named by its place, counted from first.
std::string waitingAhead(const std::vector<std::shared_ptr<const plat::SvgGraphic>>& d, size_t first = 1) {
    plat::RasterPool::shared().drain();
    std::string which;
    for (size_t i = 0; i < d.size(); ++i)
        if (d[i]->aheadWaiting()) which += std::to_string(i + first);
    return which;
}

bool samePixels(const plat::Raster& a, const plat::Raster& b) {
    return a.originX == b.originX && a.originY == b.originY && rendertest::samePixels(*a.pixels, *b.pixels);
}

}  // namespace

// A bitmap drawn ahead on a worker is the one the game thread would have drawn, taken once.
TEST(RenderSvg, ABitmapDrawnAheadIsTakenWithTheSamePixels) {
    auto ahead = disc(), direct = disc();
    ASSERT_TRUE(ahead && direct);
    EXPECT_TRUE(ahead->drawAhead(2.01));
    EXPECT_FALSE(ahead->drawAhead(2.0)) << "the same cached scale is asked for once";
    plat::RasterPool::shared().drain();
    EXPECT_EQ(ahead->aheadWaiting(), 1u);
    const plat::Raster* r = ahead->raster(2.0);
    ASSERT_TRUE(r);
    EXPECT_EQ(ahead->aheadWaiting(), 0u);
    EXPECT_TRUE(samePixels(*r, *direct->raster(2.0)));
    EXPECT_FALSE(ahead->drawAhead(2.0)) << "cached already";
    EXPECT_EQ(ahead->raster(2.0), r);
}

// The game thread asks for drawings while the workers are still at them: whether it takes a
// finished bitmap, waits for one, or draws it itself, the pixels are the same.
TEST(RenderSvg, DrawingsAskedForWhileWorkersDrawThemComeOutTheSame) {
    auto reference = disc();
    const double scales[] = {0.5, 1, 1.5, 3};
    std::vector<std::shared_ptr<const plat::SvgGraphic>> drawings;
    for (int i = 0; i < 40; ++i) {
        drawings.push_back(disc());
        for (double s : scales) drawings.back()->drawAhead(s);
    }
    for (auto& d : drawings)
        for (double s : scales) ASSERT_TRUE(samePixels(*d->raster(s), *reference->raster(s))) << s;
    drawings.resize(20);  // drawings let go while queued are skipped
    for (int i = 0; i < 20; ++i) disc()->drawAhead(1);
    plat::RasterPool::shared().drain();
}

// Hit tests read the bitmap shown at scale 1, so the drawing is rasterised once for both,
// whichever comes first, and the cache is left as it was.
TEST(RenderSvg, HitShapeSharesTheBitmapShownAtScaleOne) {
    auto hitFirst = disc(), shownFirst = disc();
    EXPECT_TRUE(hitFirst->hitShape({0, 0}));
    EXPECT_FALSE(hitFirst->hitShape({-29, -29}));
    EXPECT_EQ(hitFirst->cacheSize(), 0u);
    EXPECT_EQ(hitFirst->aheadWaiting(), 1u);
    const plat::Raster* r = hitFirst->raster(1);
    ASSERT_TRUE(r);
    EXPECT_EQ(hitFirst->aheadWaiting(), 0u);

    const plat::Raster* shown = shownFirst->raster(1);
    EXPECT_TRUE(shownFirst->hitShape({0, 0}));
    EXPECT_EQ(shownFirst->aheadWaiting(), 0u);
    EXPECT_EQ(shownFirst->cacheHits(), 0u);
    EXPECT_TRUE(samePixels(*r, *shown));
}

// The workers keep a window of bitmaps ahead of the last one the game thread took.
TEST(RenderSvg, AheadPlanMovesItsWindowAsBitmapsAreTaken) {
    std::vector<std::shared_ptr<const plat::SvgGraphic>> d{disc(), disc(), disc(), disc()};
    std::vector<plat::AheadPlan::Item> items;
    // A screen each, a screen apart, so the screens drawn whole are the window's next one.
    for (auto& g : d) items.push_back({g, 1, 1000, 2 * int(items.size()) + 1});
    auto plan = std::make_shared<plat::AheadPlan>(std::move(items), 1500);
    plan->start();
    EXPECT_EQ(plan->handedOut(), 2u);
    d[0]->raster(1);
    EXPECT_EQ(plan->handedOut(), 2u);
    d[1]->raster(1);
    EXPECT_EQ(plan->handedOut(), 3u);
    d[3]->raster(1);  // drawn by the game thread before any worker was asked: not in the plan yet
    EXPECT_EQ(plan->handedOut(), 3u);
    d[2]->raster(1);
    EXPECT_EQ(plan->handedOut(), 4u);
    plat::RasterPool::shared().drain();

    // Let go (the game moved on to another module): what was drawn and not taken goes too.
    std::vector<std::shared_ptr<const plat::SvgGraphic>> e{disc(), disc(), disc()};
    std::vector<plat::AheadPlan::Item> more;
    for (auto& g : e) more.push_back({g, 1, 1000, int(more.size()) + 1});
    auto left = std::make_shared<plat::AheadPlan>(std::move(more), 1500);
    left->start();
    plat::RasterPool::shared().drain();
    EXPECT_EQ(e[1]->aheadWaiting(), 1u);
    left->release();
    EXPECT_EQ(e[1]->aheadWaiting(), 0u);
    e[0]->raster(1);
    EXPECT_EQ(left->handedOut(), 2u);
}

// The next two screens are drawn ahead even past the window, their large bitmaps whatever
// they weigh; a later screen is not.
TEST(RenderSvg, AheadPlanDrawsTheNextScreensPastItsWindow) {
    std::vector<std::shared_ptr<const plat::SvgGraphic>> d{disc(), disc(), disc(), disc(), disc(), disc()};
    const size_t big = plat::AheadPlan::kBigBytes;
    std::vector<plat::AheadPlan::Item> items{{d[0], 1, 1000, 1}, {d[1], 1, 1000, 1}, {d[2], 1, 1000, 2},
                                             {d[3], 1, big, 2},  {d[4], 1, 1000, 3}, {d[5], 1, big, 4}};
    auto plan = std::make_shared<plat::AheadPlan>(std::move(items), 1500);
    plan->start();
    plat::RasterPool::shared().drain();
    EXPECT_EQ(plan->handedOut(), 2u) << "the window holds the first two";
    EXPECT_EQ(d[2]->aheadWaiting(), 1u) << "screen 2, past the window";
    EXPECT_EQ(d[3]->aheadWaiting(), 1u) << "screen 2's large bitmap, past the window";
    EXPECT_EQ(d[4]->aheadWaiting(), 1u) << "screen 3, two screens on";
    EXPECT_EQ(d[5]->aheadWaiting(), 0u) << "screen 4 is three screens on";
    d[3]->raster(1);  // screen 2 is shown
    plat::RasterPool::shared().drain();
    EXPECT_EQ(d[2]->aheadWaiting(), 1u) << "what the window had not reached is still drawn";
    EXPECT_EQ(d[5]->aheadWaiting(), 1u) << "screen 2 reached: screen 4 goes";
    plan->release();
    EXPECT_EQ(d[5]->aheadWaiting(), 0u) << "let go with the plan";
}

// Told which screen shows, the plan goes there and to the two after it, forward past screens
// the player skipped (left undrawn) or back to an earlier one (what it had skipped goes then).
TEST(RenderSvg, AheadPlanGoesToTheScreenShown) {
    std::vector<std::shared_ptr<const plat::SvgGraphic>> d;
    std::vector<plat::AheadPlan::Item> items;
    for (int screen = 1; screen <= 8; ++screen) {
        d.push_back(disc());
        items.push_back({d.back(), 1, 1000, screen});
    }
    auto plan = std::make_shared<plat::AheadPlan>(std::move(items), 1500);
    auto asked = [&] { return waitingAhead(d); };
    plan->start();
    EXPECT_EQ(asked(), "123");
    plan->showing(6);
    EXPECT_EQ(asked(), "123678") << "screens 4 and 5 were passed over";
    plan->showing(4);
    EXPECT_EQ(asked(), "12345678") << "back on screen 4";
    plan->showing(9);  // after the last screen: nothing more to draw
    EXPECT_EQ(asked(), "12345678");
    plan->release();
    EXPECT_EQ(asked(), "");
}

// A module's plan holds while the module is loaded, whatever modules are read after it (the
// shell's final screen is drawn ahead under the levels), and goes when it is unloaded.
TEST(RenderSvg, AModulesPlanHoldsUntilTheModuleIsUnloaded) {
    rt::FolderAssets assets(VESSA_ASSETS_DIR);
    plat::SvgFactory svg;
    std::vector<rt::ContentError> errors;
    auto shell = rt::parseModule("Demo", assets, svg, errors);
    auto level = rt::parseModule("ScoreTest", assets, svg, errors);
    ASSERT_TRUE(shell && level && errors.empty());
    const auto uses = rt::drawingsByScreen(*shell);
    ASSERT_GE(uses.size(), 2u);
    auto first = std::dynamic_pointer_cast<const plat::SvgGraphic>(uses[0].graphic);
    auto second = std::dynamic_pointer_cast<const plat::SvgGraphic>(uses[1].graphic);
    ASSERT_TRUE(first && second && first != second);

    svg.moduleLoaded(*shell);
    plat::RasterPool::shared().drain();
    first->raster(uses[0].scale);  // the shell is shown
    ASSERT_EQ(second->aheadWaiting(), 1u);
    svg.moduleLoaded(*level);
    EXPECT_EQ(second->aheadWaiting(), 1u) << "a module read after it leaves the plan be";
    svg.moduleUnloaded(*level);
    EXPECT_EQ(second->aheadWaiting(), 1u) << "another module unloaded";
    svg.moduleUnloaded(*shell);
    EXPECT_EQ(second->aheadWaiting(), 0u) << "let go with its module";
}

// A large frame code picks is drawn only once its screen shows, whatever the window holds, and
// weighs nothing in the window.
TEST(RenderSvg, AheadPlanDrawsALargePickedFrameOnceItsScreenShows) {
    std::vector<std::shared_ptr<const plat::SvgGraphic>> d{disc(), disc(), disc(), disc()};
    std::vector<plat::AheadPlan::Item> items{
        {d[0], 1, 1000, 1}, {d[1], 1, 1000, 1, true}, {d[2], 1, 1000, 2}, {d[3], 1, 1000, 2, true}};
    auto plan = std::make_shared<plat::AheadPlan>(std::move(items), 1500);
    auto asked = [&] { return waitingAhead(d, 0); };
    plan->start();
    EXPECT_EQ(asked(), "02") << "the window holds 0 and 2, the picked frame between weighing nothing";
    plan->showing(1);
    EXPECT_EQ(asked(), "012");
    plan->showing(2);
    EXPECT_EQ(asked(), "0123");
    plan->release();
}

// Which large frames code picks a module's plan draws: a screen's while together they stay
// within kShownPickedBytes.
TEST(RenderSvg, AModulesLargePickedFramesAreDrawnWhileAScreenHoldsFewOfThem) {
    plat::SvgFactory svg;
    auto drawing = [&] {
        std::string error;
        auto g = std::dynamic_pointer_cast<const plat::SvgGraphic>(svg.fromSvg(kBackdrop, "", error));
        EXPECT_TRUE(g) << error;
        return g;
    };
    rtt::ModuleBuilder mb("Picked");
    auto& root = mb.symbol("Root", 2);
    // Screen 1: a scene whose end code picks (one large frame); screen 2: a game of three.
    auto& won = mb.symbol("Won", 2);
    won.scripts[1].stop = true;
    auto confetti = drawing();
    rtt::ModuleBuilder::span(won, 0, 2, 2).graphic = confetti;
    auto& painted = mb.symbol("Painted", 4);
    painted.scripts[1].stop = true;
    std::vector<std::shared_ptr<const plat::SvgGraphic>> states;
    for (int f = 2; f <= 4; ++f) {
        states.push_back(drawing());
        rtt::ModuleBuilder::span(painted, 0, f, f).graphic = states.back();
    }
    rtt::ModuleBuilder::span(root, 0, 1, 1).symbol = "Won";
    rtt::ModuleBuilder::span(root, 0, 2, 2).symbol = "Painted";
    mb.def()->rootSymbol = "Root";
    const rt::ModuleDef& def = *mb.def();

    svg.moduleLoaded(def);
    plat::RasterPool::shared().drain();
    EXPECT_EQ(confetti->aheadWaiting(), 0u) << "not before its screen shows";
    svg.screenShown(def, 1);
    plat::RasterPool::shared().drain();
    EXPECT_EQ(confetti->aheadWaiting(), 1u);
    svg.screenShown(def, 2);
    plat::RasterPool::shared().drain();
    for (auto& s : states) EXPECT_EQ(s->aheadWaiting(), 0u) << "4.5 MB of them on one screen";
    svg.moduleUnloaded(def);
}

// Played again, a module finds its first screens cached and nothing to draw ahead for them;
// its plan still holds, and draws the screens shown next (a scene reached from the hub).
TEST(RenderSvg, AModulePlayedAgainHasItsLaterScreensDrawnAhead) {
    // Six screens of a backdrop each: more than the window holds.
    plat::SvgFactory svg;
    rtt::ModuleBuilder mb("Played");
    auto& root = mb.symbol("Root", 6);
    std::vector<std::shared_ptr<const plat::SvgGraphic>> d;
    for (int screen = 1; screen <= 6; ++screen) {
        std::string error;
        d.push_back(std::dynamic_pointer_cast<const plat::SvgGraphic>(svg.fromSvg(kBackdrop, "", error)));
        ASSERT_TRUE(d.back()) << error;
        rtt::ModuleBuilder::span(root, 0, screen, screen).graphic = d.back();
    }
    mb.def()->rootSymbol = "Root";
    const rt::ModuleDef& def = *mb.def();
    auto waiting = [&] { return waitingAhead(d); };

    svg.moduleLoaded(def);
    EXPECT_EQ(waiting(), "123");
    for (int screen = 1; screen <= 3; ++screen) {
        svg.screenShown(def, screen);
        d[size_t(screen) - 1]->raster(1);
    }
    EXPECT_EQ(waiting(), "45");
    svg.moduleUnloaded(def);
    EXPECT_EQ(waiting(), "") << "let go with the module";

    svg.moduleLoaded(def);  // again: screens 1 to 3 are cached
    EXPECT_EQ(waiting(), "");
    svg.screenShown(def, 5);
    EXPECT_EQ(waiting(), "56");
    svg.moduleUnloaded(def);
}

namespace {

rt::GraphicAssetPtr parseLate(const std::string& text, std::string& error) {
    plat::SvgFactory f(plat::SvgFactory::Parsing::WhenFirstDrawn);
    return f.fromSvg(text, "art/x.svg", error);
}

}  // namespace

// Read when first drawn, a drawing has the bounds and pixels it has when read at load.
TEST(RenderSvg, DrawingsReadWhenFirstDrawnMatchThoseReadAtLoad) {
    const std::string disc = kDisc;
    const std::string body = disc.substr(disc.find('>') + 1);
    const std::string cases[] = {
        disc,
        "<?xml version='1.0' encoding='UTF-8'?>\n<!-- drawn by hand -->\n"
        "<svg xmlns='http://www.w3.org/2000/svg' width='120' viewBox=\"-30,-30, 60 60\">" + body,
        "<svg\n  xmlns='http://www.w3.org/2000/svg'\n  viewBox='-30 -30 60 60' height='60'>" + body,
    };
    for (const auto& text : cases) {
        std::string error;
        auto late = std::dynamic_pointer_cast<const plat::SvgGraphic>(parseLate(text, error));
        auto atLoad = std::dynamic_pointer_cast<const plat::SvgGraphic>(parse(text, error));
        ASSERT_TRUE(late && atLoad) << text << ": " << error;
        EXPECT_FALSE(late->parsed()) << text;
        EXPECT_EQ(late->bounds(), atLoad->bounds()) << text;
        EXPECT_TRUE(samePixels(*late->raster(1.5), *atLoad->raster(1.5))) << text;
        EXPECT_TRUE(late->parsed());
    }
}

// Text whose root has no plain viewBox is read at load whichever way is asked for, so its
// faults are found there.
TEST(RenderSvg, TextWithoutAPlainViewBoxIsReadAtLoad) {
    struct Case {
        const char* svg;
        bool usable;
    } cases[] = {
        {"<svg xmlns='http://www.w3.org/2000/svg' width='64' height='32'/>", true},
        {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1e1 10'/>", true},
        {"<!DOCTYPE svg><svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'/>", true},
        {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 nan 10'/>", false},
        {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 0 10'/>", false},
        {"this is not xml", false},
        {"<!-- <svg viewBox='0 0 10 10'> -->", false},
    };
    for (const auto& c : cases) {
        std::string lateError, loadError;
        auto late = std::dynamic_pointer_cast<const plat::SvgGraphic>(parseLate(c.svg, lateError));
        auto atLoad = parse(c.svg, loadError);
        EXPECT_EQ(bool(late), c.usable) << c.svg << ": " << lateError;
        EXPECT_EQ(lateError, loadError) << c.svg;
        if (!late) continue;
        EXPECT_EQ(late->bounds(), atLoad->bounds()) << c.svg;
        EXPECT_EQ(late->parsed(), std::string(c.svg).find("1e1") == std::string::npos) << c.svg;
    }
}

// A drawing librsvg refuses when it is first drawn shows nothing, takes no pointer, and is
// traced once; the game goes on.
TEST(RenderSvg, ADrawingRefusedWhenFirstDrawnShowsNothingAndIsTracedOnce) {
    rt::clearTraceLog();
    std::string error;
    auto g = std::dynamic_pointer_cast<const plat::SvgGraphic>(
        parseLate("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 20'><rect width='20'", error));
    ASSERT_TRUE(g) << error;
    EXPECT_EQ(g->bounds(), (rt::Rect{0, 0, 20, 20}));
    const plat::Raster* r = g->raster(1);
    ASSERT_TRUE(r);
    const auto& px = *r->pixels;
    EXPECT_TRUE(std::all_of(px.data(), px.data() + size_t(px.width()) * px.height(), [](uint32_t p) { return p == 0; }));
    EXPECT_FALSE(g->hitShape({10, 10}));
    g->raster(2);
    std::vector<std::string> traced;
    for (const auto& line : rt::traceLog())
        if (line.find("art/x.svg") != std::string::npos) traced.push_back(line);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NE(traced[0].find("art/x.svg: not a valid SVG drawing"), std::string::npos) << traced[0];
    EXPECT_NE(traced[0].find("); shown as nothing"), std::string::npos) << traced[0];
    EXPECT_EQ(traced[0].find('\n'), std::string::npos) << traced[0];
}
