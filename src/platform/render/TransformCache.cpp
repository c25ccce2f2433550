#include "platform/render/TransformCache.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace plat {

namespace {
constexpr double kLinearSteps = 4096;
constexpr int kPhases = 8;
constexpr int kMaxSide = 2048;
constexpr double kSmallSide = 32;

int32_t q(double v) { return int32_t(std::lround(v * kLinearSteps)); }
}  // namespace

size_t TransformCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.id * 0x9E3779B97F4A7C15ull;
    for (int32_t v : {k.a, k.b, k.c, k.d, int32_t(k.fx), int32_t(k.fy)})
        h = (h ^ uint32_t(v)) * 0x100000001B3ull;
    return size_t(h ^ (h >> 29));
}

TransformCache::Entry* TransformCache::find(const Key& key, size_t hash) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = home(hash); slots_[i].entry; i = (i + 1) & mask)
        if (slots_[i].hash == hash && slots_[i].entry->key == key) return slots_[i].entry.get();
    return nullptr;
}

void TransformCache::insert(size_t hash, std::unique_ptr<Entry> entry) {
    if ((count_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old(std::max<size_t>(64, slots_.size() * 2));
        old.swap(slots_);
        shift_ = 64 - std::countr_zero(slots_.size());
        count_ = 0;
        for (Slot& s : old)
            if (s.entry) insert(s.hash, std::move(s.entry));
    }
    const size_t mask = slots_.size() - 1;
    size_t i = home(hash);
    while (slots_[i].entry) i = (i + 1) & mask;
    slots_[i] = {hash, std::move(entry)};
    ++count_;
}

void TransformCache::erase(size_t slot) {
    const size_t mask = slots_.size() - 1;
    size_t gap = slot;
    for (size_t i = (slot + 1) & mask; slots_[i].entry; i = (i + 1) & mask) {
        // A slot may fill the gap if the gap lies between its home and it.
        const size_t from = home(slots_[i].hash);
        if (((i - from) & mask) >= ((i - gap) & mask)) {
            slots_[gap] = std::move(slots_[i]);
            gap = i;
        }
    }
    slots_[gap] = {};
    --count_;
}

void TransformCache::drop(size_t slot) {
    const Entry& e = *slots_[slot].entry;
    bytes_ -= e.px.size() * 4 + e.runs.bytes();
    erase(slot);
}

void TransformCache::nextFrame() {
    ++frame_;
    madeThisFrame_ = 0;
    if (frame_ % 64 != 0) return;
    // A slot moved back into the one just emptied is looked at again.
    for (size_t i = 0; i < slots_.size();) {
        if (slots_[i].entry && slots_[i].entry->lastUsed + kIdleFrames < frame_) {
            drop(i);
        } else {
            ++i;
        }
    }
}

bool TransformCache::makeRoom(size_t want) {
    if (bytes_ + want <= kBudgetBytes) return true;
    // Drop what was not drawn in the last two frames, oldest first.
    std::vector<std::pair<uint64_t, const Entry*>> old;
    for (const Slot& s : slots_)
        if (s.entry && s.entry->lastUsed + 1 < frame_) old.emplace_back(s.entry->lastUsed, s.entry.get());
    std::stable_sort(old.begin(), old.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [used, e] : old) {
        if (bytes_ + want <= kBudgetBytes) break;
        const size_t mask = slots_.size() - 1;
        size_t i = home(KeyHash{}(e->key));
        while (slots_[i].entry.get() != e) i = (i + 1) & mask;
        drop(i);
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
    double ix = std::floor(m.tx), iy = std::floor(m.ty);
    int fx = int(std::lround((m.tx - ix) * phases)), fy = int(std::lround((m.ty - iy) * phases));
    if (fx == phases) fx = 0, ix += 1;
    if (fy == phases) fy = 0, iy += 1;
    fx *= kPhases / phases, fy *= kPhases / phases;
    if (std::abs(ix) > 1e6 || std::abs(iy) > 1e6) return {};
    // Unturned, unscaled art (falling flakes, a steered basket) needs no rounding of its
    // linear part.
    Key key = m.movesOnly() ? Key{id, int32_t(kLinearSteps), 0, 0, int32_t(kLinearSteps), int8_t(fx), int8_t(fy)}
                    : Key{id, q(m.a), q(m.b), q(m.c), q(m.d), int8_t(fx), int8_t(fy)};

    const size_t h = KeyHash{}(key);
    Entry* found = find(key, h);
    if (!found) {
        uint64_t& slot = seen_[h % seen_.size()];
        rt::Matrix phase{m.a, m.b, m.c, m.d, double(fx) / kPhases, double(fy) / kPhases};
        rt::Rect box = phase.apply(rt::Rect{0, 0, double(src.width), double(src.height)});
        int ox = int(std::floor(box.x)), oy = int(std::floor(box.y));
        int w = int(std::ceil(box.right())) - ox, h2 = int(std::ceil(box.bottom())) - oy;
        bool seenBefore = slot == (h | 1);
        slot = h | 1;
        const size_t area = size_t(std::max(w, 0)) * size_t(std::max(h2, 0));
        if (!seenBefore || w <= 0 || h2 <= 0 || w > kMaxSide || h2 > kMaxSide ||
            (madeThisFrame_ > 0 && madeThisFrame_ + area > kMadePerFrame) || !makeRoom(area * 4))
            return {src, m, false};
        madeThisFrame_ += area;
        auto made = std::make_unique<Entry>();
        Entry& e = *made;
        e.key = key;
        e.w = w, e.h = h2, e.ox = ox, e.oy = oy;
        e.px.assign(area, 0u);
        Canvas c{e.px.data(), w, w, h2};
        rt::Matrix shifted = phase;
        shifted.tx -= ox;
        shifted.ty -= oy;
        composite(c, src, shifted, 1);
        e.runs = Runs::of(Image{e.px.data(), w, w, h2});
        bytes_ += e.px.size() * 4 + e.runs.bytes();
        ++made_;
        found = made.get();
        insert(h, std::move(made));
    } else {
        ++hits_;
    }
    Entry& e = *found;
    e.lastUsed = frame_;
    return {Image{e.px.data(), e.w, e.w, e.h, &e.runs}, rt::Matrix{1, 0, 0, 1, ix + e.ox, iy + e.oy}, true};
}

}  // namespace plat
