#pragma once
// What changed on the canvas between two frames. Each frame the renderer reports, in
// drawing order, what it puts straight onto the canvas: who drew it (node identity), a hash
// of all that decides its pixels, and the pixels it may touch. The areas of new, changed,
// reordered and vanished pieces, old and new, are merged into disjoint boxes.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Compositor.h"

namespace plat {

class Damage {
public:
    // Up to this many changes are merged box by box where they overlap; more are marked on
    // a grid of kTile-pixel tiles, which gives as many boxes as the changes need.
    static constexpr int kMaxBoxes = 16;
    static constexpr int kTile = 16;

    void begin();
    // opaque: pixels the piece covers wholly; a change under them cannot show. footprint:
    // boxes within bounds that hold every pixel the piece touches (none: all of bounds), so
    // a mostly clear piece that moves marks only where it has pixels, then and now.
    void add(const void* who, uint64_t look, const PixelBox& bounds, const PixelBox& opaque = {},
             const PixelBox* footprint = nullptr, int footprintCount = 0);
    // The boxes to repaint, clipped to a canvas of this size, disjoint.
    const std::vector<PixelBox>& finish(int width, int height);
    // Forgets the last frame: everything drawn next is new.
    void reset() { slots_.clear(); }

    size_t tracked() const { return slots_.size(); }

    // Per piece of this frame, in drawing order: the same piece as last frame at the same
    // place in the order, with the same look and bounds (so its pixels are the same).
    const std::vector<char>& inPlace() const { return inPlace_; }
    // The last piece of this frame whose opaque cover holds the box wholly (-1: none): what
    // lies under it there need not be drawn.
    int lastCovering(const PixelBox& box) const;
    // Whether piece i of this frame lies wholly under the opaque cover of a later piece.
    bool covered(int i) const { return hidden(newBounds_[size_t(i)], i); }
    // Per piece of this frame, in drawing order: the pixels it may touch.
    const std::vector<PixelBox>& bounds() const { return newBounds_; }

private:
    struct Slot {
        uint64_t gen = 0;
        uint64_t look = 0;
        PixelBox bounds;
        int order = 0;
        std::vector<PixelBox> footprint;  // empty: all of bounds
    };
    void markPiece(const Slot& s, int by);
    // by: the piece whose change it is (a later piece's opaque cover may hide it), -1 none.
    void mark(const PixelBox& b, int by);
    bool damageReordered();
    bool hidden(const PixelBox& b, int by) const;
    void tiles(int width, int height);

    std::unordered_map<const void*, Slot> slots_;
    uint64_t gen_ = 0;
    int count_ = 0;
    size_t touched_ = 0;  // slots drawn this frame
    // Last frame's place of each piece kept from it (-1: new), in this frame's order.
    std::vector<int> oldOrder_;
    std::vector<PixelBox> newBounds_;
    std::vector<int> tails_, tailAt_, prev_;
    std::vector<char> keep_, inPlace_;
    struct Mark {
        PixelBox box;
        int by;
    };
    std::vector<Mark> raw_;
    std::vector<PixelBox> marks_, boxes_;
    std::vector<uint8_t> grid_;
    std::vector<size_t> open_, next_;
    // Opaque covers of this frame's pieces large enough to be worth testing, in order.
    struct Cover {
        int at;
        PixelBox box;
    };
    std::vector<Cover> covers_;
};

}  // namespace plat
