#include "platform/render/Damage.h"

#include <algorithm>

namespace plat {

namespace {
PixelBox unite(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
PixelBox clip(const PixelBox& b, int w, int h) {
    return {std::max(0, b.x0), std::max(0, b.y0), std::min(w, b.x1), std::min(h, b.y1)};
}
}  // namespace

void Damage::begin() {
    ++gen_;
    count_ = 0;
    oldOrder_.clear();
    newBounds_.clear();
    inPlace_.clear();
    raw_.clear();
    covers_.clear();
}

void Damage::mark(const PixelBox& b, int by) {
    if (!b.empty()) raw_.push_back({b, by});
}

void Damage::add(const void* who, uint64_t look, const PixelBox& bounds, const PixelBox& opaque) {
    // Covers smaller than this hide too little to be worth testing every mark against.
    constexpr long long kMinCover = 32 * 32;
    if (opaque.area() >= kMinCover) covers_.push_back({count_, opaque});
    auto [it, fresh] = slots_.try_emplace(who);
    Slot& s = it->second;
    int old = -1;
    bool same = false;
    PixelBox keep = bounds;
    if (fresh) {
        mark(bounds, count_);
    } else if (s.gen == gen_) {
        // Drawn twice in one frame: both places count as this piece's area.
        mark(bounds, count_);
        keep = unite(s.bounds, bounds);
    } else {
        if (s.look != look || !(s.bounds == bounds)) {
            mark(s.bounds, count_);
            mark(bounds, count_);
        } else {
            same = s.order == count_;
        }
        old = s.order;
    }
    s.gen = gen_;
    s.look = look;
    s.bounds = keep;
    s.order = count_++;
    oldOrder_.push_back(old);
    newBounds_.push_back(bounds);
    inPlace_.push_back(same);
}

// Pieces kept from the last frame whose order among themselves changed: all but a longest
// run that kept its order are repainted, so every pair that swapped has one side repainted.
// True when any was.
bool Damage::damageReordered() {
    const int n = int(oldOrder_.size());
    bool sorted = true;
    for (int i = 0, last = -1; i < n && sorted; ++i) {
        if (oldOrder_[i] < 0) continue;
        sorted = oldOrder_[i] > last;
        last = oldOrder_[i];
    }
    if (sorted) return false;
    // Longest increasing subsequence of the old places, by patience sorting.
    tails_.clear();
    tailAt_.clear();
    prev_.assign(size_t(n), -1);
    for (int i = 0; i < n; ++i) {
        int v = oldOrder_[i];
        if (v < 0) continue;
        auto pos = std::lower_bound(tails_.begin(), tails_.end(), v) - tails_.begin();
        if (pos > 0) prev_[size_t(i)] = tailAt_[size_t(pos - 1)];
        if (size_t(pos) == tails_.size()) {
            tails_.push_back(v);
            tailAt_.push_back(i);
        } else {
            tails_[size_t(pos)] = v;
            tailAt_[size_t(pos)] = i;
        }
    }
    keep_.assign(size_t(n), 0);
    for (int i = tailAt_.empty() ? -1 : tailAt_.back(); i >= 0; i = prev_[size_t(i)]) keep_[size_t(i)] = 1;
    for (int i = 0; i < n; ++i)
        if (oldOrder_[i] >= 0 && !keep_[size_t(i)]) mark(newBounds_[size_t(i)], -1);
    return true;
}

// A change wholly under the opaque cover of a piece drawn after it shows nothing: the
// pixels there are that piece's and what lies over it, whose own changes are marked.
bool Damage::hidden(const PixelBox& b, int by) const {
    if (by < 0) return false;
    for (const Cover& c : covers_)
        if (c.at > by && c.box.x0 <= b.x0 && c.box.y0 <= b.y0 && b.x1 <= c.box.x1 && b.y1 <= c.box.y1) return true;
    return false;
}

int Damage::lastCovering(const PixelBox& b) const {
    for (auto it = covers_.rbegin(); it != covers_.rend(); ++it)
        if (it->box.x0 <= b.x0 && it->box.y0 <= b.y0 && b.x1 <= it->box.x1 && b.y1 <= it->box.y1) return it->at;
    return -1;
}

const std::vector<PixelBox>& Damage::finish(int width, int height) {
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (it->second.gen != gen_) {
            mark(it->second.bounds, -1);
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }
    // A piece that moved under or over another changes what covers what: no mark is
    // taken as hidden in such a frame.
    const bool reordered = damageReordered();

    // Each box joins the set after swallowing every box it overlaps, so the set stays
    // disjoint; past kMaxBoxes it also swallows the box whose union grows least.
    boxes_.clear();
    for (const Mark& m : raw_) {
        if (!reordered && hidden(m.box, m.by)) continue;
        PixelBox b = clip(m.box, width, height);
        if (b.empty()) continue;
        for (bool again = true; again;) {
            again = false;
            for (size_t i = 0; i < boxes_.size(); ++i) {
                if (!boxes_[i].intersects(b)) continue;
                b = unite(b, boxes_[i]);
                boxes_[i] = boxes_.back();
                boxes_.pop_back();
                again = true;
                break;
            }
            if (!again && int(boxes_.size()) >= kMaxBoxes) {
                size_t best = 0;
                long long grow = -1;
                for (size_t i = 0; i < boxes_.size(); ++i) {
                    long long g = unite(b, boxes_[i]).area() - b.area() - boxes_[i].area();
                    if (grow < 0 || g < grow) grow = g, best = i;
                }
                b = unite(b, boxes_[best]);
                boxes_[best] = boxes_.back();
                boxes_.pop_back();
                again = true;
            }
        }
        boxes_.push_back(b);
    }
    return boxes_;
}

}  // namespace plat
