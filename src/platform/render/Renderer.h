#pragma once
// Draws a display tree into an ARGB32 image with Cairo. Both backends use it, so what a
// test reads from pixels() is what a player sees.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Compositor.h"
#include "platform/render/TextCache.h"
#include "platform/render/TransformCache.h"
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
    const TransformCache& transforms() const { return transforms_; }

private:
    void drawNode(const Canvas& dst, const rt::DisplayObject& node, const rt::Matrix& parent,
                  double alpha, int depth);
    void drawContent(const Canvas& dst, const rt::DisplayObject& node, const rt::Matrix& m,
                     double alpha, int depth);
    void drawGroup(const Canvas& dst, const rt::Container& node, const rt::Matrix& m,
                   double alpha, int depth);
    void drawFiltered(const Canvas& dst, const rt::DisplayObject& node, const rt::Matrix& m,
                      double alpha, int depth);
    void drawBitmap(const Canvas& dst, const rt::Bitmap& node, const rt::Matrix& m, double alpha);
    void count(Path p);
    void paint(const Canvas& dst, const Raster& r, const rt::Matrix& m, double alpha);
    // A cleared offscreen canvas for one nesting level of groups and filters.
    Canvas layer(int depth, int w, int h);
    void begin(uint32_t background);
    void end();

    int width_, height_;
    cairo_surface_t* surface_;
    Canvas canvas_;
    bool skipUnchanged_ = true;
    const rt::Stage* lastStage_ = nullptr;
    unsigned long long lastVersion_ = 0;
    bool drawn_ = false;

    TextCache texts_;
    TransformCache transforms_;
    std::vector<std::vector<uint32_t>> layers_;  // one per nesting level, reused every frame
    std::vector<uint16_t> glowScratch_;
    Stats stats_;
};

}  // namespace plat
