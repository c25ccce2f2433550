// The boxes that must be repainted between two frames of pieces.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Damage.h"

using plat::PixelBox;

namespace {

// One drawn piece: who picks its key, look stands for its appearance, and opaque is the part it
// hides completely, empty unless given.
struct Piece {
    int who;
    uint64_t look;
    PixelBox bounds;
    PixelBox opaque = {};
};

// Boxes are half open: x1 and y1 are the first column and row outside, so {10, 10, 30, 30} holds
// 29 but not 30.
bool covered(const std::vector<PixelBox>& boxes, int x, int y) {
    for (const auto& b : boxes)
        if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) return true;
    return false;
}

// Feeds one whole frame to the tracker, in drawing order with later pieces on top. A piece is
// known by the address of its key, as the keys all hold zero.
const std::vector<PixelBox>& frame(plat::Damage& d, const std::vector<Piece>& pieces, const int* keys) {
    d.begin();
    for (const auto& p : pieces) d.add(keys + p.who, p.look, p.bounds, p.opaque);
    return d.finish(800, 480);
}

}  // namespace

TEST(Damage, RepaintsWhatChangedAndNothingElse) {
    // Both frames must pass the same addresses, or unchanged pieces would look like new ones.
    static const int keys[16] = {};
    // A and B share the square from 20 to 30, so (25, 25) tests their order. C lies inside Board,
    // while E sticks out of it by 10 at the top left, where (395, 195) is.
    const PixelBox A{10, 10, 30, 30}, B{20, 20, 40, 40}, C{500, 300, 520, 320}, D{600, 10, 640, 50};
    const PixelBox Board{400, 200, 700, 400}, E{390, 190, 420, 220};
    struct Case {
        const char* what;
        std::vector<Piece> before, after;
        // Points that some box must hold, and points that no box may hold.
        std::vector<std::pair<int, int>> repaint, keep;
    } cases[] = {
        {"nothing changed", {{0, 1, A}, {1, 2, C}}, {{0, 1, A}, {1, 2, C}}, {}, {{15, 15}, {510, 310}}},
        {"one piece moved", {{0, 1, A}, {1, 2, C}}, {{0, 1, A}, {1, 2, D}}, {{510, 310}, {620, 30}}, {{15, 15}}},
        {"one piece looks different", {{0, 1, A}, {1, 2, C}}, {{0, 1, A}, {1, 3, C}}, {{510, 310}}, {{15, 15}}},
        {"one piece gone", {{0, 1, A}, {1, 2, C}}, {{0, 1, A}}, {{510, 310}}, {{15, 15}}},
        {"one piece new", {{0, 1, A}}, {{0, 1, A}, {1, 2, C}}, {{510, 310}}, {{15, 15}}},
        {"two pieces swapped", {{0, 1, A}, {1, 2, B}, {2, 3, D}}, {{1, 2, B}, {0, 1, A}, {2, 3, D}}, {{25, 25}}, {{620, 30}}},
        {"a run moved past another run",
         {{0, 1, A}, {1, 1, C}, {2, 2, B}, {3, 2, D}},
         {{2, 2, B}, {3, 2, D}, {0, 1, A}, {1, 1, C}},
         {{25, 25}},
         {}},
        {"off the canvas", {{0, 1, {-50, -50, -10, -10}}}, {{0, 1, {-60, -50, -20, -10}}}, {}, {{0, 0}}},
        // A board drawn opaque over C hides C's changes; over it, or only half over it, they show.
        {"a change under a later opaque cover", {{0, 1, C}, {1, 5, Board, Board}}, {{0, 2, C}, {1, 5, Board, Board}}, {}, {{510, 310}}},
        {"the same change over the cover", {{1, 5, Board, Board}, {0, 1, C}}, {{1, 5, Board, Board}, {0, 2, C}}, {{510, 310}}, {}},
        {"a piece moved from over the cover to under it", {{1, 5, Board, Board}, {0, 1, C}}, {{0, 1, C}, {1, 5, Board, Board}}, {{510, 310}}, {}},
        {"a change half under the cover", {{0, 1, E}, {1, 5, Board, Board}}, {{0, 2, E}, {1, 5, Board, Board}}, {{395, 195}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::Damage d;
        // The first frame only sets what the second is compared with; its boxes are not looked at.
        frame(d, c.before, keys);
        const auto& boxes = frame(d, c.after, keys);
        for (auto [x, y] : c.repaint) EXPECT_TRUE(covered(boxes, x, y)) << x << "," << y;
        for (auto [x, y] : c.keep) EXPECT_FALSE(covered(boxes, x, y)) << x << "," << y;
        for (const auto& b : boxes) EXPECT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= 800 && b.y1 <= 480);
    }
}

TEST(Damage, ManyScatteredChangesRepaintDisjointBoxesNearThemNotTheStage) {
    // 200 small pieces all over the stage, as snowflakes are: merged box by box they would
    // grow into most of the stage; tiles keep the repaint near the pieces.
    static const int keys[200] = {};
    std::vector<Piece> before, after;
    long long own = 0;
    for (int i = 0; i < 200; ++i) {
        // The steps scatter the pieces yet keep them on the stage: x ends by 759 + 34 = 793 and y
        // by 439 + 24 = 463.
        PixelBox b{(i * 37) % 760, (i * 53) % 440, 0, 0};
        b.x1 = b.x0 + 5 + i % 30;
        b.y1 = b.y0 + 5 + i % 20;
        own += b.area();
        before.push_back({i, 1, b});
        after.push_back({i, 2, b});  // every piece changes
    }
    plat::Damage d;
    frame(d, before, keys);
    const auto& boxes = frame(d, after, keys);
    long long area = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        area += boxes[i].area();
        // With no overlaps, the summed area counts no pixel twice.
        for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].intersects(boxes[j]));
    }
    for (const auto& p : after)
        for (int y = p.bounds.y0; y < std::min(p.bounds.y1, 480); ++y)
            for (int x = p.bounds.x0; x < std::min(p.bounds.x1, 800); ++x) ASSERT_TRUE(covered(boxes, x, y)) << x << "," << y;
    // The pieces' own areas add up to 57250, so this limit is 229000 pixels; the half stage below,
    // 192000, is the tighter one.
    EXPECT_LT(area, 4 * own);
    EXPECT_LT(area, 800 * 480 / 2) << "under the share that draws the frame whole";
}
