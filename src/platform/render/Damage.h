#pragma once
// What changed on the canvas between two frames. Each frame the renderer reports, in
// drawing order, what it puts straight onto the canvas: who drew it (node identity), a hash
// of all that decides its pixels, and the pixels it may touch. The areas of new, changed,
// reordered and vanished pieces, old and new, are merged into a few disjoint boxes.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Compositor.h"

namespace plat {

class Damage {
public:
    // Most boxes kept; more are merged, the pair that grows least first.
    static constexpr int kMaxBoxes = 8;

    void begin();
    void add(const void* who, uint64_t look, const PixelBox& bounds);
    // The boxes to repaint, clipped to a canvas of this size, disjoint.
    const std::vector<PixelBox>& finish(int width, int height);
    // Forgets the last frame: everything drawn next is new.
    void reset() { slots_.clear(); }

    size_t tracked() const { return slots_.size(); }

private:
    struct Slot {
        uint64_t gen = 0;
        uint64_t look = 0;
        PixelBox bounds;
        int order = 0;
    };
    void mark(const PixelBox& b);
    void damageReordered();

    std::unordered_map<const void*, Slot> slots_;
    uint64_t gen_ = 0;
    int count_ = 0;
    // Last frame's place of each piece kept from it (-1: new), in this frame's order.
    std::vector<int> oldOrder_;
    std::vector<PixelBox> newBounds_;
    std::vector<int> tails_, tailAt_, prev_;
    std::vector<char> keep_;
    std::vector<PixelBox> raw_, boxes_;
};

}  // namespace plat
