// Text in the browser: DejaVu Sans (the font the desktop's "Sans" resolves to) shaped with
// HarfBuzz and drawn with FreeType, wrapped at word boundaries to the field's box and
// aligned as it asks, one line under the other at the font's own line height.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/TextCache.h"
#include "runtime/Trace.h"

namespace plat {

namespace {

const char* kFonts[2] = {"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"};

struct Font {
    FT_Face face = nullptr;
    hb_font_t* hb = nullptr;
    int pixelSize = 0;
};

FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l)) rt::trace("text: FreeType did not start; texts are not drawn");
        return l;
    }();
    return lib;
}

// One face per weight, set to the size of the text being drawn.
Font* fontFor(bool bold, int pixelSize) {
    static Font fonts[2];
    Font& f = fonts[bold ? 1 : 0];
    if (!f.face) {
        if (!library() || FT_New_Face(library(), kFonts[bold ? 1 : 0], 0, &f.face)) {
            static bool told[2] = {false, false};
            if (!told[bold ? 1 : 0]) rt::tracef("text: cannot open ", kFonts[bold ? 1 : 0]);
            told[bold ? 1 : 0] = true;
            f.face = nullptr;
            return nullptr;
        }
    }
    if (f.pixelSize != pixelSize) {
        FT_Set_Pixel_Sizes(f.face, 0, FT_UInt(pixelSize));
        if (f.hb) hb_font_destroy(f.hb);
        f.hb = hb_ft_font_create_referenced(f.face);
        f.pixelSize = pixelSize;
    }
    return &f;
}

struct Glyph {
    unsigned index;
    double x;  // pen position from the start of the line, pixels
    double advance;
    size_t cluster;
};

// Shapes one paragraph (no line breaks inside).
std::vector<Glyph> shape(Font& f, const std::string& text) {
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, text.data(), int(text.size()), 0, int(text.size()));
    hb_buffer_guess_segment_properties(buf);
    hb_shape(f.hb, buf, nullptr, 0);
    unsigned n = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    std::vector<Glyph> out;
    double x = 0;
    for (unsigned i = 0; i < n; ++i) {
        double adv = pos[i].x_advance / 64.0;
        out.push_back({info[i].codepoint, x + pos[i].x_offset / 64.0, adv, info[i].cluster});
        x += adv;
    }
    hb_buffer_destroy(buf);
    return out;
}

struct Line {
    size_t from, to;  // glyphs [from, to)
    double width;
};

// Breaks shaped glyphs into lines no wider than maxW, at spaces where there are any, else
// inside the word (as Pango's word-or-character wrapping does).
std::vector<Line> wrap(const std::vector<Glyph>& g, const std::string& text, double maxW) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < g.size()) {
        size_t end = start, lastSpace = std::string::npos;
        double x0 = g[start].x;
        while (end < g.size()) {
            bool space = text[g[end].cluster] == ' ';
            if (space) lastSpace = end;
            if (!space && g[end].x + g[end].advance - x0 > maxW && end > start) break;
            ++end;
        }
        size_t cut = end;
        if (end < g.size() && lastSpace != std::string::npos && lastSpace > start) cut = lastSpace + 1;
        size_t last = cut;
        while (last > start && text[g[last - 1].cluster] == ' ') --last;  // trailing spaces take no room
        double w = last > start ? g[last - 1].x + g[last - 1].advance - x0 : 0;
        lines.push_back({start, last, w});
        start = cut;
    }
    if (lines.empty()) lines.push_back({0, 0, 0});
    return lines;
}

}  // namespace

// A face is set to a new size in microseconds: nothing to get ready.
void prepareText(const std::vector<rt::TextStyle>&) {}

void paintText(Pixels& px, double scale, const std::string& text, const rt::TextStyle& style, double boxW,
               double boxH) {
    if (text.empty() || boxW <= 0 || boxH <= 0) return;
    int size = std::max(1, int(std::lround(std::max(1.0, style.size) * scale)));
    // The weight may come in the font's description ("Sans Bold"), as Pango reads it.
    const std::string& desc = style.font;
    bool bold = style.bold || desc.find(" Bold") != std::string::npos || desc.rfind("Bold", 0) == 0;
    Font* f = fontFor(bold, size);
    if (!f) return;
    const double ascent = f->face->size->metrics.ascender / 64.0;
    const double lineH = f->face->size->metrics.height / 64.0;
    const double maxW = boxW * scale;
    // The box, in pixels, drawn at (1, 1) of the bitmap as the cache expects.
    const int clipX1 = std::min(px.width(), 1 + int(std::ceil(boxW * scale)));
    const int clipY1 = std::min(px.height(), 1 + int(std::ceil(boxH * scale)));
    const uint32_t rgb = style.color & 0xFFFFFF;
    Canvas dst = px.canvas();

    double baseline = 1 + ascent;
    size_t at = 0;
    while (at <= text.size()) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        std::string para = text.substr(at, nl - at);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        auto glyphs = shape(*f, para);
        for (const Line& line : wrap(glyphs, para, maxW)) {
            double left = style.align == rt::TextAlign::Center  ? (maxW - line.width) / 2
                          : style.align == rt::TextAlign::Right ? maxW - line.width
                                                                : 0;
            double x0 = line.from < glyphs.size() ? glyphs[line.from].x : 0;
            for (size_t i = line.from; i < line.to; ++i) {
                const Glyph& g = glyphs[i];
                if (FT_Load_Glyph(f->face, g.index, FT_LOAD_DEFAULT) ||
                    FT_Render_Glyph(f->face->glyph, FT_RENDER_MODE_NORMAL))
                    continue;
                const FT_Bitmap& bm = f->face->glyph->bitmap;
                int gx = 1 + int(std::lround(left + g.x - x0)) + f->face->glyph->bitmap_left;
                int gy = int(std::lround(baseline)) - f->face->glyph->bitmap_top;
                for (unsigned r = 0; r < bm.rows; ++r) {
                    int y = gy + int(r);
                    if (y < 1 || y >= clipY1) continue;
                    uint32_t* row = dst.row(y);
                    const unsigned char* cov = bm.buffer + ptrdiff_t(r) * bm.pitch;
                    for (unsigned c = 0; c < bm.width; ++c) {
                        int x = gx + int(c);
                        uint32_t a = cov[c];
                        if (x < 1 || x >= clipX1 || a == 0) continue;
                        // Premultiplied colour at this coverage, over what is there.
                        uint32_t src = (a << 24) | ((((rgb >> 16) & 0xFF) * a / 255) << 16) |
                                       ((((rgb >> 8) & 0xFF) * a / 255) << 8) | ((rgb & 0xFF) * a / 255);
                        blendSpan(row + x, &src, 1, 256);
                    }
                }
            }
            baseline += lineH;
        }
        at = nl + 1;
    }
}

}  // namespace plat
