#include "platform/render/Raster.h"

namespace plat {

Image imageOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    return {reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface)),
            cairo_image_surface_get_stride(surface) / 4, cairo_image_surface_get_width(surface),
            cairo_image_surface_get_height(surface)};
}

Canvas canvasOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    return {reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)),
            cairo_image_surface_get_stride(surface) / 4, cairo_image_surface_get_width(surface),
            cairo_image_surface_get_height(surface)};
}

uint64_t newRasterId() {
    static uint64_t next = 0;
    return ++next;
}

rt::Matrix rasterToNode(const Raster& r) {
    double inv = 1.0 / r.scale;
    return {inv, 0, 0, inv, r.originX * inv, r.originY * inv};
}

}  // namespace plat
