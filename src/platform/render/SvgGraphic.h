#pragma once
// SVG drawings parsed with librsvg, with bitmaps of them cached per drawing scale.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RasterGraphic.h"

typedef struct _RsvgHandle RsvgHandle;
typedef struct _cairo cairo_t;

namespace plat {

class SvgGraphic : public RasterGraphic {
public:
    // Bitmaps kept per graphic; older scales are dropped first.
    static constexpr size_t kCacheSlots = 16;
    // A small drawing keeps more scales, up to kMaxCacheSlots while its bitmaps stay within
    // kCacheBytes: snow is one flake drawn at dozens of scales at once, which 16 bitmaps
    // would make librsvg draw again on every frame.
    static constexpr size_t kMaxCacheSlots = 256;
    static constexpr size_t kCacheBytes = 1u << 20;
    SvgGraphic(RsvgHandle* handle, rt::Rect bounds);
    ~SvgGraphic() override;
    SvgGraphic(const SvgGraphic&) = delete;
    SvgGraphic& operator=(const SvgGraphic&) = delete;

    rt::Rect bounds() const override { return bounds_; }
    bool hitShape(rt::Point p) const override;

    // The drawing rasterised near this scale (see quantizeScale); null when nothing
    // would be visible (zero or tiny scale, empty bounds).
    const Raster* raster(double scale) const override;
    // Draws the vector drawing directly (no cache) into cr's current space.
    void drawVector(cairo_t* cr) const;

    size_t cacheHits() const { return hits_; }
    size_t cacheMisses() const { return misses_; }
    size_t cacheSize() const { return cache_.size(); }
    size_t cacheBytes() const { return cacheBytes_; }

private:
    Raster rasterize(double scale) const;
    void buildMask() const;

    RsvgHandle* handle_;
    rt::Rect bounds_;
    // Most recently used first.
    mutable std::list<Raster> cache_;
    mutable size_t cacheBytes_ = 0;
    mutable size_t hits_ = 0, misses_ = 0;
    mutable bool maskBuilt_ = false;
    mutable std::vector<uint8_t> mask_;  // alpha at scale 1, row-major
    mutable int maskW_ = 0, maskH_ = 0, maskX_ = 0, maskY_ = 0;
};

class SvgFactory : public rt::GraphicFactory {
public:
    // SVG text larger than this is refused.
    static constexpr size_t kMaxSvgBytes = 8u << 20;
    // Drawings larger than this on either side are refused.
    static constexpr double kMaxSide = 16384;

    rt::GraphicAssetPtr fromSvg(const std::string& svgText, const std::string& source,
                                std::string& error) override;
};

}  // namespace plat
