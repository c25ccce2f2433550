#pragma once
// Cached bitmaps of drawings and texts, and how they are put on a surface.
#include <cairo.h>

#include "runtime/Geometry.h"

namespace plat {

// A bitmap of something drawn at one scale. Pixel (i, j) covers the local point
// ((i + originX) / scale, (j + originY) / scale). The owner of the cache destroys the surface.
struct Raster {
    double scale = 1;
    int originX = 0, originY = 0;
    cairo_surface_t* surface = nullptr;
};

// The Cairo form of a runtime matrix.
inline cairo_matrix_t toCairo(const rt::Matrix& m) {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return c;
}

// Puts a surface whose pixel (0, 0) lands where m says, onto cr (whose own transform is the
// identity). A surface that lands unscaled and unrotated on whole pixels is copied straight;
// anything else is resampled. Returns true when the straight copy was taken.
bool paintSurface(cairo_t* cr, cairo_surface_t* surface, const rt::Matrix& m, double alpha);

// Puts a raster of a node's drawing onto cr; m maps the node's space to cr's device space.
bool paintRaster(cairo_t* cr, const Raster& r, const rt::Matrix& m, double alpha);

}  // namespace plat
