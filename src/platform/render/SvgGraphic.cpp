#include "platform/render/SvgGraphic.h"

#include <librsvg/rsvg.h>

#include "platform/render/CairoPixels.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {
// A pixel counts as painted for hit tests above this alpha (about 10%).
constexpr uint8_t kHitAlpha = 26;
// Below this the drawing is smaller than a pixel on any sensible art.
constexpr double kMinScale = 1.0 / 256;
// Transparent border so bilinear sampling fades the edge instead of clamping it.
constexpr int kPad = 1;
}  // namespace

SvgGraphic::SvgGraphic(RsvgHandle* handle, rt::Rect bounds) : handle_(handle), bounds_(bounds) {}

SvgGraphic::~SvgGraphic() {
    if (handle_) g_object_unref(handle_);
}

void SvgGraphic::drawVector(cairo_t* cr) const {
    RsvgRectangle viewport{bounds_.x, bounds_.y, bounds_.width, bounds_.height};
    GError* err = nullptr;
    if (!rsvg_handle_render_document(handle_, cr, &viewport, &err)) {
        if (err) g_error_free(err);
    }
}

Raster SvgGraphic::rasterize(double q) const {
    Raster r;
    r.id = newRasterId();
    r.scale = q;
    r.originX = int(std::floor(bounds_.x * q)) - kPad;
    r.originY = int(std::floor(bounds_.y * q)) - kPad;
    int w = int(std::ceil(bounds_.right() * q)) + kPad - r.originX;
    int h = int(std::ceil(bounds_.bottom() * q)) + kPad - r.originY;
    auto px = std::make_shared<Pixels>(w, h);
    {
        auto surface = surfaceOver(*px);
        CairoPtr cr(cairo_create(surface.get()));
        cairo_translate(cr.get(), -r.originX, -r.originY);
        cairo_scale(cr.get(), q, q);
        drawVector(cr.get());
        cr.reset();
        cairo_surface_flush(surface.get());
    }
    r.pixels = std::move(px);
    return r;
}

const Raster* SvgGraphic::raster(double scale) const {
    double q = quantizeScale(scale);
    if (q < kMinScale || bounds_.empty()) return nullptr;
    double side = std::max(bounds_.width, bounds_.height);
    if (side * q > kMaxRasterSide) q = kMaxRasterSide / side;

    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->scale == q) {
            ++hits_;
            if (it != cache_.begin()) cache_.splice(cache_.begin(), cache_, it);
            return &cache_.front();
        }
    }
    ++misses_;
    auto bytesOf = [](const Raster& r) {
        return r.pixels ? size_t(r.pixels->width()) * size_t(r.pixels->height()) * 4 : 0;
    };
    Raster made = rasterize(q);
    const size_t want = bytesOf(made);
    while (!cache_.empty() && (cache_.size() >= kMaxCacheSlots ||
                               (cache_.size() >= kCacheSlots && cacheBytes_ + want > kCacheBytes))) {
        cacheBytes_ -= bytesOf(cache_.back());
        cache_.pop_back();
    }
    cacheBytes_ += want;
    cache_.push_front(std::move(made));
    return &cache_.front();
}

void SvgGraphic::buildMask() const {
    maskBuilt_ = true;
    if (bounds_.empty()) return;
    double side = std::max(bounds_.width, bounds_.height);
    if (side > kMaxRasterSide) return;  // refused at load; keeps the mask bounded anyway
    Raster r = rasterize(1);
    maskX_ = r.originX;
    maskY_ = r.originY;
    Image img = r.pixels->image();
    maskW_ = img.width;
    maskH_ = img.height;
    mask_.resize(size_t(maskW_) * maskH_);
    for (int y = 0; y < maskH_; ++y) {
        const uint32_t* row = img.row(y);
        for (int x = 0; x < maskW_; ++x) mask_[size_t(y) * maskW_ + x] = uint8_t(row[x] >> 24);
    }
}

bool SvgGraphic::hitShape(rt::Point p) const {
    if (!bounds_.contains(p.x, p.y)) return false;
    if (!maskBuilt_) buildMask();
    int x = int(std::floor(p.x)) - maskX_;
    int y = int(std::floor(p.y)) - maskY_;
    if (mask_.empty()) return true;  // too large to rasterise: the bounds stand in
    if (x < 0 || y < 0 || x >= maskW_ || y >= maskH_) return false;
    return mask_[size_t(y) * maskW_ + x] > kHitAlpha;
}

rt::GraphicAssetPtr SvgFactory::fromSvg(const std::string& svgText, const std::string& source,
                                        std::string& error) {
    const std::string where = source.empty() ? std::string("SVG") : source;
    if (svgText.size() > kMaxSvgBytes) {
        error = where + ": drawing too large (" + std::to_string(svgText.size()) + " bytes)";
        return nullptr;
    }
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()),
                                              svgText.size(), &err);
    if (!h) {
        error = where + ": not a valid SVG drawing";
        if (err) {
            error += std::string(" (") + err->message + ")";
            g_error_free(err);
        }
        return nullptr;
    }

    rt::Rect b;
    gboolean hasW = false, hasH = false, hasViewBox = false;
    RsvgLength w{}, hl{};
    RsvgRectangle vb{};
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &w, &hasH, &hl, &hasViewBox, &vb);
    if (hasViewBox) {
        b = {vb.x, vb.y, vb.width, vb.height};
    } else {
        gdouble pw = 0, ph = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &pw, &ph)) {
            g_object_unref(h);
            error = where + ": drawing has neither a viewBox nor a width and height";
            return nullptr;
        }
        b = {0, 0, pw, ph};
    }
    bool finite = std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.width) &&
                  std::isfinite(b.height);
    if (!finite || b.width <= 0 || b.height <= 0 || b.width > kMaxSide || b.height > kMaxSide ||
        std::abs(b.x) > kMaxSide || std::abs(b.y) > kMaxSide) {
        g_object_unref(h);
        error = where + ": drawing has an unusable size";
        return nullptr;
    }
    auto g = std::make_shared<SvgGraphic>(h, b);
    g->setSource(source);
    return g;
}

}  // namespace plat
