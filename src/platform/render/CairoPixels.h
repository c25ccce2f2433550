#pragma once
// Cairo drawing into a plain pixel buffer, for the desktop's drawings (librsvg) and texts (Pango).
#include <cairo.h>

#include <memory>
#include <string>

#include "platform/render/Raster.h"

namespace plat {

struct CairoDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoPtr = std::unique_ptr<cairo_t, CairoDeleter>;
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoDeleter>;

// A surface over the buffer's own memory (same layout: ARGB32 rows of width * 4 bytes);
// it must not outlive the buffer. Flush it (or destroy it) before reading the pixels.
CairoSurfacePtr surfaceOver(Pixels& px);
CairoSurfacePtr surfaceOver(const Image& img);

bool writePng(const Image& img, const std::string& path);

}  // namespace plat
