#pragma once
// Draws a display tree into an ARGB32 image with Cairo. Both backends use it, so what a
// test reads from pixels() is what a player sees.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/TextCache.h"
#include "runtime/Runtime.h"

namespace plat {

class Renderer {
public:
    explicit Renderer(int w = rt::Stage::kWidth, int h = rt::Stage::kHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The stage's colour, then its children in order. A frame in which nothing that affects
    // drawing changed since the last call is not drawn again.
    void render(const rt::Stage& stage);
    // One subtree with a transform to the image, over a plain background (always redrawn).
    void renderNode(const rt::DisplayObject& node, const rt::Matrix& toImage,
                    uint32_t background = 0xFFFFFF);
    // Redraw every frame even when nothing changed (for measuring the cost of a frame).
    void setSkipUnchanged(bool v) { skipUnchanged_ = v; }

    // Premultiplied 0xAARRGGBB, rows stride() bytes apart.
    const uint32_t* pixels() const;
    int stride() const;
    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t pixel(int x, int y) const;
    bool writePng(const std::string& path) const;
    cairo_surface_t* surface() const { return surface_; }

    struct Stats {
        size_t frames = 0, unchangedFrames = 0;
        size_t straightBlits = 0, resampledBlits = 0, glows = 0, groups = 0;
    };
    const Stats& stats() const { return stats_; }
    const TextCache& texts() const { return texts_; }

private:
    void clear(uint32_t rgb);
    void drawNode(cairo_t* cr, const rt::DisplayObject& node, const rt::Matrix& parent,
                  double alpha, int depth);
    void drawContent(cairo_t* cr, const rt::DisplayObject& node, const rt::Matrix& m,
                     double alpha, int depth);
    void drawFiltered(cairo_t* cr, const rt::DisplayObject& node, const rt::Matrix& m,
                      double alpha, int depth);
    void drawBitmap(cairo_t* cr, const rt::Bitmap& node, const rt::Matrix& m, double alpha);
    void paint(cairo_t* cr, const Raster& r, const rt::Matrix& m, double alpha);
    cairo_surface_t* scratch(int depth, int w, int h);

    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    bool skipUnchanged_ = true;
    const rt::Stage* lastStage_ = nullptr;
    unsigned long long lastVersion_ = 0;
    bool drawn_ = false;
    rt::Rect target_;  // device extents of the surface being drawn into

    TextCache texts_;
    struct BitmapEntry {
        std::weak_ptr<const rt::BitmapData> data;
        cairo_surface_t* surface = nullptr;
    };
    std::unordered_map<const rt::BitmapData*, BitmapEntry> bitmaps_;
    std::vector<cairo_surface_t*> scratch_;  // one per nesting level of filtered nodes
    std::vector<uint16_t> glowScratch_;
    Stats stats_;
};

}  // namespace plat
