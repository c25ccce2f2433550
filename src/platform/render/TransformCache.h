#pragma once
// Bitmaps already resampled for one rotation/scale and sub-pixel phase, so art that stays
// turned or scaled (most placed art, and instances of one animation in step) is copied
// straight on later frames instead of resampled again.
//
// A transform is cached only once it has been seen twice: art animated through ever new
// transforms is resampled directly and allocates nothing.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Compositor.h"

namespace plat {

class TransformCache {
public:
    // Pixels kept at most; least recently used transforms go first. A figure that sways
    // goes through its transforms in a cycle, and a cycle larger than the budget misses on
    // every frame (least recently used is always the next one wanted): the menu's heroine,
    // about 230 x 290 pixels, needs 55 of them (14.7 MB), so the budget holds her with room
    // for a second figure or what the previous screen left.
    static constexpr size_t kBudgetBytes = 24u << 20;
    // Pixels of new copies made in one frame, beyond the first: a large figure starting to
    // sway meets several transforms a second time in one frame (three copies of 150,000
    // pixels on level 2's hub), and making them all took a frame past 6 ms. The rest are
    // resampled directly this frame and copied on a later one.
    static constexpr size_t kMadePerFrame = 256u << 10;

    // What to composite for src (identified by id: a new id for every new bitmap) under m:
    // a cached resampled copy at a whole-pixel offset, or src itself under m. The copy stays
    // valid until the next frame starts. A null image means nothing can land.
    struct Placement {
        Image image;
        rt::Matrix m;
        bool cached = false;
    };
    Placement place(uint64_t id, const Image& src, const rt::Matrix& m);
    // place() and composite in one.
    Path draw(const Canvas& dst, uint64_t id, const Image& src, const rt::Matrix& m, double alpha);
    // Marks the start of a frame (for the recency of entries). Now and then it lets go of
    // copies not drawn for a while, so a screen left behind does not hold its memory.
    void nextFrame();
    static constexpr uint64_t kIdleFrames = 120;
    // A copy of small art (a snowflake's, at most 32 pixels a side) is let go only after
    // kSmallIdleFrames undrawn: a falling flake comes back to each of its 16 sub-pixel phases
    // less often than kIdleFrames, so its copies were made again, two a frame under the
    // catch game's snow. A thousand of them are 4 MB.
    static constexpr uint64_t kSmallIdleFrames = 1200;

    size_t entries() const { return map_.size(); }
    size_t bytes() const { return bytes_; }
    size_t hits() const { return hits_; }
    // Copies resampled into the cache (each a miss of a transform seen before).
    size_t made() const { return made_; }

private:
    struct Key {
        uint64_t id;
        int32_t a, b, c, d;  // linear part, 1/4096 steps
        int8_t fx, fy;       // sub-pixel phase, eighths of a pixel
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::vector<uint32_t> px;
        Runs runs;
        int w = 0, h = 0, ox = 0, oy = 0;  // offset from the whole-pixel translation
        uint64_t lastUsed = 0;
        bool small = false;  // of small art: quarter-pixel phases, kept longer
    };
    bool makeRoom(size_t want);

    std::unordered_map<Key, Entry, KeyHash> map_;
    // Transforms seen once, by hash; collisions only cost an early cache entry.
    std::array<uint64_t, 16384> seen_{};
    size_t bytes_ = 0, hits_ = 0, made_ = 0;
    size_t madeThisFrame_ = 0;  // pixels
    uint64_t frame_ = 1;
};

}  // namespace plat
