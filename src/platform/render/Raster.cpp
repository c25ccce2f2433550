#include "platform/render/Raster.h"

namespace plat {

Image imageOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    return {reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface)),
            cairo_image_surface_get_stride(surface) / 4, cairo_image_surface_get_width(surface),
            cairo_image_surface_get_height(surface)};
}

namespace {
cairo_user_data_key_t runsKey;
}

Image rasterImage(cairo_surface_t* surface) {
    Image img = imageOf(surface);
    auto* runs = static_cast<const Runs*>(cairo_surface_get_user_data(surface, &runsKey));
    if (!runs && img.px) {
        auto* made = new Runs(Runs::of(img));
        if (cairo_surface_set_user_data(surface, &runsKey, made,
                                        [](void* p) { delete static_cast<Runs*>(p); }) != CAIRO_STATUS_SUCCESS) {
            delete made;
            return img;
        }
        runs = made;
    }
    img.runs = runs;
    return img;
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
