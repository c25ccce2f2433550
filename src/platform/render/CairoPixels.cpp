#include "platform/render/CairoPixels.h"

#include "platform/render/Renderer.h"

namespace plat {

CairoSurfacePtr surfaceOver(Pixels& px) {
    return CairoSurfacePtr(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(px.data()),
                                                               CAIRO_FORMAT_ARGB32, px.width(), px.height(),
                                                               px.width() * 4));
}

CairoSurfacePtr surfaceOver(const Image& img) {
    // Cairo only reads through a surface used as a source or written to PNG.
    return CairoSurfacePtr(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(img.px)), CAIRO_FORMAT_ARGB32, img.width,
        img.height, img.stride * 4));
}

bool writePng(const Image& img, const std::string& path) {
    auto s = surfaceOver(img);
    return cairo_surface_write_to_png(s.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// The frame as PNG goes through the backend's writer (Cairo's here).
bool Renderer::writePng(const std::string& path) const { return plat::writePng(frame_.image(), path); }

}  // namespace plat
