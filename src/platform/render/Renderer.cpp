#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Glow.h"
#include "platform/render/SvgGraphic.h"

namespace plat {

namespace {
// Nodes fainter than this draw nothing.
constexpr double kMinAlpha = 1.0 / 512;
// Largest side of the offscreen image of a filtered node.
constexpr int kMaxFilterSide = 4096;
constexpr double kMaxBitmapSide = 16384;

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
}  // namespace

Renderer::Renderer(int w, int h)
    : width_(std::max(1, w)),
      height_(std::max(1, h)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      cr_(cairo_create(surface_)) {
    target_ = {0, 0, double(width_), double(height_)};
}

Renderer::~Renderer() {
    for (auto* s : scratch_)
        if (s) cairo_surface_destroy(s);
    for (auto& [key, e] : bitmaps_) cairo_surface_destroy(e.surface);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

const uint32_t* Renderer::pixels() const {
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface_));
}

int Renderer::stride() const { return cairo_image_surface_get_stride(surface_); }

uint32_t Renderer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    auto row = reinterpret_cast<const uint8_t*>(pixels()) + size_t(y) * stride();
    return reinterpret_cast<const uint32_t*>(row)[x];
}

bool Renderer::writePng(const std::string& path) const {
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void Renderer::clear(uint32_t rgb) {
    cairo_identity_matrix(cr_);
    cairo_reset_clip(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr_, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

void Renderer::render(const rt::Stage& stage) {
    const auto version = rt::DisplayObject::drawVersion();
    if (skipUnchanged_ && drawn_ && &stage == lastStage_ && version == lastVersion_) {
        ++stats_.unchangedFrames;
        return;
    }
    clear(stage.color());
    target_ = {0, 0, double(width_), double(height_)};
    for (const auto& child : stage.children()) drawNode(cr_, *child, rt::Matrix{}, 1, 0);
    cairo_surface_flush(surface_);
    lastStage_ = &stage;
    lastVersion_ = version;
    drawn_ = true;
    ++stats_.frames;
    texts_.sweep();
}

void Renderer::renderNode(const rt::DisplayObject& node, const rt::Matrix& toImage,
                          uint32_t background) {
    clear(background);
    target_ = {0, 0, double(width_), double(height_)};
    drawNode(cr_, node, toImage, 1, 0);
    cairo_surface_flush(surface_);
    drawn_ = false;  // the stage frame is gone from the image
    ++stats_.frames;
}

void Renderer::drawNode(cairo_t* cr, const rt::DisplayObject& node, const rt::Matrix& parent,
                        double alpha, int depth) {
    if (!node.visible()) return;
    double a = alpha * node.alpha();
    if (a < kMinAlpha) return;
    rt::Matrix m = parent * node.matrix();
    if (node.filters().empty())
        drawContent(cr, node, m, a, depth);
    else
        drawFiltered(cr, node, m, a, depth);
}

void Renderer::paint(cairo_t* cr, const Raster& r, const rt::Matrix& m, double alpha) {
    if (paintRaster(cr, r, m, alpha))
        ++stats_.straightBlits;
    else
        ++stats_.resampledBlits;
}

void Renderer::drawContent(cairo_t* cr, const rt::DisplayObject& node, const rt::Matrix& m,
                           double alpha, int depth) {
    switch (node.kind()) {
        case rt::NodeKind::Shape: {
            const auto& g = static_cast<const rt::Shape&>(node).graphic();
            auto svg = dynamic_cast<const SvgGraphic*>(g.get());
            if (!svg || !m.apply(svg->bounds()).intersects(target_)) return;
            if (const Raster* r = svg->raster(m.maxScale())) paint(cr, *r, m, alpha);
            return;
        }
        case rt::NodeKind::Text: {
            const auto& field = static_cast<const rt::TextField&>(node);
            rt::Rect box{0, 0, field.boxWidth(), field.boxHeight()};
            if (!m.apply(box).intersects(target_)) return;
            if (const Raster* r = texts_.get(field, m.maxScale())) paint(cr, *r, m, alpha);
            return;
        }
        case rt::NodeKind::Bitmap:
            drawBitmap(cr, static_cast<const rt::Bitmap&>(node), m, alpha);
            return;
        case rt::NodeKind::Container:
        case rt::NodeKind::Clip:
        case rt::NodeKind::Stage:
            break;
    }
    const auto& box = static_cast<const rt::Container&>(node);
    const auto& children = box.children();
    if (alpha >= 1 || children.size() <= 1) {
        // A single child fades exactly as the group would, without an offscreen pass.
        for (const auto& c : children) drawNode(cr, *c, m, alpha, depth);
        return;
    }
    // Overlapping children of a faded container must not show through each other.
    rt::Rect area = intersect(outward(m.apply(node.localBounds())), target_);
    if (area.empty()) return;
    ++stats_.groups;
    cairo_save(cr);
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_clip(cr);
    cairo_push_group(cr);
    for (const auto& c : children) drawNode(cr, *c, m, 1, depth);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void Renderer::drawBitmap(cairo_t* cr, const rt::Bitmap& node, const rt::Matrix& m, double alpha) {
    const auto& data = node.data();
    if (!data || data->width <= 0 || data->height <= 0 || data->width > kMaxBitmapSide ||
        data->height > kMaxBitmapSide ||
        data->pixels.size() < size_t(data->width) * size_t(data->height))
        return;
    if (!m.apply(rt::Rect{0, 0, double(data->width), double(data->height)}).intersects(target_))
        return;
    auto& e = bitmaps_[data.get()];
    std::weak_ptr<const rt::BitmapData> w = data;
    bool same = e.surface && !e.data.expired() && !e.data.owner_before(w) && !w.owner_before(e.data);
    if (!same) {
        if (e.surface) cairo_surface_destroy(e.surface);
        // Cairo only reads these pixels: the surface is a source, never a target.
        auto bytes = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(data->pixels.data()));
        e.surface = cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, data->width,
                                                        data->height, data->width * 4);
        e.data = w;
        if (bitmaps_.size() > 64) {
            for (auto it = bitmaps_.begin(); it != bitmaps_.end();) {
                if (it->second.data.expired() && &it->second != &e) {
                    cairo_surface_destroy(it->second.surface);
                    it = bitmaps_.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }
    if (paintSurface(cr, e.surface, m, alpha))
        ++stats_.straightBlits;
    else
        ++stats_.resampledBlits;
}

cairo_surface_t* Renderer::scratch(int depth, int w, int h) {
    if (int(scratch_.size()) <= depth) scratch_.resize(depth + 1, nullptr);
    cairo_surface_t*& s = scratch_[depth];
    if (s && (cairo_image_surface_get_width(s) < w || cairo_image_surface_get_height(s) < h)) {
        w = std::max(w, cairo_image_surface_get_width(s));
        h = std::max(h, cairo_image_surface_get_height(s));
        cairo_surface_destroy(s);
        s = nullptr;
    }
    if (!s) s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    return s;
}

void Renderer::drawFiltered(cairo_t* cr, const rt::DisplayObject& node, const rt::Matrix& m,
                            double alpha, int depth) {
    int reachX = 0, reachY = 0;
    for (const auto& f : node.filters()) {
        reachX += glowReach(f.blurX);
        reachY += glowReach(f.blurY);
    }
    rt::Rect drawn = outward(m.apply(node.localBounds()));
    rt::Rect area{drawn.x - reachX, drawn.y - reachY, drawn.width + 2 * reachX,
                  drawn.height + 2 * reachY};
    // Parts further off the target than the glow reaches cannot show.
    rt::Rect reachable{target_.x - reachX, target_.y - reachY, target_.width + 2 * reachX,
                       target_.height + 2 * reachY};
    area = intersect(area, reachable);
    if (area.empty()) return;
    int w = std::min(int(area.width), kMaxFilterSide), h = std::min(int(area.height), kMaxFilterSide);
    ++stats_.glows;

    cairo_surface_t* img = scratch(depth, w, h);
    cairo_surface_flush(img);
    uint8_t* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    for (int y = 0; y < h; ++y) std::memset(data + size_t(y) * stride, 0, size_t(w) * 4);
    cairo_surface_mark_dirty(img);

    cairo_t* sub = cairo_create(img);
    rt::Rect savedTarget = target_;
    target_ = {0, 0, double(w), double(h)};
    rt::Matrix shift{1, 0, 0, 1, -area.x, -area.y};
    drawContent(sub, node, shift * m, 1, depth + 1);
    target_ = savedTarget;
    cairo_destroy(sub);
    cairo_surface_flush(img);

    for (const auto& f : node.filters()) applyGlow(data, stride, w, h, f, glowScratch_);
    cairo_surface_mark_dirty(img);

    cairo_save(cr);
    cairo_rectangle(cr, area.x, area.y, w, h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, img, area.x, area.y);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace plat
