#pragma once
// A drawing the renderer shows through cached bitmaps: SVG drawn by librsvg on the desktop,
// bitmaps made from the same drawings at build time in the browser.
#include "platform/render/Raster.h"
#include "runtime/Graphic.h"

namespace plat {

class RasterGraphic : public rt::GraphicAsset {
public:
    // Largest side of a bitmap; larger scales are clamped so hostile art cannot exhaust memory.
    static constexpr int kMaxRasterSide = 4096;

    bool drawable() const final { return true; }

    // The drawing as a bitmap for this drawing scale; null when nothing would be visible.
    // `rescaled`: the copy shown was drawn on the tick before at another scale, so a scale
    // met for the first time is one it grows or shrinks through.
    virtual const Raster* raster(double scale, bool rescaled) const = 0;
    const Raster* raster(double scale) const { return raster(scale, false); }

    // Scales caches snap to: steps of 1/16 of the enclosing power of two.
    static double quantizeScale(double scale);
};

}  // namespace plat
