#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Glow.h"
#include "platform/render/SvgGraphic.h"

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

rt::Rect extent(const Canvas& c) { return {0, 0, double(c.width), double(c.height)}; }
Image view(const Canvas& c) { return {c.px, c.stride, c.width, c.height}; }
}  // namespace

Renderer::Renderer(int w, int h)
    : width_(std::max(1, w)),
      height_(std::max(1, h)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      canvas_(canvasOf(surface_)) {}

Renderer::~Renderer() { cairo_surface_destroy(surface_); }

const uint32_t* Renderer::pixels() const { return canvas_.px; }

int Renderer::stride() const { return canvas_.stride * 4; }

uint32_t Renderer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return canvas_.row(y)[x];
}

bool Renderer::writePng(const std::string& path) const {
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void Renderer::begin(uint32_t background) {
    cairo_surface_flush(surface_);
    transforms_.nextFrame();
    fill(canvas_, background);
}

void Renderer::end() {
    // The pixels were written directly: Cairo users of surface() must see them.
    cairo_surface_mark_dirty(surface_);
    ++stats_.frames;
}

void Renderer::render(const rt::Stage& stage) {
    const auto version = rt::DisplayObject::drawVersion();
    if (skipUnchanged_ && drawn_ && &stage == lastStage_ && version == lastVersion_) {
        ++stats_.unchangedFrames;
        return;
    }
    begin(stage.color());
    for (const auto& child : stage.children()) drawNode(canvas_, *child, rt::Matrix{}, 1, 0);
    end();
    lastStage_ = &stage;
    lastVersion_ = version;
    drawn_ = true;
    texts_.sweep();
}

void Renderer::renderNode(const rt::DisplayObject& node, const rt::Matrix& toImage,
                          uint32_t background) {
    begin(background);
    drawNode(canvas_, node, toImage, 1, 0);
    end();
    drawn_ = false;  // the stage frame is gone from the image
}

void Renderer::paint(const Canvas& dst, const Raster& r, const rt::Matrix& m, double alpha) {
    rt::Matrix d = m * rasterToNode(r);
    bool turnedOrScaled = std::abs(d.a - 1) > 1e-6 || std::abs(d.d - 1) > 1e-6 ||
                          std::abs(d.b) > 1e-9 || std::abs(d.c) > 1e-9;
    if (turnedOrScaled)
        count(transforms_.draw(dst, r.id, imageOf(r.surface), d, alpha));
    else
        count(composite(dst, imageOf(r.surface), d, alpha));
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

void Renderer::drawNode(const Canvas& dst, const rt::DisplayObject& node, const rt::Matrix& parent,
                        double alpha, int depth) {
    if (!node.visible()) return;
    double a = alpha * node.alpha();
    if (a < kMinAlpha) return;
    rt::Matrix m = parent * node.matrix();
    if (node.filters().empty())
        drawContent(dst, node, m, a, depth);
    else
        drawFiltered(dst, node, m, a, depth);
}

void Renderer::drawContent(const Canvas& dst, const rt::DisplayObject& node, const rt::Matrix& m,
                           double alpha, int depth) {
    switch (node.kind()) {
        case rt::NodeKind::Shape: {
            const auto& g = static_cast<const rt::Shape&>(node).graphic();
            auto svg = dynamic_cast<const SvgGraphic*>(g.get());
            if (!svg || !m.apply(svg->bounds()).intersects(extent(dst))) return;
            if (const Raster* r = svg->raster(m.maxScale())) paint(dst, *r, m, alpha);
            return;
        }
        case rt::NodeKind::Text: {
            const auto& field = static_cast<const rt::TextField&>(node);
            rt::Rect box{0, 0, field.boxWidth(), field.boxHeight()};
            if (!m.apply(box).intersects(extent(dst))) return;
            if (const Raster* r = texts_.get(field, m.maxScale())) paint(dst, *r, m, alpha);
            return;
        }
        case rt::NodeKind::Bitmap:
            drawBitmap(dst, static_cast<const rt::Bitmap&>(node), m, alpha);
            return;
        case rt::NodeKind::Container:
        case rt::NodeKind::Clip:
        case rt::NodeKind::Stage:
            break;
    }
    const auto& box = static_cast<const rt::Container&>(node);
    if (alpha >= 1 || box.numChildren() <= 1) {
        // A single child fades exactly as the group would, without an offscreen pass.
        for (const auto& c : box.children()) drawNode(dst, *c, m, alpha, depth);
        return;
    }
    drawGroup(dst, box, m, alpha, depth);
}

void Renderer::drawGroup(const Canvas& dst, const rt::Container& node, const rt::Matrix& m,
                         double alpha, int depth) {
    // Overlapping children of a faded container must not show through each other: they are
    // drawn opaque offscreen and the result is faded as one.
    rt::Rect area = intersect(outward(m.apply(node.localBounds())), extent(dst));
    if (area.empty()) return;
    int w = std::min(int(area.width), kMaxLayerSide), h = std::min(int(area.height), kMaxLayerSide);
    ++stats_.groups;
    Canvas off = layer(depth, w, h);
    rt::Matrix shift{1, 0, 0, 1, -area.x, -area.y};
    for (const auto& c : node.children()) drawNode(off, *c, shift * m, 1, depth + 1);
    composite(dst, view(off), rt::Matrix{1, 0, 0, 1, area.x, area.y}, alpha);
}

void Renderer::drawBitmap(const Canvas& dst, const rt::Bitmap& node, const rt::Matrix& m, double alpha) {
    const auto& data = node.data();
    if (!data || data->width <= 0 || data->height <= 0 || data->width > kMaxBitmapSide ||
        data->height > kMaxBitmapSide ||
        data->pixels.size() < size_t(data->width) * size_t(data->height))
        return;
    Image img{data->pixels.data(), data->width, data->width, data->height};
    count(composite(dst, img, m, alpha));
}

void Renderer::drawFiltered(const Canvas& dst, const rt::DisplayObject& node, const rt::Matrix& m,
                            double alpha, int depth) {
    int reachX = 0, reachY = 0;
    for (const auto& f : node.filters()) {
        reachX += glowReach(f.blurX);
        reachY += glowReach(f.blurY);
    }
    rt::Rect drawn = outward(m.apply(node.localBounds()));
    rt::Rect area{drawn.x - reachX, drawn.y - reachY, drawn.width + 2 * reachX,
                  drawn.height + 2 * reachY};
    // Parts further off the canvas than the glow reaches cannot show.
    rt::Rect reachable{-double(reachX), -double(reachY), dst.width + 2.0 * reachX,
                       dst.height + 2.0 * reachY};
    area = intersect(area, reachable);
    if (area.empty()) return;
    int w = std::min(int(area.width), kMaxLayerSide), h = std::min(int(area.height), kMaxLayerSide);
    ++stats_.glows;

    Canvas off = layer(depth, w, h);
    rt::Matrix shift{1, 0, 0, 1, -area.x, -area.y};
    drawContent(off, node, shift * m, 1, depth + 1);
    for (const auto& f : node.filters())
        applyGlow(reinterpret_cast<uint8_t*>(off.px), off.stride * 4, w, h, f, glowScratch_);
    composite(dst, view(off), rt::Matrix{1, 0, 0, 1, area.x, area.y}, alpha);
}

}  // namespace plat
