#include "platform/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/render/Glow.h"
#include "platform/render/Raster.h"
#include "platform/render/RasterGraphic.h"

namespace plat {

namespace {
// Nodes fainter than this draw nothing.
constexpr double kMinAlpha = 1.0 / 512;
// Largest side of the offscreen canvas of a faded group or a filtered node.
constexpr int kMaxLayerSide = 4096;
constexpr int kMaxBitmapSide = 16384;

rt::Rect outward(const rt::Rect& r) {
    double l = std::floor(r.x), t = std::floor(r.y);
    return {l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t};
}

rt::Rect intersect(const rt::Rect& a, const rt::Rect& b) {
    double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    double r = std::min(a.right(), b.right()), bt = std::min(a.bottom(), b.bottom());
    if (r <= l || bt <= t) return {};
    return {l, t, r - l, bt - t};
}

// Far-off coordinates are clamped so they cannot overflow int. Rounded down or up from the
// truncation, which is exact here and cheaper than floor and ceil without SSE4.1 (every
// piece of every frame asks four times).
int floorPixel(double v) {
    v = std::clamp(v, -1e8, 1e8);
    const int i = int(v);
    return i - (v < i);
}
int ceilPixel(double v) {
    v = std::clamp(v, -1e8, 1e8);
    const int i = int(v);
    return i + (v > i);
}

// The pixels an image op covers wholly: its opaque rectangle, when copied straight unfaded.
PixelBox opaqueCover(const DrawOp& op) {
    double x, y;
    if (!op.image.runs || op.image.runs->opaque.empty() || fadeOf(op.alpha) < 256 || !placedStraight(op.m, x, y) ||
        std::abs(x) > 1e6 || std::abs(y) > 1e6)
        return {};
    const PixelBox& o = op.image.runs->opaque;
    return {o.x0 + int(x), o.y0 + int(y), o.x1 + int(x), o.y1 + int(y)};
}

// Whether an image op hides the whole target, so nothing drawn before it shows.
bool coversAll(const DrawOp& op, int w, int h) {
    return op.kind == DrawOp::Kind::Image && op.opaque.x0 <= 0 && op.opaque.y0 <= 0 && op.opaque.x1 >= w &&
           op.opaque.y1 >= h;
}

// Whole pixels around r, one more on each side for rounding at the edges.
PixelBox padded(const rt::Rect& r) {
    return {floorPixel(r.x) - 1, floorPixel(r.y) - 1, ceilPixel(r.right()) + 1, ceilPixel(r.bottom()) + 1};
}

struct Hash {
    uint64_t h = 0xCBF29CE484222325ull;
    Hash& add(uint64_t v) {
        h = (h ^ v) * 0x100000001B3ull;
        h ^= h >> 31;
        return *this;
    }
    Hash& add(double v) { return add(std::bit_cast<uint64_t>(v)); }
    Hash& add(const rt::Matrix& m) { return add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty); }
};
}  // namespace

void DrawList::clear() {
    ops_.clear();
    footprints_.clear();
    held_.clear();
    cover_ = nullptr;
    skipping_ = abandoned_ = false;
}

DrawList::CoverPath DrawList::pathOf(int op) const {
    CoverPath path;
    for (const rt::DisplayObject* n = ops_[size_t(op)].node; n; n = n->parent()) path.push_back(n);
    return path;
}

void DrawList::skipUnder(const CoverPath& path) {
    cover_ = path.empty() ? nullptr : &path;
    skipping_ = cover_ != nullptr;
    abandoned_ = false;
}

bool DrawList::coverHolds(int w, int h) const {
    return cover_ && !skipping_ && !abandoned_ && !ops_.empty() && ops_[0].node == cover_->front() &&
           coversAll(ops_[0], w, h);
}

namespace {
// Children last drawn first: the first that covers is the topmost.
bool coverUnder(const rt::DisplayObject& n, const rt::Matrix& parent, const rt::Rect& target,
                DrawList::CoverPath& path) {
    if (!n.visible() || n.alpha() < 1 || !n.filters().empty()) return false;
    const rt::Matrix m = parent * n.matrix();
    switch (n.kind()) {
        case rt::NodeKind::Shape: {
            const auto& g = static_cast<const rt::Shape&>(n).graphic();
            if (!g || !g->drawable()) return false;
            const rt::Rect b = m.apply(g->bounds());
            if (b.x > target.x || b.y > target.y || b.right() < target.right() || b.bottom() < target.bottom())
                return false;
            break;
        }
        case rt::NodeKind::Text:
        case rt::NodeKind::Bitmap:
            return false;
        case rt::NodeKind::Container:
        case rt::NodeKind::Clip:
        case rt::NodeKind::Stage: {
            const auto& kids = static_cast<const rt::Container&>(n).children();
            auto it = kids.rbegin();
            while (it != kids.rend() && !coverUnder(**it, m, target, path)) ++it;
            if (it == kids.rend()) return false;
            break;
        }
    }
    path.push_back(&n);
    return true;
}
}  // namespace

DrawList::CoverPath DrawList::findCover(const rt::DisplayObject& root, int width, int height) {
    CoverPath path;
    if (!coverUnder(root, rt::Matrix{}, rt::Rect{0, 0, double(width), double(height)}, path)) path.clear();
    return path;
}

void DrawList::add(const rt::DisplayObject& n, const rt::Matrix& parent, int width, int height) {
    node(n, parent, 1, width, height);
}

void DrawList::node(const rt::DisplayObject& n, const rt::Matrix& parent, double alpha, int w, int h) {
    if (abandoned_ || !n.visible()) return;
    if (skipping_) {
        // Only the cover's ancestors lead to it; everything else walked before it is under it.
        if (&n == cover_->front())
            skipping_ = false;
        else if (std::find(cover_->begin() + 1, cover_->end(), &n) == cover_->end())
            return;
    }
    double a = alpha * n.alpha();
    if (a < kMinAlpha) return;
    rt::Matrix m = parent * n.matrix();
    if (n.filters().empty())
        content(n, m, a, w, h);
    else
        filtered(n, m, a, w, h);
}

void DrawList::content(const rt::DisplayObject& n, const rt::Matrix& m, double alpha, int w, int h) {
    const rt::Rect extent{0, 0, double(w), double(h)};
    switch (n.kind()) {
        case rt::NodeKind::Shape: {
            const auto& g = static_cast<const rt::Shape&>(n).graphic();
            // Only a RasterGraphic answers drawable().
            auto svg = g && g->drawable() ? static_cast<const RasterGraphic*>(g.get()) : nullptr;
            if (!svg || !m.apply(svg->bounds()).intersects(extent)) return;
            const double scale = m.maxScale();
            const bool rescaled = PassingScales::rescaled(static_cast<const rt::Shape&>(n).drawnScales(), scale);
            if (const Raster* r = svg->raster(scale, rescaled)) raster(n, *r, m, alpha);
            return;
        }
        case rt::NodeKind::Text: {
            const auto& field = static_cast<const rt::TextField&>(n);
            rt::Rect box{0, 0, field.boxWidth(), field.boxHeight()};
            if (!m.apply(box).intersects(extent)) return;
            if (const Raster* r = texts_.get(field, m.maxScale())) raster(n, *r, m, alpha);
            return;
        }
        case rt::NodeKind::Bitmap: {
            const auto& data = static_cast<const rt::Bitmap&>(n).data();
            if (!data || data->width <= 0 || data->height <= 0 || data->width > kMaxBitmapSide ||
                data->height > kMaxBitmapSide ||
                data->pixels.size() < size_t(data->width) * size_t(data->height))
                return;
            Image img{data->pixels.data(), data->width, data->width, data->height};
            // A picture never changes (its data is shared const), so its turned copies keep.
            double x, y;
            image(n, bitmaps_.of(data), img, m, !placedStraight(m, x, y), alpha);
            return;
        }
        case rt::NodeKind::Container:
        case rt::NodeKind::Clip:
        case rt::NodeKind::Stage:
            break;
    }
    const auto& box = static_cast<const rt::Container&>(n);
    if (alpha >= 1 || box.numChildren() <= 1) {
        // A single child fades exactly as the group would, without an offscreen pass.
        for (const auto& c : box.children()) node(*c, m, alpha, w, h);
        return;
    }
    group(box, m, alpha, w, h);
}

void DrawList::raster(const rt::DisplayObject& n, const Raster& r, const rt::Matrix& m, double alpha) {
    held_.push_back(r.pixels);
    rt::Matrix d = m * rasterToNode(r);
    // Art moved by fractions of a pixel (a basket steered by tilt, a falling flake) is
    // resampled as much as turned art, and comes back to the same sub-pixel phases.
    double x, y;
    image(n, r.id, r.pixels->rasterImage(), d, !placedStraight(d, x, y), alpha);
}

void DrawList::image(const rt::DisplayObject& n, uint64_t id, const Image& img, const rt::Matrix& d,
                     bool mayCache, double alpha) {
    // Built in place: a snowy frame appends a hundred of these.
    DrawOp& op = ops_.emplace_back();
    op.node = &n;
    op.alpha = alpha;
    op.image = img;
    op.m = d;
    bool cached = false;
    if (mayCache) {
        auto p = transforms_.place(id, img, d);
        if (!p.image.px) {
            ops_.pop_back();
            return;
        }
        op.image = p.image;
        op.m = p.m;
        cached = p.cached;
    }
    op.bounds = padded(op.m.apply(rt::Rect{0, 0, double(op.image.width), double(op.image.height)}));
    op.opaque = opaqueCover(op);
    if (op.image.runs && !op.image.runs->content.empty() && op.m.movesOnly()) {
        op.footFrom = int(footprints_.size());
        for (const PixelBox& b : op.image.runs->content)
            footprints_.push_back(padded(op.m.apply(rt::Rect{double(b.x0), double(b.y0), double(b.x1 - b.x0), double(b.y1 - b.y0)})));
        op.footTo = int(footprints_.size());
    }
    // The cached copy is a function of the source and d, so d stands for both paths.
    op.look = Hash{}.add(uint64_t(DrawOp::Kind::Image)).add(id).add(uint64_t(cached)).add(d).add(alpha).h;
}

void DrawList::group(const rt::Container& n, const rt::Matrix& m, double alpha, int w, int h) {
    // A cover inside a layer hides nothing outside it.
    if (skipping_) {
        abandoned_ = true;
        return;
    }
    // Overlapping children of a faded container must not show through each other: they are
    // drawn opaque offscreen and the result is faded as one.
    rt::Rect area = intersect(outward(m.apply(n.localBounds())), rt::Rect{0, 0, double(w), double(h)});
    if (area.empty()) return;
    int lw = std::min(int(area.width), kMaxLayerSide), lh = std::min(int(area.height), kMaxLayerSide);
    size_t at = ops_.size();
    DrawOp op;
    op.kind = DrawOp::Kind::Group;
    op.node = &n;
    op.alpha = alpha;
    op.area = {int(area.x), int(area.y), int(area.x) + lw, int(area.y) + lh};
    ops_.push_back(op);
    rt::Matrix shift{1, 0, 0, 1, -area.x, -area.y};
    for (const auto& c : n.children()) node(*c, shift * m, 1, lw, lh);
    closeLayer(at);
}

void DrawList::filtered(const rt::DisplayObject& n, const rt::Matrix& exact, double alpha, int w, int h) {
    if (skipping_) {
        abandoned_ = true;
        return;
    }
    // Placed on whole pixels, a glowing piece that only moves (rising points) holds the
    // same layer from frame to frame, which is then kept blurred rather than blurred again
    // on every frame it moves.
    rt::Matrix m = exact;
    m.tx = std::round(m.tx);
    m.ty = std::round(m.ty);
    int reachX = 0, reachY = 0;
    for (const auto& f : n.filters()) {
        reachX += glowReach(f.blurX);
        reachY += glowReach(f.blurY);
    }
    rt::Rect drawn = outward(m.apply(n.localBounds()));
    rt::Rect area{drawn.x - reachX, drawn.y - reachY, drawn.width + 2 * reachX,
                  drawn.height + 2 * reachY};
    // Parts further off the target than the glow reaches cannot show.
    rt::Rect reachable{-double(reachX), -double(reachY), w + 2.0 * reachX, h + 2.0 * reachY};
    area = intersect(area, reachable);
    if (area.empty()) return;
    int lw = std::min(int(area.width), kMaxLayerSide), lh = std::min(int(area.height), kMaxLayerSide);
    size_t at = ops_.size();
    DrawOp op;
    op.kind = DrawOp::Kind::Glow;
    op.node = &n;
    op.alpha = alpha;
    op.area = {int(area.x), int(area.y), int(area.x) + lw, int(area.y) + lh};
    ops_.push_back(op);
    rt::Matrix shift{1, 0, 0, 1, -area.x, -area.y};
    content(n, shift * m, 1, lw, lh);
    closeLayer(at);
}

void DrawList::closeLayer(size_t at) {
    DrawOp& op = ops_[at];
    op.end = int(ops_.size());
    op.bounds = {op.area.x0 - 1, op.area.y0 - 1, op.area.x1 + 1, op.area.y1 + 1};
    Hash h;
    h.add(uint64_t(op.kind)).add(op.alpha);
    h.add(uint64_t(uint32_t(op.area.x0)) << 32 | uint32_t(op.area.y0));
    h.add(uint64_t(uint32_t(op.area.x1)) << 32 | uint32_t(op.area.y1));
    Hash inside;
    if (op.kind == DrawOp::Kind::Glow)
        for (const auto& f : op.node->filters())
            inside.add(uint64_t(f.color)).add(f.alpha).add(f.blurX).add(f.blurY).add(f.strength);
    for (size_t i = at + 1; i < ops_.size(); ++i) inside.add(ops_[i].look);
    op.look = h.add(inside.h).h;
    if (op.kind == DrawOp::Kind::Glow)
        op.content = inside.add(uint64_t(uint32_t(op.area.x1 - op.area.x0)) << 32 | uint32_t(op.area.y1 - op.area.y0)).h;
}

}  // namespace plat
