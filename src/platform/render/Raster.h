#pragma once
// Cached bitmaps of drawings and texts, and how they are put on a canvas.
#include <cairo.h>

#include <cstdint>

#include "platform/render/Compositor.h"
#include "runtime/Geometry.h"

namespace plat {

// A bitmap of something drawn at one scale. Pixel (i, j) covers the local point
// ((i + originX) / scale, (j + originY) / scale). The owner of the cache destroys the surface.
struct Raster {
    uint64_t id = 0;  // unique per bitmap ever made, so caches of derived pixels can key on it
    double scale = 1;
    int originX = 0, originY = 0;
    cairo_surface_t* surface = nullptr;
};

// The pixels of an ARGB32 image surface (flushed).
Image imageOf(cairo_surface_t* surface);
// The same for a bitmap that no longer changes (a raster), with its opaque and clear runs,
// found on first use and kept with the surface.
Image rasterImage(cairo_surface_t* surface);
Canvas canvasOf(cairo_surface_t* surface);

uint64_t newRasterId();

// Maps a raster's pixels to the node space it was drawn from.
rt::Matrix rasterToNode(const Raster& r);

}  // namespace plat
