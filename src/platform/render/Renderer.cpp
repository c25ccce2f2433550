#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/render/Glow.h"

namespace plat {

namespace {
Image view(const Canvas& c) { return {c.px, c.stride, c.width, c.height}; }

bool touches(const Canvas& dst, const PixelBox& b) {
    if (dst.clipCount <= 0) return true;
    for (int i = 0; i < dst.clipCount; ++i)
        if (dst.clips[i].intersects(b)) return true;
    return false;
}
}  // namespace

Renderer::Renderer(int w, int h)
    : width_(std::max(1, w)),
      height_(std::max(1, h)),
      frame_(width_, height_),
      canvas_(frame_.canvas()),
      below_(width_, height_) {}

Renderer::~Renderer() { list_.clear(); }

const uint32_t* Renderer::pixels() const { return canvas_.px; }

int Renderer::stride() const { return canvas_.stride * 4; }

uint32_t Renderer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return canvas_.row(y)[x];
}

void Renderer::render(const rt::Stage& stage) {
    const auto version = rt::DisplayObject::drawVersion();
    if (skipUnchanged_ && drawn_ && &stage == lastStage_ && version == lastVersion_) {
        ++stats_.unchangedFrames;
        return;
    }
    // Another stage, or an image overwritten by renderNode: nothing of the last frame stands.
    bool whole = !incremental_ || !drawn_ || &stage != lastStage_;
    if (!drawn_ || &stage != lastStage_) {
        damage_.reset();
        forgetSettled();
    }
    if (&stage != lastStage_) cover_.clear();
    transforms_.nextFrame();
    keptLayers_.nextFrame();
    auto build = [&] {
        for (const auto& child : stage.children()) list_.add(*child, rt::Matrix{}, width_, height_);
    };
    // What last frame's cover hid is not walked. If the cover has gone (moved, faded,
    // removed), the topmost drawing that may cover the stage is tried, so a new screen's
    // backdrop over the scene it hides spares the scene from its first frame; failing
    // that, the list is built again whole.
    auto coveredBy = [&](const DrawList::CoverPath& path) {
        list_.clear();
        list_.skipUnder(path);
        build();
        return list_.coverHolds(width_, height_);
    };
    bool covered = !cover_.empty() && coveredBy(cover_);
    if (!covered && (!cover_.empty() || !drawn_)) {
        foundCover_ = DrawList::findCover(stage, width_, height_);
        covered = !foundCover_.empty() && foundCover_ != cover_ && coveredBy(foundCover_);
    }
    if (covered) {
        ++stats_.coveredFrames;
    } else {
        list_.clear();
        build();
    }
    chooseBoxes(whole);
    // Pieces are the list's ops outside any layer, and only an image has an opaque cover.
    const int top = damage_.lastCovering(PixelBox{0, 0, width_, height_});
    if (top >= 0)
        cover_ = list_.pathOf(pieceOps_[size_t(top)]);
    else
        cover_.clear();
    if (incremental_) {
        settle(stage.color());
    } else {
        forgetSettled();  // drawn whole, from nothing kept
    }
    paintFrame(stage.color(), true);
    lastStage_ = &stage;
    lastVersion_ = version;
    drawn_ = true;
    texts_.sweep();
    bitmaps_.sweep();
}

void Renderer::renderNode(const rt::DisplayObject& node, const rt::Matrix& toImage,
                          uint32_t background) {
    transforms_.nextFrame();
    keptLayers_.nextFrame();
    list_.clear();
    list_.add(node, toImage, width_, height_);
    repainted_.assign(1, PixelBox{0, 0, width_, height_});
    forgetSettled();
    paintFrame(background, false);
    drawn_ = false;  // the stage frame is gone from the image
}

void Renderer::chooseBoxes(bool whole) {
    // Every piece put straight onto the canvas is compared with the last frame, even when
    // drawing whole, so the next frame knows what stands.
    const auto& ops = list_.ops();
    damage_.begin();
    pieceOps_.clear();
    const PixelBox stageBox{0, 0, width_, height_};
    for (int i = 0; i < int(ops.size());) {
        const DrawOp& op = ops[size_t(i)];
        pieceOps_.push_back(i);
        footprint_.clear();
        for (int k = op.footFrom; k < op.footTo; ++k)
            if (list_.footprints()[size_t(k)].intersects(stageBox)) footprint_.push_back(list_.footprints()[size_t(k)]);
        // A piece with no pixels on the stage still needs a footprint, or all its bounds count.
        if (op.footTo > op.footFrom && footprint_.empty()) footprint_.push_back({});
        damage_.add(op.node, op.look, op.bounds, op.opaque, footprint_.data(), int(footprint_.size()));
        i = op.kind == DrawOp::Kind::Image ? i + 1 : op.end;
    }
    pieceOps_.push_back(int(ops.size()));
    const auto& boxes = damage_.finish(width_, height_);
    long long area = 0;
    for (const auto& b : boxes) area += b.area();
    if (whole || double(area) > kIncrementalShare * double(width_) * double(height_)) {
        repainted_.assign(1, PixelBox{0, 0, width_, height_});
    } else {
        repainted_.assign(boxes.begin(), boxes.end());
        ++stats_.partialFrames;
    }
    // Top to bottom, so a piece finds the boxes beside it without looking at all of them.
    std::sort(repainted_.begin(), repainted_.end(), [](const PixelBox& a, const PixelBox& b) { return a.y0 < b.y0; });
    tallestBox_ = 0;
    for (const auto& b : repainted_) tallestBox_ = std::max(tallestBox_, b.y1 - b.y0);
}

// The settled bottom is a run of pieces from the first that have each stayed unchanged in
// place for kSettleFrames. It shrinks to the first piece that changed (repainting the image
// where the pieces let go had drawn) and grows by drawing newly settled pieces onto it.
void Renderer::settle(uint32_t background) {
    const auto& inPlace = damage_.inPlace();
    const int n = int(inPlace.size());
    if (background != settledBackground_) settled_ = 0;
    settledBackground_ = background;
    int first = 0;
    while (first < n && inPlace[size_t(first)]) ++first;
    // A piece in place was at the same index last frame, so its streak is kept.
    streak_.resize(size_t(n), 0);
    for (int i = 0; i < n; ++i) streak_[size_t(i)] = inPlace[size_t(i)] ? streak_[size_t(i)] + 1 : 0;

    if (settled_ > first) {
        PixelBox stale;
        for (int i = first; i < settled_ && i < int(lastBounds_.size()); ++i) stale = stale.united(lastBounds_[size_t(i)]);
        stale = {std::max(0, stale.x0), std::max(0, stale.y0), std::min(width_, stale.x1), std::min(height_, stale.y1)};
        settled_ = first;
        if (settled_ > 0 && !stale.empty()) {
            Canvas c = below_.canvas();
            c.clips = &stale;
            c.clipCount = 1;
            fill(c, background);
            drawOps(c, 0, pieceOps_[size_t(settled_)], 0);
        }
        ++stats_.settledRedraws;
    }
    int target = settled_;
    while (target < first && streak_[size_t(target)] >= kSettleFrames) ++target;
    if (target > settled_) {
        Canvas c = below_.canvas();
        if (settled_ == 0) fill(c, background);
        drawOps(c, pieceOps_[size_t(settled_)], pieceOps_[size_t(target)], 0);
        stats_.settledDraws += size_t(target - settled_);
        settled_ = target;
    }
    settledOps_ = pieceOps_[size_t(settled_)];
    lastBounds_.assign(damage_.bounds().begin(), damage_.bounds().end());
}

void Renderer::paintFrame(uint32_t background, bool stageFrame) {
    Canvas dst = canvas_;
    dst.clips = repainted_.data();
    dst.clipCount = int(repainted_.size());
    if (dst.clipCount > 0 && !stageFrame) {
        fill(dst, background);
        drawOps(dst, 0, int(list_.ops().size()), 0);
    } else if (dst.clipCount > 0) {
        // A piece above the settled bottom whose opaque cover holds every box (a full-stage
        // board over the scene) is where drawing starts: nothing under it shows.
        PixelBox all = repainted_[0];
        for (const auto& b : repainted_) all = all.united(b);
        int from = damage_.lastCovering(all);
        if (from < settled_) {
            from = settled_;
            if (settled_ > 0) {
                copyInto(dst, below_.image());
            } else {
                fill(dst, background);
            }
        }
        // Pieces under an opaque cover drawn after them cannot show.
        for (int k = from, n = int(pieceOps_.size()) - 1; k < n; ++k)
            if (!damage_.covered(k)) drawOps(dst, pieceOps_[size_t(k)], pieceOps_[size_t(k) + 1], 0);
    }
    list_.clear();
    ++stats_.frames;
}

void Renderer::count(Path p) {
    if (p == Path::Straight) ++stats_.straightBlits;
    if (p == Path::Resampled) ++stats_.resampledBlits;
}

Canvas Renderer::layer(int depth, int w, int h) {
    if (int(layers_.size()) <= depth) layers_.resize(size_t(depth) + 1);
    auto& buf = layers_[size_t(depth)];
    size_t n = size_t(w) * size_t(h);
    if (buf.size() < n) buf.resize(n);
    std::fill_n(buf.begin(), n, 0u);
    return {buf.data(), w, w, h};
}

void Renderer::drawOps(const Canvas& dst, int from, int to, int depth) {
    const auto& ops = list_.ops();
    // With many boxes (scattered snow), each piece is drawn into the few it touches rather
    // than looking over all of them for every row it covers. Only the stage canvas has
    // boxes; the offscreen layers drawn inside drawLayer have none, so this list is not
    // rewritten while a piece is being drawn through it.
    const bool narrow = dst.clipCount > kFewBoxes;
    for (int i = from; i < to;) {
        const DrawOp& op = ops[size_t(i)];
        Canvas c = dst;
        if (narrow) {
            touched_.clear();
            // The stage's boxes are sorted by their top: those that can reach the piece start
            // no higher than its top less the tallest box.
            const bool sorted = dst.clips == repainted_.data();
            int k = 0;
            if (sorted)
                k = int(std::lower_bound(repainted_.begin(), repainted_.end(), op.bounds.y0 - tallestBox_,
                                         [](const PixelBox& b, int y) { return b.y0 < y; }) -
                        repainted_.begin());
            for (; k < dst.clipCount; ++k) {
                if (sorted && dst.clips[k].y0 >= op.bounds.y1) break;
                if (dst.clips[k].intersects(op.bounds)) touched_.push_back(dst.clips[k]);
            }
            c.clips = touched_.data();
            c.clipCount = int(touched_.size());
        }
        bool hit = narrow ? c.clipCount > 0 : touches(dst, op.bounds);
        if (op.kind == DrawOp::Kind::Image) {
            if (hit) count(composite(c, op.image, op.m, op.alpha));
            ++i;
            continue;
        }
        if (hit) drawLayer(c, op, i, depth);
        i = op.end;
    }
}

void Renderer::drawLayer(const Canvas& dst, const DrawOp& op, int at, int depth) {
    // The offscreen canvas is drawn whole even when only part of it shows, so a glow
    // blurs exactly what a full frame would.
    int w = op.area.x1 - op.area.x0, h = op.area.y1 - op.area.y0;
    const rt::Matrix at0{1, 0, 0, 1, double(op.area.x0), double(op.area.y0)};
    const bool glow = op.kind == DrawOp::Kind::Glow;
    if (glow)
        if (const Image* kept = keptLayers_.find(op.content, w, h)) {
            ++stats_.keptGlows;
            composite(dst, *kept, at0, op.alpha);
            return;
        }
    Canvas off = layer(depth, w, h);
    drawOps(off, at + 1, op.end, depth + 1);
    if (glow) {
        ++stats_.glows;
        for (const auto& f : op.node->filters())
            applyGlow(reinterpret_cast<uint8_t*>(off.px), off.stride * 4, w, h, f, glowScratch_);
        keptLayers_.offer(op.content, view(off));
    } else {
        ++stats_.groups;
    }
    composite(dst, view(off), at0, op.alpha);
}

}  // namespace plat
