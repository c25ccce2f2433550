/*
 * Decodes PNG bytes into premultiplied pixels and serves drawings from bitmaps prepared at several
 * scales. The factory parses a tab-separated list once, when it is built, and later matches a
 * drawing by its source path alone, without looking at the SVG text. Each graphic gets its own
 * copy of the list entry and opens a PNG only when drawing or hit testing first needs that scale.
 * The results stay in mutable caches, so const calls can still read files.
 */
#include "platform/web/PngGraphic.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "runtime/Trace.h"

namespace plat {

namespace {
// A pixel counts as painted for hit tests above this alpha (about 10%), as on the desktop.
constexpr uint32_t kHitAlpha = 26;

// An empty file gives an empty string; only one that cannot be opened gives nullopt, which load()
// reports as missing.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

std::shared_ptr<Pixels> decodePngPixels(const std::string& bytes, int maxWidth, int maxHeight, std::string& error) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
        error = std::string("cannot decode PNG: ") + img.message;
        return nullptr;
    }
    // Only the header has been read so far, so an oversized picture is turned away before memory
    // for its pixels is allocated.
    if (int(img.width) > maxWidth || int(img.height) > maxHeight || img.width == 0 || img.height == 0) {
        png_image_free(&img);
        error = "PNG of " + std::to_string(img.width) + "x" + std::to_string(img.height) + " is too large";
        return nullptr;
    }
    // BGRA bytes are 0xAARRGGBB words on a little-endian machine (wasm is one).
    img.format = PNG_FORMAT_BGRA;
    auto px = std::make_shared<Pixels>(int(img.width), int(img.height));
    // The rows are packed without padding, four bytes to a pixel; the loop below and the copy in
    // decodePng both count on that.
    if (!png_image_finish_read(&img, nullptr, px->data(), int(img.width) * 4, nullptr)) {
        error = std::string("cannot decode PNG: ") + img.message;
        png_image_free(&img);
        return nullptr;
    }
    // Stored straight, composited premultiplied.
    uint32_t* p = px->data();
    for (size_t i = 0, n = size_t(px->width()) * size_t(px->height()); i < n; ++i) {
        uint32_t v = p[i], a = v >> 24;
        // Both shortcuts give what the multiplication would: alpha 255 leaves the colours as they
        // are, alpha 0 clears the word.
        if (a == 255) continue;
        if (a == 0) {
            p[i] = 0;
            continue;
        }
        // Adding 127 rounds to nearest: colour 200 at alpha 128 becomes 25727 / 255 = 100. Colour
        // 255 becomes exactly the alpha, so no channel exceeds it.
        auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
        p[i] = (a << 24) | (mul((v >> 16) & 0xFF) << 16) | (mul((v >> 8) & 0xFF) << 8) | mul(v & 0xFF);
    }
    return px;
}

rt::BitmapDataPtr WebPngDecoder::decodePng(const std::string& bytes, int maxWidth, int maxHeight,
                                           std::string& error) const {
    auto px = decodePngPixels(bytes, maxWidth, maxHeight, error);
    if (!px) return nullptr;
    auto out = std::make_shared<rt::BitmapData>();
    out->width = px->width();
    out->height = px->height();
    out->pixels.assign(px->data(), px->data() + size_t(px->width()) * size_t(px->height()));
    return out;
}

PngGraphic::PngGraphic(std::string folder, std::string path, PngRasterEntry entry)
    : folder_(std::move(folder)), path_(std::move(path)), entry_(std::move(entry)) {
    // Both vectors share their index with entry_.scales and are never resized again, so the
    // pointers load() returns stay valid as long as the graphic lives.
    rasters_.resize(entry_.scales.size());
    tried_.assign(entry_.scales.size(), false);
}

const Raster* PngGraphic::load(size_t i) const {
    if (tried_[i]) return rasters_[i].pixels ? &rasters_[i] : nullptr;
    // Marked before reading, so a missing or broken file is opened and traced once, and later
    // calls return null at once.
    tried_[i] = true;
    const auto& s = entry_.scales[i];
    std::string file = folder_ + "/" + path_ + "@" + std::to_string(int(std::lround(s.scale))) + "x.png";
    std::string error;
    auto bytes = readFile(file);
    auto px = bytes ? decodePngPixels(*bytes, kMaxRasterSide + 2, kMaxRasterSide + 2, error) : nullptr;
    if (!px) {
        rt::tracef("graphics: ", path_, ": bitmap ", file, " not usable: ", bytes ? error : "missing");
        return nullptr;
    }
    Raster& r = rasters_[i];
    r.id = newRasterId();
    r.scale = s.scale;
    r.originX = s.originX;
    r.originY = s.originY;
    r.pixels = std::move(px);
    return &r;
}

const Raster* PngGraphic::raster(double scale, bool) const {
    // Written as a negation so that NaN is refused too.
    if (!(scale > 0) || entry_.scales.empty()) return nullptr;
    size_t pick = entry_.scales.size() - 1;
    for (size_t i = 0; i < entry_.scales.size(); ++i) {
        // With scales 1 and 2, a request for 1.3 takes 2, and 3 keeps the default, the last. The
        // tolerance stops rounding noise just above 1 from picking the larger bitmap.
        if (entry_.scales[i].scale >= scale - 1e-9) {
            pick = i;
            break;
        }
    }
    if (const Raster* r = load(pick)) return r;
    return pick > 0 ? load(0) : nullptr;
}

bool PngGraphic::hitShape(rt::Point p) const {
    if (!entry_.bounds.contains(p.x, p.y)) return false;
    const Raster* r = entry_.scales.empty() ? nullptr : load(0);
    // Without a bitmap to test, the whole bounds count as hit.
    if (!r) return true;
    // The 1x bitmap is the desktop's hit mask, with its one-pixel border.
    int x = int(std::floor(p.x * r->scale)) - r->originX, y = int(std::floor(p.y * r->scale)) - r->originY;
    // With an origin of -1, point 0 falls in column 1. Points inside the bounds can still map
    // outside the bitmap, so this must precede the pixel read.
    if (x < 0 || y < 0 || x >= r->pixels->width() || y >= r->pixels->height()) return false;
    return (r->pixels->image().row(y)[x] >> 24) > kHitAlpha;
}

PngFactory::PngFactory(std::string folder) : folder_(std::move(folder)) {
    auto list = readFile(folder_ + "/rasters.txt");
    if (!list) {
        rt::tracef("graphics: no bitmaps list in ", folder_, "; drawings will be refused");
        return;
    }
    std::istringstream in(*list);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string path, part;
        // A line holds the path, the four bounds numbers, then one field per bitmap with its scale
        // and origin. A line lacking a path or readable bounds is skipped; an unreadable bitmap
        // field drops only that bitmap.
        if (!std::getline(f, path, '\t') || !std::getline(f, part, '\t')) continue;
        PngRasterEntry e;
        std::istringstream b(part);
        if (!(b >> e.bounds.x >> e.bounds.y >> e.bounds.width >> e.bounds.height)) continue;
        while (std::getline(f, part, '\t')) {
            std::istringstream s(part);
            PngRasterEntry::Scale sc;
            if (s >> sc.scale >> sc.originX >> sc.originY) e.scales.push_back(sc);
        }
        // raster() takes the first scale that is large enough, and load(0) must mean the smallest.
        std::sort(e.scales.begin(), e.scales.end(), [](auto& a, auto& b) { return a.scale < b.scale; });
        // A path listed twice keeps its last entry.
        entries_[path] = std::move(e);
    }
}

rt::GraphicAssetPtr PngFactory::fromSvg(const std::string&, const std::string& source, std::string& error) {
    auto it = entries_.find(source);
    if (it == entries_.end()) {
        error = source + ": no bitmaps made of this drawing";
        return nullptr;
    }
    auto g = std::make_shared<PngGraphic>(folder_, source, it->second);
    g->setSource(source);
    return g;
}

}  // namespace plat
