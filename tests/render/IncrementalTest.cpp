// Repainting only what changed must give the very pixels of drawing every frame whole.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "TwinRenderers.h"

using namespace rendertest;

namespace {

// The origin is the circle's centre, so setRotation turns it in place. For r = 40 the viewBox is
// -40 -40 80 80 and the circle's radius 36, leaving a clear rim; the 0.7 opacity lets art
// underneath show through.
std::string circleSvg(double r, const std::string& fill) {
    auto n = [](double v) { return std::to_string(v); };
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='" + n(-r) + " " + n(-r) + " " + n(2 * r) +
           " " + n(2 * r) + "'><circle r='" + n(r * 0.9) + "' fill='" + fill + "' fill-opacity='0.7'/></svg>";
}

// Not make_shared: the picture's memory is freed with it, so a new one can take its address.
std::shared_ptr<rt::BitmapData> bitmap(int w, int h, uint32_t px) {
    // make_shared would put the object and its counts in one block, which a leftover weak_ptr
    // keeps from being freed.
    std::shared_ptr<rt::BitmapData> d(new rt::BitmapData);
    d->width = w;
    d->height = h;
    d->pixels.assign(size_t(w) * h, px);
    return d;
}

class Incremental : public RenderTest {
public:
    // The cases of the table build their scenes through these.
    using RenderTest::addShape;
    using RenderTest::svg;
    rt::Stage& stage() { return *runtime.stage(); }
    // Still scenery under and over the moving pieces, so repainted boxes cut through art.
    void scenery() {
        // On an emptied stage these three become children 0, 1 and 2, and a case below changes
        // them by those indexes.
        addShape(rectSvg(0, 0, 300, 200, "#3366cc"), 60, 60)->setAlpha(0.6);
        addShape(circleSvg(40, "#22aa44"), 200, 150)->setRotation(20);
        addShape(circleSvg(25, "#aa22aa"), 520, 300);
    }
    // A null parent means the stage; otherwise x and y are in the parent's own coordinates.
    std::shared_ptr<rt::Container> container(double x, double y, rt::Container* parent = nullptr) {
        auto c = rt::make<rt::Container>();
        c->setX(x);
        c->setY(y);
        (parent ? parent : &stage())->addChild(c);
        return c;
    }
};

using Step = std::function<void(int frame)>;
// build runs once, after the scenery is in place, and returns the step that is called before each
// drawn frame. What the step captures by shared pointer stays alive even while it is off the
// stage.
struct Case {
    const char* what;
    std::function<Step(Incremental&)> build;
    bool repaintsInPart;  // some frames must be repainted only where they changed
};

}  // namespace

// For each case the twin renderers draw the same changing stage, one allowed to repaint in part
// and one drawing whole frames, and the pictures must agree after each of 24 steps.
TEST_F(Incremental, RepaintingChangedBoxesDrawsTheSamePixelsAsWholeFrames) {
    const std::vector<Case> cases = {
        {"move by fractions of a pixel",
         [](Incremental& t) -> Step {
             auto s = t.addShape(rectSvg(0, 0, 20, 20), 50, 120);
             // Frame 1 is at (53.3, 121.7), so the edges fall between pixels and the soft border
             // must be repainted as well.
             return [s](int f) { s->setX(50 + f * 3.3), s->setY(120 + f * 1.7); };
         }, true},
        {"move by whole pixels",
         [](Incremental& t) -> Step {
             auto s = t.addShape(circleSvg(12, "#ff8800"), 50, 120);
             return [s](int f) { s->setX(50 + f * 4); };
         }, true},
        {"fade",
         [](Incremental& t) -> Step {
             auto s = t.addShape(rectSvg(0, 0, 30, 30), 150, 130);
             // Alpha reaches 0 at frame 16 and goes on below it, to -0.4375 at frame 23, so values
             // out of range are drawn too.
             return [s](int f) { s->setAlpha(1 - f / 16.0); };
         }, true},
        {"hide and show",
         [](Incremental& t) -> Step {
             auto s = t.addShape(rectSvg(0, 0, 30, 30), 150, 130);
             return [s](int f) { s->setVisible(f % 3 != 0); };
         }, true},
        {"remove and add back elsewhere",
         [](Incremental& t) -> Step {
             auto s = t.addShape(rectSvg(0, 0, 30, 30), 150, 130);
             return [s, &t](int f) {
                 // The piece is gone in frames 4 to 7, back at x = 400 in frames 8 to 11, and gone
                 // from 12 on. The captured pointer keeps it alive in between.
                 if (f == 4 || f == 12) t.stage().removeChild(s);
                 if (f == 8) s->setX(400), t.stage().addChild(s);
             };
         }, true},
        {"swap two overlapping pieces",
         [](Incremental& t) -> Step {
             auto a = t.addShape(rectSvg(0, 0, 40, 40), 300, 100);
             auto b = t.addShape(circleSvg(20, "#00aa00"), 330, 130);
             // Even frames put the square under everything, scenery included, and odd frames on
             // top. No position changes, so the new order alone must cause the repaint.
             return [a, &t](int f) { t.stage().setChildIndex(a.get(), f % 2 ? t.stage().numChildren() - 1 : 0); };
         }, true},
        {"last of a row brought under the rest, and back on top",
         [](Incremental& t) -> Step {
             std::vector<rt::DisplayPtr> row;
             // The circles are 27 across but 12 apart, so neighbours overlap.
             for (int i = 0; i < 12; ++i) row.push_back(t.addShape(circleSvg(15, i % 2 ? "#cc0000" : "#0000cc"), 400 + i * 12, 200));
             return [&t](int f) {
                 auto& s = t.stage();
                 if (f % 2) {
                     s.addChildAt(s.childAt(s.numChildren() - 1), 0);
                 } else {
                     s.addChild(s.childAt(0));
                 }
             };
         }, true},
        {"glow on and off",
         [](Incremental& t) -> Step {
             auto s = t.addShape(rectSvg(0, 0, 30, 30), 250, 170);
             // The glow reaches past the square, so switching it off must also clean the pixels
             // around the piece.
             return [s](int f) { s->setFilters(f % 2 ? std::vector<rt::GlowFilter>{} : std::vector<rt::GlowFilter>{rt::GlowFilter{}}); };
         }, true},
        {"glowing piece moves",
         [](Incremental& t) -> Step {
             auto s = t.addShape(circleSvg(15, "#ffcc00"), 250, 170);
             s->setFilters({rt::GlowFilter{0x00FF00, 1, 12, 12, 3}});
             return [s](int f) { s->setX(250 + f * 2.6); };
         }, true},
        {"glow changes colour and reach",
         [](Incremental& t) -> Step {
             auto s = t.addShape(rectSvg(0, 0, 30, 30), 250, 170);
             // The blur grows from 4 to 27, so the area to repaint grows while the square itself
             // stands still.
             return [s](int f) { s->setFilters({rt::GlowFilter{uint32_t(0x100000 * f), 1, 4.0 + f, 4.0 + f, 2}}); };
         }, true},
        {"text changes",
         [](Incremental& t) -> Step {
             auto tf = rt::make<rt::TextField>();
             tf->setBox(200, 40);
             tf->setX(180);
             tf->setY(90);
             t.stage().addChild(tf);
             // The text runs from "page 0" to "page 851", so its length changes as well as its
             // digits.
             return [tf](int f) { tf->setText("page " + std::to_string(f * 37)); };
         }, true},
        {"nested containers turn and scale",
         [](Incremental& t) -> Step {
             auto outer = t.container(300, 240);
             auto inner = t.container(30, 0, outer.get());
             t.addShape(rectSvg(-10, -10, 20, 20), 20, 5, inner.get());
             t.addShape(circleSvg(8, "#0088ff"), -15, 10, inner.get());
             // The children's own settings never change; they move on the stage only because both
             // parents do, up to a turn of 161 degrees and a scale of 2.15.
             return [outer, inner](int f) { outer->setRotation(f * 7.0), inner->setScale(1 + f * 0.05); };
         }, true},
        {"container carries its children",
         [](Incremental& t) -> Step {
             auto c = t.container(100, 300);
             for (int i = 0; i < 3; ++i) t.addShape(rectSvg(0, 0, 15, 15), i * 20.0, i * 5.0, c.get());
             return [c](int f) { c->setX(100 + f * 5.5); };
         }, true},
        {"pieces leave the stage",
         [](Incremental& t) -> Step {
             auto a = t.addShape(rectSvg(0, 0, 40, 40), 700, 200);
             auto b = t.addShape(circleSvg(20, "#aa5500"), 600, 40);
             // The square is past the right edge from frame 11 (x = 804.5) and the circle's centre
             // above the top from frame 6 (y = -3.5). The places they left must still be
             // repainted.
             return [a, b](int f) { a->setX(700 + f * 9.5), b->setY(40 - f * 7.25); };
         }, true},
        {"faded group, one child moves",
         [](Incremental& t) -> Step {
             auto g = t.container(350, 250);
             g->setAlpha(0.5);
             t.addShape(rectSvg(0, 0, 40, 40), 0, 0, g.get());
             auto m = t.addShape(circleSvg(20, "#00cc88"), 20, 20, g.get());
             // The circle ends at x = 77.5, well beyond the 40 wide square, so the bounds of the
             // faded group grow with it.
             return [m](int f) { m->setX(20 + f * 2.5); };
         }, true},
        {"faded group, a child moves inside its bounds",
         [](Incremental& t) -> Step {
             auto g = t.container(350, 250);
             g->setAlpha(0.5);
             t.addShape(rectSvg(0, 0, 80, 80), 0, 0, g.get());
             auto m = t.addShape(circleSvg(10, "#0000ff"), 20, 20, g.get());
             // Up to frame 20 the circle's box ends at 70 + 10 = 80 or sooner, so the group keeps
             // its bounds while its picture changes.
             return [m](int f) { m->setX(20 + f * 2.5); };
         }, true},
        {"glowing container, a child changes inside its bounds",
         [](Incremental& t) -> Step {
             auto g = t.container(150, 330);
             g->setFilters({rt::GlowFilter{0xFF00FF, 1, 8, 8, 2}});
             t.addShape(rectSvg(0, 0, 60, 60, "#ffffff"), 0, 0, g.get());
             auto m = t.addShape(circleSvg(8, "#0000ff"), 20, 20, g.get());
             // Nothing moves and the container's own settings stay the same, so the child's alpha
             // alone must get the container and its glow redrawn.
             return [m](int f) { m->setAlpha(f % 2 ? 1.0 : 0.3); };
         }, true},
        {"turned still art beside a mover",
         [](Incremental& t) -> Step {
             // Turned, scaled and placed between pixels, this piece is resampled; the mover stays
             // far from it, so it stands still throughout.
             auto still = t.addShape(rectSvg(-10, -5, 20, 10), 600.3, 200.6);
             still->setRotation(30);
             still->setScale(1.3);
             auto m = t.addShape(rectSvg(0, 0, 10, 10), 20, 400);
             return [m](int f) { m->setX(20 + f * 3); };
         }, true},
        {"picture replaced by another of the same size",
         [](Incremental& t) -> Step {
             auto b = rt::make<rt::Bitmap>(bitmap(16, 16, 0xFF000000));
             b->setX(500);
             b->setY(100);
             t.stage().addChild(b);
             return [b](int f) {
                 // Let go of the old one first: the new one may take its address.
                 b->setData(nullptr);
                 // Opaque greys, from black to white at frame 17. At 18 the product carries into
                 // the top byte (0x10F0F0E), which the OR keeps at 0xFF.
                 b->setData(bitmap(16, 16, 0xFF000000u | uint32_t(f * 0x0F0F0F)));
             };
         }, true},
        {"drawing swapped for another",
         [](Incremental& t) -> Step {
             auto one = t.svg(rectSvg(0, 0, 30, 30, "#ff0000")), two = t.svg(circleSvg(15, "#0000ff"));
             auto s = t.addShape(rectSvg(0, 0, 30, 30), 420, 330);
             // Both drawings are made beforehand and reused. Their bounds differ, 0 to 30 against
             // -15 to 15, so a swap must repaint the old area and the new one.
             return [s, one, two](int f) { s->setGraphic(f % 2 ? one : two); };
         }, true},
        {"added under the rest",
         [](Incremental& t) -> Step {
             return [&t](int f) {
                 // One change after frames of standing still. The square goes under the scenery's
                 // rectangle, whose 0.6 alpha lets it show, so the art above must be drawn again
                 // over it.
                 if (f != 5) return;
                 auto s = rt::make<rt::Shape>(t.svg(rectSvg(0, 0, 80, 80, "#ffff00")));
                 s->setX(90);
                 s->setY(90);
                 t.stage().addChildAt(s, 0);
             };
         }, true},
        {"many still pieces, one moving",
         [](Incremental& t) -> Step {
             // Twenty columns and five rows, by whole-number division: the last piece, i = 99, is
             // at x = 751.5 and y = 360.
             for (int i = 0; i < 100; ++i) t.addShape(circleSvg(10, "#338833"), 20 + (i % 20) * 38.5, 40 + (i / 20) * 80.0);
             auto m = t.addShape(rectSvg(0, 0, 24, 24), 30, 30);
             return [m](int f) { m->setX(30 + f * 17.3), m->setY(30 + f * 11.1); };
         }, true},
        {"still art changes after it has stood still, under a mover",
         [](Incremental& t) -> Step {
             auto m = t.addShape(rectSvg(0, 0, 10, 10), 20, 400);
             return [&t, m](int f) {
                 auto& s = t.stage();
                 m->setX(20 + f * 3);
                 // The mover is child 3, above the scenery. The removal comes last because it
                 // shifts the indexes: after it, childAt(2) would be the mover.
                 if (f == 12) s.childAt(0)->setX(90);
                 if (f == 14) s.childAt(2)->setAlpha(0.5);
                 if (f == 20) s.removeChild(s.childAt(1));
             };
         }, true},
        {"an opaque board over the stage, movers under and over it",
         [](Incremental& t) -> Step {
             auto under = t.addShape(rectSvg(0, 0, 30, 30), 100, 100);
             auto board = t.addShape(rectSvg(0, 0, 600, 400, "#224466"), 100, 40);
             board->setVisible(false);
             auto over = t.addShape(circleSvg(10, "#ffcc00"), 300, 200);
             return [under, board, over](int f) {
                 under->setX(100 + f * 7.5);
                 over->setY(200 + f * 3.0);
                 // The board shows in frames 4 to 17 while the square beneath keeps moving: last
                 // seen at x = 122.5, it must reappear at 235, with nothing left at the old place.
                 board->setVisible(f >= 4 && f < 18);
             };
         }, true},
        {"a board over the whole stage hides a scene; it slides, its game fades, it goes and comes back",
         [](Incremental& t) -> Step {
             auto scene = t.container(0, 0);
             auto under = t.addShape(rectSvg(0, 0, 30, 30), 100, 100, scene.get());
             auto turning = t.addShape(circleSvg(20, "#22aa44"), 400, 300, scene.get());
             auto game = t.container(0, 0);
             auto board = t.addShape(rectSvg(0, 0, 800, 480, "#224466"), 0, 0, game.get());
             auto over = t.addShape(circleSvg(10, "#ffcc00"), 300, 200, game.get());
             return [=](int f) {
                 under->setX(100 + f * 7.5);
                 turning->setRotation(f * 9);
                 over->setY(200 + f * 3.0);
                 // In frames 6 to 8 the board ends at x = 650, so the scene shows again in the
                 // strip to its right.
                 board->setX(f >= 6 && f < 9 ? -150 : 0);
                 // For one frame the group is half clear, so its board no longer hides the scene.
                 game->setAlpha(f == 12 ? 0.5 : 1);
                 if (f == 15) game->removeChild(board);
                 // Index 0 puts the board back under the circle of its group; plain addChild would
                 // cover the circle.
                 if (f == 19) game->addChildAt(board, 0);
             };
         }, true},
        {"a tall strip, clear but for a few clouds, scrolls by fractions of a pixel",
         [](Incremental& t) -> Step {
             const std::string strip =
                 "<svg xmlns='http://www.w3.org/2000/svg' width='700' height='1000'>"
                 "<ellipse cx='120' cy='150' rx='70' ry='30' fill='#ffffff' fill-opacity='0.5'/>"
                 "<ellipse cx='560' cy='420' rx='90' ry='35' fill='#ffffff' fill-opacity='0.5'/>"
                 "<circle cx='300' cy='700' r='6' fill='#ffffff'/></svg>";
             auto s = t.addShape(strip, 40, -400);
             // The strip spans the height of the stage in each frame, though little of it is
             // painted. At frame 0 the second ellipse is centred at y = 20 and cut by the top
             // edge.
             return [s](int f) { s->setY(-400 + f * 2.37); };
         }, true},
        {"most of the stage changes",
         [](Incremental& t) -> Step {
             auto big = t.addShape(rectSvg(0, 0, 700, 400, "#88ccff"), 20, 20);
             // The board covers 280000 of the stage's 384000 pixels, so repainting in part is not
             // demanded here; the pixels are still compared.
             return [big](int f) { big->setX(20 + f * 1.5); };
         }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one stage, so each must clear the pieces of the one before.
        stage().removeChildren();
        scenery();
        TwinRenderers twins;
        // Built after the scenery, so these pieces start above it and the scenery keeps the lowest
        // indexes.
        Step step = c.build(*this);
        for (int f = 0; f < 24; ++f) {
            step(f);
            // A mismatch ends the whole test, so the cases after it do not run.
            ASSERT_TRUE(twins.frame(stage())) << c.what << ", frame " << f;
        }
        if (c.repaintsInPart) {
            EXPECT_GT(twins.partial.stats().partialFrames, 0u) << c.what;
        }
        // Shows that the reference twin really painted whole frames; otherwise both could share
        // one mistake.
        EXPECT_EQ(twins.whole.stats().partialFrames, 0u) << c.what;
    }
}

TEST_F(Incremental, ASmallMoveRepaintsOnlyAroundTheOldAndNewPlace) {
    scenery();
    auto s = addShape(rectSvg(0, 0, 20, 20), 400, 400);
    draw();
    EXPECT_EQ(renderer.stats().partialFrames, 0u);  // the first frame is drawn whole
    // The turned scenery is copied from the transform cache from its second frame on.
    renderer.setSkipUnchanged(false);
    draw();
    s->setX(430);
    draw();
    ASSERT_EQ(renderer.stats().partialFrames, 2u);
    long long area = 0;
    bool oldPlace = false, newPlace = false;
    for (const auto& b : renderer.repainted()) {
        area += b.area();
        // Within one box the whole 20 by 20 square must fit, the old place and the new one each on
        // its own; one box may serve for both.
        oldPlace |= b.x0 <= 400 && b.x1 >= 420 && b.y0 <= 400 && b.y1 >= 420;
        newPlace |= b.x0 <= 430 && b.x1 >= 450 && b.y0 <= 400 && b.y1 >= 420;
    }
    EXPECT_TRUE(oldPlace);
    EXPECT_TRUE(newPlace);
    // One box around both places is 50 by 20, or 1000 pixels; the limit of 1800 leaves room for a
    // margin.
    EXPECT_LE(area, 60 * 30);
    // This point lies in the old square but left of the new one, which starts at 430, so it must
    // be bare again; the next lies only in the new square.
    EXPECT_TRUE(isWhite(at(405, 405)));
    EXPECT_TRUE(isRed(at(445, 415)));
}

// A piece that moves while wholly off the stage must leave the list of repainted boxes empty,
// though the frame itself still counts as drawn.
TEST_F(Incremental, ChangesThatShowNothingRepaintNothing) {
    scenery();
    auto off = addShape(rectSvg(0, 0, 20, 20), -100, -100);
    renderer.setSkipUnchanged(false);
    draw();
    draw();  // the turned scenery settles into the transform cache
    off->setX(-200);  // still off the stage
    draw();
    EXPECT_EQ(renderer.stats().frames, 3u);
    EXPECT_TRUE(renderer.repainted().empty());
}

// The count of partial frames stays at 0 for three reasons in turn: the first frame, the switch,
// and an image last used for something else.
TEST_F(Incremental, WholeFramesWhenSwitchedOffOrTheImageWasUsedForANode) {
    auto s = addShape(rectSvg(0, 0, 20, 20), 10, 10);
    draw();
    s->setX(12);
    renderer.setIncremental(false);
    draw();
    EXPECT_EQ(renderer.stats().partialFrames, 0u);
    ASSERT_EQ(renderer.repainted().size(), 1u);
    // A whole frame is reported as one box the size of the canvas, not as an empty list.
    EXPECT_EQ(renderer.repainted()[0], (plat::PixelBox{0, 0, 800, 480}));

    renderer.setIncremental(true);
    renderer.renderNode(*s, rt::Matrix{}, 0x000000);
    s->setX(14);
    draw();  // the node picture replaced the stage frame: all of it is painted again
    EXPECT_EQ(renderer.stats().partialFrames, 0u);
    // Far from the square, so repainting just around the move would leave here what renderNode had
    // drawn.
    EXPECT_TRUE(isWhite(at(700, 400)));
    EXPECT_TRUE(isRed(at(20, 15)));
}
