#include "platform/render/Raster.h"

#include <cmath>

namespace plat {

namespace {
bool near(double v, double target, double eps) { return std::abs(v - target) < eps; }
}  // namespace

bool paintSurface(cairo_t* cr, cairo_surface_t* surface, const rt::Matrix& m, double alpha) {
    double rx = std::round(m.tx), ry = std::round(m.ty);
    bool straight = near(m.a, 1, 1e-6) && near(m.d, 1, 1e-6) && near(m.b, 0, 1e-9) &&
                    near(m.c, 0, 1e-9) && near(m.tx, rx, 1e-3) && near(m.ty, ry, 1e-3);
    if (straight) {
        cairo_set_source_surface(cr, surface, rx, ry);
    } else {
        cairo_save(cr);
        cairo_matrix_t cm = toCairo(m);
        cairo_transform(cr, &cm);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    }
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    if (!straight) cairo_restore(cr);
    return straight;
}

bool paintRaster(cairo_t* cr, const Raster& r, const rt::Matrix& m, double alpha) {
    // Bitmap pixels -> node space -> device.
    double inv = 1.0 / r.scale;
    rt::Matrix toLocal{inv, 0, 0, inv, r.originX * inv, r.originY * inv};
    return paintSurface(cr, r.surface, m * toLocal, alpha);
}

}  // namespace plat
