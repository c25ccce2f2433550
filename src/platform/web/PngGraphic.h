#pragma once
// Drawings in the browser: the bitmaps the build made of every SVG with the desktop's own
// drawing code (1x and 2x), decoded from PNG on first use and resampled by the compositor.
// librsvg cannot be built for the browser; the list the build wrote gives each drawing's
// bounds and the origin of each bitmap.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RasterGraphic.h"
#include "runtime/services/ImageDecoder.h"

namespace plat {

// PNG bytes to premultiplied ARGB pixels; null with the reason when they are not a picture
// or are larger than the limits on either side.
std::shared_ptr<Pixels> decodePngPixels(const std::string& bytes, int maxWidth, int maxHeight, std::string& error);

// Pictures the game downloads, decoded by libpng (Cairo's decoder stays on the desktop).
class WebPngDecoder : public rt::ImageDecoder {
public:
    rt::BitmapDataPtr decodePng(const std::string& bytes, int maxWidth, int maxHeight,
                                std::string& error) const override;
};

struct PngRasterEntry {
    rt::Rect bounds;
    struct Scale {
        double scale = 1;
        int originX = 0, originY = 0;
    };
    std::vector<Scale> scales;  // smallest first
};

class PngGraphic : public RasterGraphic {
public:
    PngGraphic(std::string folder, std::string path, PngRasterEntry entry);
    rt::Rect bounds() const override { return entry_.bounds; }
    bool hitShape(rt::Point p) const override;
    // The smallest bitmap at least this scale (the largest one past it).
    using RasterGraphic::raster;
    const Raster* raster(double scale, bool rescaled) const override;

private:
    const Raster* load(size_t i) const;

    std::string folder_, path_;
    PngRasterEntry entry_;
    mutable std::vector<Raster> rasters_;  // per scale; empty pixels until loaded
    mutable std::vector<bool> tried_;
};

class PngFactory : public rt::GraphicFactory {
public:
    // folder holds rasters.txt and the PNGs, laid out like the assets folder.
    explicit PngFactory(std::string folder);
    rt::GraphicAssetPtr fromSvg(const std::string& svgText, const std::string& source, std::string& error) override;
    size_t size() const { return entries_.size(); }

private:
    std::string folder_;
    std::map<std::string, PngRasterEntry> entries_;
};

}  // namespace plat
