#pragma once
// Cached bitmaps of drawings and texts, and how they are put on a canvas.
#include <cairo.h>

#include "platform/render/Compositor.h"
#include "runtime/Geometry.h"

namespace plat {

// A bitmap of something drawn at one scale. Pixel (i, j) covers the local point
// ((i + originX) / scale, (j + originY) / scale). The owner of the cache destroys the surface.
struct Raster {
    double scale = 1;
    int originX = 0, originY = 0;
    cairo_surface_t* surface = nullptr;
};

// The pixels of an ARGB32 image surface (flushed).
Image imageOf(cairo_surface_t* surface);
Canvas canvasOf(cairo_surface_t* surface);

// Puts a raster of a node's drawing onto dst; m maps the node's space to dst's pixels.
Path paintRaster(const Canvas& dst, const Raster& r, const rt::Matrix& m, double alpha);

}  // namespace plat
