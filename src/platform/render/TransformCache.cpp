/*
 * Swaps repeated resampling for a plain copy by keeping art already drawn under a rounded
 * transform. place() splits the translation into whole pixels and a phase, looks up the rounded
 * key, and on a miss either hands back the source or resamples it into a new entry. What it may
 * make is bounded by seen_, the pixels already made this frame and makeRoom(). nextFrame()
 * advances the counter that dates every entry, so it has to run once per frame for eviction to
 * work.
 */
#include "platform/render/TransformCache.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {
constexpr double kLinearSteps = 4096;
constexpr int kPhases = 8;
constexpr int kMaxSide = 2048;
constexpr double kSmallSide = 32;

// Matrices that round alike share a copy: 0.5 and 0.5001 both give 2048. An error of half a step
// moves a point 2048 pixels out by a quarter of a pixel.
int32_t q(double v) { return int32_t(std::lround(v * kLinearSteps)); }
}  // namespace

size_t TransformCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.id * 0x9E3779B97F4A7C15ull;
    for (int32_t v : {k.a, k.b, k.c, k.d, int32_t(k.fx), int32_t(k.fy)})
        h = (h ^ uint32_t(v)) * 0x100000001B3ull;
    // The high bits are folded down because seen_ picks its slot from the low 14 bits of this
    // hash.
    return size_t(h ^ (h >> 29));
}

void TransformCache::nextFrame() {
    ++frame_;
    madeThisFrame_ = 0;
    if (frame_ % 64 != 0) return;
    for (auto it = map_.begin(); it != map_.end();) {
        if (it->second.lastUsed + (it->second.small ? kSmallIdleFrames : kIdleFrames) < frame_) {
            // Has to mirror the sum place() adds for an entry, or bytes_ drifts away from what the
            // map holds.
            bytes_ -= it->second.px.size() * 4 + it->second.runs.bytes();
            it = map_.erase(it);
        } else {
            ++it;
        }
    }
}

bool TransformCache::makeRoom(size_t want) {
    if (bytes_ + want <= kBudgetBytes) return true;
    // Drop what was not drawn in the last two frames, oldest first.
    std::vector<std::pair<uint64_t, Key>> old;
    // Copies drawn in this frame stay, since a Placement already handed out points into their
    // pixels.
    for (auto& [k, e] : map_)
        if (e.lastUsed + 1 < frame_) old.emplace_back(e.lastUsed, k);
    std::sort(old.begin(), old.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [used, k] : old) {
        if (bytes_ + want <= kBudgetBytes) break;
        auto it = map_.find(k);
        bytes_ -= it->second.px.size() * 4 + it->second.runs.bytes();
        map_.erase(it);
    }
    return bytes_ + want <= kBudgetBytes;
}

Path TransformCache::draw(const Canvas& dst, uint64_t id, const Image& src, const rt::Matrix& m,
                          double alpha) {
    Placement p = place(id, src, m);
    Path path = composite(dst, p.image, p.m, alpha);
    return p.cached ? Path::Straight : path;
}

TransformCache::Placement TransformCache::place(uint64_t id, const Image& src, const rt::Matrix& m) {
    // Small art (snowflakes) moves in quarters of a pixel, which nobody sees on a drawing that
    // size, so each of a hundred falling flakes cycles through 16 copies rather than 64.
    const double side = std::max(std::abs(m.a) + std::abs(m.c), std::abs(m.b) + std::abs(m.d));
    const bool small = side * std::max(src.width, src.height) <= kSmallSide;
    const int phases = small ? kPhases / 2 : kPhases;
    // floor keeps the phase positive left of the origin: -0.25 becomes pixel -1 and phase 6 of 8.
    double ix = std::floor(m.tx), iy = std::floor(m.ty);
    int fx = int(std::lround((m.tx - ix) * phases)), fy = int(std::lround((m.ty - iy) * phases));
    // A fraction can round up to a whole pixel: 10.97 gives phase 8 of 8, which becomes pixel 11
    // at phase 0.
    if (fx == phases) fx = 0, ix += 1;
    if (fy == phases) fy = 0, iy += 1;
    fx *= kPhases / phases, fy *= kPhases / phases;
    if (std::abs(ix) > 1e6 || std::abs(iy) > 1e6) return {};
    // Unturned, unscaled art (falling flakes, a steered basket) needs no rounding of its
    // linear part.
    Key key = m.movesOnly() ? Key{id, int32_t(kLinearSteps), 0, 0, int32_t(kLinearSteps), int8_t(fx), int8_t(fy)}
                    : Key{id, q(m.a), q(m.b), q(m.c), q(m.d), int8_t(fx), int8_t(fy)};

    auto it = map_.find(key);
    if (it == map_.end()) {
        size_t h = KeyHash{}(key);
        // The low bit is set in what is stored, so a used slot is never zero, the mark of an empty
        // one. A transform that lands on a taken slot overwrites it.
        uint64_t& slot = seen_[h % seen_.size()];
        rt::Matrix phase{m.a, m.b, m.c, m.d, double(fx) / kPhases, double(fy) / kPhases};
        rt::Rect box = phase.apply(rt::Rect{0, 0, double(src.width), double(src.height)});
        int ox = int(std::floor(box.x)), oy = int(std::floor(box.y));
        int w = int(std::ceil(box.right())) - ox, h2 = int(std::ceil(box.bottom())) - oy;
        bool seenBefore = slot == (h | 1);
        slot = h | 1;
        const size_t area = size_t(std::max(w, 0)) * size_t(std::max(h2, 0));
        // makeRoom() comes last so that nothing is evicted for a copy another test refuses. After
        // a copy of 150,000 pixels a second one would reach 300,000, over the 262,144 allowed, and
        // is drawn directly; its slot is already marked, so a later frame can make it.
        if (!seenBefore || w <= 0 || h2 <= 0 || w > kMaxSide || h2 > kMaxSide ||
            (madeThisFrame_ > 0 && madeThisFrame_ + area > kMadePerFrame) || !makeRoom(area * 4))
            return {src, m, false};
        madeThisFrame_ += area;
        Entry e;
        e.w = w, e.h = h2, e.ox = ox, e.oy = oy;
        e.small = small;
        e.px.assign(area, 0u);
        Canvas c{e.px.data(), w, w, h2};
        rt::Matrix shifted = phase;
        // Moves the box's corner to the bitmap's first pixel; the returned matrix adds ox and oy
        // back.
        shifted.tx -= ox;
        shifted.ty -= oy;
        composite(c, src, shifted, 1);
        e.runs = Runs::of(Image{e.px.data(), w, w, h2});
        bytes_ += e.px.size() * 4 + e.runs.bytes();
        ++made_;
        it = map_.emplace(key, std::move(e)).first;
    } else {
        ++hits_;
    }
    Entry& e = it->second;
    e.lastUsed = frame_;
    // The image and its runs point into the map's entry, which stays at its address when the map
    // grows.
    return {Image{e.px.data(), e.w, e.w, e.h, &e.runs}, rt::Matrix{1, 0, 0, 1, ix + e.ox, iy + e.oy}, true};
}

}  // namespace plat
