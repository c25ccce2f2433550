#include "platform/render/Damage.h"

#include <algorithm>

namespace plat {

namespace {
PixelBox clip(const PixelBox& b, int w, int h) {
    return {std::max(0, b.x0), std::max(0, b.y0), std::min(w, b.x1), std::min(h, b.y1)};
}
}  // namespace

void Damage::begin() {
    ++gen_;
    count_ = 0;
    touched_ = 0;
    oldOrder_.clear();
    newBounds_.clear();
    inPlace_.clear();
    raw_.clear();
    covers_.clear();
}

void Damage::mark(const PixelBox& b, int by) {
    if (!b.empty()) raw_.push_back({b, by});
}

void Damage::markPiece(const Slot& s, int by) {
    if (s.footprint.empty()) {
        mark(s.bounds, by);
        return;
    }
    for (const PixelBox& b : s.footprint) mark(b, by);
}

void Damage::add(const void* who, uint64_t look, const PixelBox& bounds, const PixelBox& opaque,
                 const PixelBox* footprint, int footprintCount) {
    // Covers smaller than this hide too little to be worth testing every mark against.
    constexpr long long kMinCover = 32 * 32;
    if (opaque.area() >= kMinCover) covers_.push_back({count_, opaque});
    auto [it, fresh] = slots_.try_emplace(who);
    Slot& s = it->second;
    int old = -1;
    bool same = false;
    PixelBox keep = bounds;
    bool changed = fresh;
    if (fresh || s.gen != gen_) ++touched_;
    if (!fresh && s.gen == gen_) {
        // Drawn twice in one frame: both places count as this piece's area.
        mark(bounds, count_);
        keep = s.bounds.united(bounds);
        footprint = nullptr, footprintCount = 0;
    } else if (!fresh) {
        if (s.look != look || !(s.bounds == bounds)) {
            markPiece(s, count_);
            changed = true;
        } else {
            same = s.order == count_;
        }
        old = s.order;
    }
    s.footprint.assign(footprint, footprint + footprintCount);
    s.gen = gen_;
    s.look = look;
    s.bounds = keep;
    if (changed) markPiece(s, count_);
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
    // Every piece of the last frame drawn again: none vanished, nothing to look for.
    for (auto it = slots_.begin(); touched_ != slots_.size() && it != slots_.end();) {
        if (it->second.gen != gen_) {
            markPiece(it->second, -1);
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }
    // A piece that moved under or over another changes what covers what: no mark is
    // taken as hidden in such a frame.
    const bool reordered = damageReordered();

    marks_.clear();
    for (const Mark& m : raw_) {
        if (!reordered && hidden(m.box, m.by)) continue;
        PixelBox b = clip(m.box, width, height);
        if (!b.empty()) marks_.push_back(b);
    }
    boxes_.clear();
    if (int(marks_.size()) > kMaxBoxes) {
        tiles(width, height);
        return boxes_;
    }
    // Each box joins the set after swallowing every box it overlaps, so the set stays
    // disjoint.
    for (PixelBox b : marks_) {
        for (bool again = true; again;) {
            again = false;
            for (size_t i = 0; i < boxes_.size(); ++i) {
                if (!boxes_[i].intersects(b)) continue;
                b = b.united(boxes_[i]);
                boxes_[i] = boxes_.back();
                boxes_.pop_back();
                again = true;
                break;
            }
        }
        boxes_.push_back(b);
    }
    return boxes_;
}

// Many scattered changes (a hundred snowflakes) merged box by box grow into a few boxes over
// most of the stage; marked on a grid of tiles instead, they repaint little more than
// themselves. Each row of tiles gives a box per run of marked tiles, and a run that
// continues the same run of the row above extends that box, so the boxes stay disjoint.
void Damage::tiles(int width, int height) {
    const int cols = (width + kTile - 1) / kTile, rows = (height + kTile - 1) / kTile;
    grid_.assign(size_t(cols) * size_t(rows), 0);
    for (const PixelBox& b : marks_)
        for (int ty = b.y0 / kTile; ty <= (b.y1 - 1) / kTile; ++ty)
            std::fill_n(grid_.begin() + ty * cols + b.x0 / kTile, (b.x1 - 1) / kTile - b.x0 / kTile + 1, 1);
    open_.clear();  // boxes of the row above, by their run: index into boxes_
    next_.clear();
    for (int ty = 0; ty < rows; ++ty) {
        const uint8_t* row = grid_.data() + size_t(ty) * cols;
        const int y0 = ty * kTile, y1 = std::min(height, y0 + kTile);
        next_.clear();
        size_t above = 0;
        for (int tx = 0; tx < cols;) {
            if (!row[tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < cols && row[end]) ++end;
            const int x0 = tx * kTile, x1 = std::min(width, end * kTile);
            while (above < open_.size() && boxes_[open_[above]].x0 < x0) ++above;
            if (above < open_.size() && boxes_[open_[above]].x0 == x0 && boxes_[open_[above]].x1 == x1) {
                boxes_[open_[above]].y1 = y1;
                next_.push_back(open_[above]);
            } else {
                next_.push_back(boxes_.size());
                boxes_.push_back({x0, y0, x1, y1});
            }
            tx = end;
        }
        open_.swap(next_);
    }
}

}  // namespace plat
