/*
 * Plays whole drags against dragClass: press a piece, move it, release it over or away from the
 * plate, then check the piece, the plate and the two hint clips. A press lifts the piece and swaps
 * handDrag for handDrop; a release then either counts as a hit, which moves the plate on, runs the
 * callback and ends the piece's dragging, or as a miss, which puts everything but the hint's frame
 * back for another try. The fixture's done counter records the callbacks, and reload gives a test
 * a fresh module when a hit has used up the clips.
 */
#include "game/reusables/dragClass.h"

#include "ReusablesFixture.h"

namespace reustest {
namespace {

using reusables::dragClass;

class ReusablesDrag : public ReusablesFixture {
protected:
    // The base goes first, since takeClips asks for clips of the module that it sets up.
    void SetUp() override {
        ReusablesFixture::SetUp();
        takeClips();
    }
    // A fresh copy of the module, for a case that needs the clips as authored.
    void reload() {
        // The old copy goes before the new one is loaded, and root is replaced before takeClips
        // and any later make use it. Resetting done lets the next round expect exactly 1 again.
        loader->unload();
        loader = h.loadModule("ScoreTest");
        root = loader->content();
        ms(rt::Runtime::kSettleMs);  // loaded just after the last press: let it settle
        takeClips();
        done = 0;
    }
    // Has to run after every load, or these members would go on naming clips of the earlier copy.
    void takeClips() {
        piece = clip("drag_1");
        donut = clip("drag_2");
        plate = clip("drop_1");
        handDrag = clip("handDrag");
        handDrop = clip("handDrop");
    }
    // Plate, root, both hints and the counter are the same for every piece, so two instances made
    // here share them. The last argument keeps the held frame at 1, which means that tests of the
    // held look have to build their own.
    std::shared_ptr<dragClass> make(const rt::ClipPtr& p, bool visibleBol = false, bool sendBack = true,
                                    double iteratie = dragClass::kNone) {
        return inModule([&] {
            return rt::make<dragClass>(p, plate, root, [this] { ++done; }, handDrag, handDrop, visibleBol, sendBack,
                                       "glow", iteratie, 1);
        });
    }
    // The piece rests at (300, 320), so a press here is 15 below its registration point and the
    // jump to the pointer can be seen.
    static constexpr rt::Point kOnCupcake{300, 335};  // its paper cup
    static constexpr rt::Point kOverPlate{640, 340};
    static constexpr rt::Point kAway{450, 150};

    rt::ClipPtr piece, donut, plate, handDrag, handDrop;
    int done = 0;
};

TEST_F(ReusablesDrag, PressPicksThePieceUpUnderThePointer) {
    auto d = make(piece);
    EXPECT_TRUE(piece->buttonMode());
    EXPECT_EQ(handDrag->alpha(), 1) << "untouched until the first press";
    pressAt(kOnCupcake);
    // Home is recorded before the piece snaps to the pointer: it says y 320 while the piece itself
    // is already at 335.
    EXPECT_EQ(d->_pointC, (rt::Point{300, 320}));
    // Raised to the last child index, above everything else in root, while held.
    EXPECT_EQ(root->getChildIndex(piece.get()), root->numChildren() - 1);
    EXPECT_EQ(piece->x(), kOnCupcake.x) << "registration point locked to the pointer";
    EXPECT_EQ(piece->y(), kOnCupcake.y);
    EXPECT_EQ(handDrag->alpha(), 0);
    EXPECT_EQ(handDrop->alpha(), 1);
    EXPECT_EQ(handDrop->currentFrame(), 2);
    moveTo({500, 200});
    EXPECT_EQ(piece->x(), 500);
    EXPECT_EQ(piece->y(), 200);
}

TEST_F(ReusablesDrag, HitMovesTheTargetOnAndRunsTheCallbackOnce) {
    // The rows set the flags opposite ways: the first piece vanishes and goes home, the second
    // stays visible on top of the plate where it was dropped.
    struct Case {
        bool visibleBol, sendBack;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "visibleBol " << c.visibleBol << " sendBack " << c.sendBack);
        // Taken before the press, which changes the index.
        int home = root->getChildIndex(piece.get());
        auto d = make(piece, c.visibleBol, c.sendBack);
        pressAt(kOnCupcake);
        moveTo(kOverPlate);
        // Hidden on purpose, so that the check after the release passes only if the release shows
        // the pointer again.
        runtime().hidePointer();  // as a scene might have done
        releaseAt(kOverPlate);
        EXPECT_TRUE(runtime().pointerVisible());
        EXPECT_EQ(done, 1);
        EXPECT_EQ(plate->currentFrame(), 2);
        EXPECT_EQ(piece->visible(), c.visibleBol);
        EXPECT_FALSE(piece->buttonMode());
        EXPECT_EQ(handDrop->alpha(), 0);
        EXPECT_EQ(handDrag->alpha(), 0);
        EXPECT_EQ(runtime().dragged(), nullptr);
        if (c.sendBack) {
            EXPECT_EQ(piece->x(), 300);
            EXPECT_EQ(piece->y(), 320);
            EXPECT_EQ(root->getChildIndex(piece.get()), home);
        } else {
            EXPECT_EQ(piece->x(), kOverPlate.x);
            EXPECT_EQ(root->getChildIndex(piece.get()), root->numChildren() - 1);
        }
        // Done: later presses and releases over it change nothing.
        piece->setVisible(true);
        ms(rt::Runtime::kSettleMs);  // shown again just after a release: let it settle
        // Aims at wherever the piece ended up, home in the first row and over the plate in the
        // second. There a drag that still worked would score again and move the plate to frame 3.
        pressAt(middle(*piece));
        releaseAt(middle(*piece));
        EXPECT_EQ(done, 1);
        EXPECT_EQ(plate->currentFrame(), 2);
        // removeAll after a hit changes nothing either.
        rt::Point at{piece->x(), piece->y()};
        d->removeAll();
        EXPECT_EQ((rt::Point{piece->x(), piece->y()}), at);
        EXPECT_EQ(handDrop->alpha(), 0);
        EXPECT_EQ(plate->currentFrame(), 2);
        // The next row needs the plate on frame 1 and the piece at home and draggable, none of
        // which a hit leaves behind.
        reload();
    }
}

// Built with the constructor's defaults; the callback looks at the screen when it runs.
TEST_F(ReusablesDrag, WithTheDefaultsTheCallbackFindsTheDropFinished) {
    int home = root->getChildIndex(piece.get());
    // The starting values differ from those expected, so a field the callback failed to fill in
    // cannot pass by accident.
    struct Seen {
        int plateFrame = 0, index = -1, pieceFrame = 0;
        bool visible = true, buttonMode = true, dragging = true;
        rt::Point at;
        double hintAlpha = -1;
    } seen;
    auto d = inModule([&] {
        return rt::make<dragClass>(piece, plate, root, [&] {
            ++done;
            // Copied inside the callback and compared afterwards, which proves that the drop was
            // complete before the callback ran and not merely by the end of the release.
            seen = {plate->currentFrame(), root->getChildIndex(piece.get()), piece->currentFrame(),
                    piece->visible(),      piece->buttonMode(),              runtime().dragged() != nullptr,
                    {piece->x(), piece->y()}, handDrop->alpha()};
        }, handDrag, handDrop);
    });
    pressAt(kOnCupcake);
    EXPECT_EQ(piece->currentFrame(), 1) << "_frame 1 by default";
    EXPECT_EQ(handDrop->currentFrame(), 2) << "no _iteratie by default: one frame on";
    moveTo(kOverPlate);
    releaseAt(kOverPlate);
    // Stops here if the callback did not run, as seen would hold only its starting values.
    ASSERT_EQ(done, 1);
    EXPECT_EQ(seen.plateFrame, 2);
    EXPECT_FALSE(seen.visible) << "hidden by default";
    EXPECT_EQ(seen.at, (rt::Point{300, 320})) << "sent back by default";
    EXPECT_EQ(seen.index, home);
    EXPECT_FALSE(seen.buttonMode);
    EXPECT_FALSE(seen.dragging);
    EXPECT_EQ(seen.hintAlpha, 0);
    EXPECT_EQ(seen.pieceFrame, 1);
}

// The piece shows _frame while held and after a hit, frame 1 again after a miss; the
// target counts where it is at the moment of release.
TEST_F(ReusablesDrag, HeldLookAndAMovedTarget) {
    auto d = inModule([&] {
        return rt::make<dragClass>(piece, plate, root, [this] { ++done; }, handDrag, handDrop, false, true, "glow",
                                   dragClass::kNone, 2);
    });
    pressAt(kOnCupcake);
    EXPECT_EQ(piece->currentFrame(), 2);
    // Moved while the piece is already held, so a target area remembered from construction or from
    // the press would give a hit at the old place.
    plate->setX(450);
    plate->setY(200);
    moveTo(kOverPlate);  // where the plate was
    releaseAt(kOverPlate);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(piece->currentFrame(), 1);

    // The miss left the piece at home and still draggable, so the same press works again; the
    // plate stays at (450, 200).
    pressAt(kOnCupcake);
    EXPECT_EQ(piece->currentFrame(), 2);
    moveTo({450, 200});
    releaseAt({450, 200});
    EXPECT_EQ(done, 1);
    EXPECT_EQ(plate->currentFrame(), 2);
    EXPECT_EQ(piece->currentFrame(), 2) << "keeps its held look";
}

TEST_F(ReusablesDrag, BoundingBoxOverlapAloneIsAHit) {
    auto d = make(piece);
    pressAt(kOnCupcake);
    // The piece's registration point lands 105 right of and 90 above kOverPlate, where only the
    // corners of the two boxes meet.
    rt::Point corner{745, 250};
    moveTo(corner);
    // Make sure this really is a bounding-box-only overlap: no point is on both drawings.
    rt::Rect a = piece->getBounds(), b = plate->getBounds();
    // Without an overlap the loops below would have nothing to visit and would pass without
    // proving anything.
    ASSERT_TRUE(a.intersects(b));
    // Walks the shared rectangle in steps of one unit, from the larger left and top edges to the
    // smaller right and bottom ones.
    for (double x = std::max(a.x, b.x); x < std::min(a.right(), b.right()); x += 1)
        for (double y = std::max(a.y, b.y); y < std::min(a.bottom(), b.bottom()); y += 1)
            ASSERT_FALSE(piece->hitTestPoint(x, y, true) && plate->hitTestPoint(x, y, true)) << x << "," << y;
    releaseAt(corner);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(plate->currentFrame(), 2);
}

TEST_F(ReusablesDrag, MissGoesHomeAndTheHintAdvancesAtEveryPress) {
    int home = root->getChildIndex(piece.get());
    auto d = make(piece);
    int hint0 = handDrop->currentFrame();
    // The second round starts from what the first miss restored, so it also shows that the piece
    // can be picked up again.
    for (int miss = 0; miss < 2; ++miss) {
        pressAt(kOnCupcake);
        moveTo(kAway);
        runtime().hidePointer();
        releaseAt(kAway);
        EXPECT_TRUE(runtime().pointerVisible());
        EXPECT_EQ(piece->x(), 300);
        EXPECT_EQ(piece->y(), 320);
        EXPECT_EQ(root->getChildIndex(piece.get()), home);
        EXPECT_EQ(piece->currentFrame(), 1);
        EXPECT_EQ(handDrag->alpha(), 1);
        EXPECT_EQ(handDrop->alpha(), 0);
        EXPECT_TRUE(piece->buttonMode());
    }
    pressAt(kOnCupcake);
    // Three presses, three frames on: a miss hides the hint but does not rewind it.
    EXPECT_EQ(handDrop->currentFrame(), hint0 + 3);
    releaseAt(kOnCupcake);
    EXPECT_EQ(done, 0);
}

TEST_F(ReusablesDrag, InstancesSharingAHintAddUpTheirPresses) {
    auto a = make(piece);
    auto b = make(donut);
    pressAt(kOnCupcake);
    releaseAt(kOnCupcake);
    EXPECT_EQ(handDrop->currentFrame(), 2);
    pressAt({440 + 30, 320});  // on the doughnut's ring
    // The count lives in the hint clip's own frame. Were it kept per instance, the doughnut's
    // first press would show frame 2 again.
    EXPECT_EQ(handDrop->currentFrame(), 3);
}

TEST_F(ReusablesDrag, GivenIteratieShowsThatFrame) {
    auto d = make(piece, false, true, 3);
    for (int i = 0; i < 2; ++i) {
        pressAt(kOnCupcake);
        // Frame 3 on both presses; a hint that moved on from there would show 4 the second time.
        EXPECT_EQ(handDrop->currentFrame(), 3);
        releaseAt(kOnCupcake);
    }
}

// Any release ends the drag, also one that lands beside the piece's drawing (here in the
// doughnut's hole, which its origin sits on while it is held): a miss away from the plate,
// a hit over it.
TEST_F(ReusablesDrag, AReleaseBesideThePieceIsStillItsRelease) {
    auto d = make(donut);
    // The doughnut rests at (440, 320) with its hole in the middle, so the press has to be 30 to
    // the side to touch it. Once held, its origin jumps to the pointer and the hole lies under it.
    pressAt({440 + 30, 320});
    ASSERT_EQ(runtime().dragged(), donut.get());
    moveTo({470, 320});
    // If the drawing were under the pointer, the release would land on the piece and the test
    // would no longer cover its case.
    ASSERT_FALSE(donut->hitTestPoint(470, 320, true)) << "the pointer is over the hole";
    releaseAt({470, 320});
    EXPECT_EQ(runtime().dragged(), nullptr);
    EXPECT_EQ(donut->x(), 440) << "a miss sends it home";
    EXPECT_EQ(handDrag->alpha(), 1);
    EXPECT_EQ(handDrop->alpha(), 0);

    pressAt({440 + 30, 320});
    moveTo(kOverPlate);
    ASSERT_FALSE(donut->hitTestPoint(kOverPlate.x, kOverPlate.y, true));
    releaseAt(kOverPlate);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(plate->currentFrame(), 2);
    EXPECT_EQ(runtime().dragged(), nullptr);
}

TEST_F(ReusablesDrag, RemoveAllWhileWaitingDetaches) {
    auto d = make(piece);
    d->removeAll();
    EXPECT_FALSE(piece->buttonMode());
    // None of a press's effects may show: no drag, the drop hint still on frame 1 and handDrag
    // still visible.
    pressAt(kOnCupcake);
    EXPECT_EQ(runtime().dragged(), nullptr);
    EXPECT_EQ(handDrop->currentFrame(), 1);
    EXPECT_EQ(handDrag->alpha(), 1);
}

}  // namespace
}  // namespace reustest
