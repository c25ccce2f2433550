/*
 * Turns PNG bytes held in memory into a BitmapData with tightly packed rows. decodePng() checks
 * the header against the caller's limits, lets cairo pull the bytes through Reader, converts other
 * formats to ARGB32 and copies the pixels out. Each failure returns null with the reason in error.
 * Its working state is local to the call.
 */
#include "platform/desktop/CairoPngDecoder.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace plat {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t bigEndian32(const unsigned char* p) {
    // The first byte is the highest: 0, 0, 1, 2 gives 258. Widening before the shift keeps a top
    // byte of 128 or more out of the sign bit of an int.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

struct Reader {
    const std::string* bytes;
    size_t pos = 0;
    static cairo_status_t read(void* user, unsigned char* out, unsigned int length) {
        auto* r = static_cast<Reader*>(user);
        // pos never passes the size, so the subtraction cannot wrap, whereas pos + length might. A
        // short read is an error, which stops cairo on a truncated picture.
        if (r->bytes->size() - r->pos < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(out, r->bytes->data() + r->pos, length);
        r->pos += length;
        return CAIRO_STATUS_SUCCESS;
    }
};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

}  // namespace

rt::BitmapDataPtr CairoPngDecoder::decodePng(const std::string& bytes, int maxWidth, int maxHeight,
                                             std::string& error) const {
    // The size is read from the header first: a small file can announce a picture that
    // would take gigabytes once decoded.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // The 24 bytes are the signature (8), the chunk's length (4) and type (4), then width and
    // height (4 each). The length test comes first because the rest reads that far.
    if (bytes.size() < 24 || std::memcmp(p, kSignature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0) {
        error = "not a PNG picture";
        return nullptr;
    }
    uint32_t w = bigEndian32(p + 16), h = bigEndian32(p + 20);
    if (w == 0 || h == 0) {
        error = "empty picture";
        return nullptr;
    }
    // Compared as unsigned, so a width above the int range is refused here rather than turning
    // negative in the casts below.
    if (w > uint32_t(maxWidth) || h > uint32_t(maxHeight)) {
        error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " exceeds " +
                std::to_string(maxWidth) + "x" + std::to_string(maxHeight);
        return nullptr;
    }

    Reader reader{&bytes};
    SurfacePtr src(cairo_image_surface_create_from_png_stream(&Reader::read, &reader));
    // Cairo reports failure through a surface in an error state, not a null pointer, so the status
    // is what must be tested.
    if (cairo_surface_status(src.get()) != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot decode PNG: ") + cairo_status_to_string(cairo_surface_status(src.get()));
        return nullptr;
    }
    int width = cairo_image_surface_get_width(src.get());
    int height = cairo_image_surface_get_height(src.get());
    if (width != int(w) || height != int(h)) {
        error = "PNG header and picture disagree";
        return nullptr;
    }

    // Anything other than ARGB32 (opaque RGB24, deep colour) is painted into ARGB32.
    SurfacePtr argb;
    cairo_surface_t* surface = src.get();
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        argb.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        cairo_t* cr = cairo_create(argb.get());
        cairo_set_source_surface(cr, surface, 0, 0);
        // SOURCE replaces the destination pixels, alpha included, instead of blending over them.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        surface = argb.get();
    }
    // Pending drawing must be flushed before the pixel memory is read directly.
    cairo_surface_flush(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = "cannot convert the picture";
        return nullptr;
    }

    auto out = std::make_shared<rt::BitmapData>();
    out->width = width;
    out->height = height;
    out->pixels.resize(size_t(width) * size_t(height));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Stride is in bytes and may exceed width * 4 through padding, so the rows are copied one at a
    // time.
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        std::memcpy(&out->pixels[size_t(y) * width], data + size_t(y) * stride, size_t(width) * 4);
    return out;
}

}  // namespace plat
