#include "platform/render/TextCache.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/render/CairoPixels.h"
#include "platform/render/SvgGraphic.h"

namespace plat {

namespace {
constexpr double kMinScale = 1.0 / 64;
}

void drawText(cairo_t* cr, const std::string& text, const rt::TextStyle& style, double boxW,
              double boxH) {
    if (text.empty() || boxW <= 0 || boxH <= 0) return;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, boxW, boxH);
    cairo_clip(cr);

    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(style.font.c_str());
    pango_font_description_set_absolute_size(font, std::max(1.0, style.size) * PANGO_SCALE);
    if (style.bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    pango_layout_set_width(layout, int(boxW * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    PangoAlignment align = style.align == rt::TextAlign::Center  ? PANGO_ALIGN_CENTER
                           : style.align == rt::TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                 : PANGO_ALIGN_LEFT;
    pango_layout_set_alignment(layout, align);
    pango_layout_set_text(layout, text.data(), int(text.size()));

    uint32_t c = style.color;
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_restore(cr);
}

TextCache::~TextCache() {
    for (auto& [field, e] : entries_) release(e);
}

void TextCache::release(Entry& e) {
    e.rasters.clear();
}

Raster TextCache::build(const Entry& e, double scale) {
    Raster r;
    r.id = newRasterId();
    r.scale = scale;
    double side = std::max(e.boxW, e.boxH);
    if (side * r.scale > SvgGraphic::kMaxRasterSide) r.scale = SvgGraphic::kMaxRasterSide / side;
    r.originX = r.originY = -1;  // one clear pixel round the box for clean resampled edges
    int w = int(std::ceil(e.boxW * r.scale)) + 2, h = int(std::ceil(e.boxH * r.scale)) + 2;
    auto px = std::make_shared<Pixels>(w, h);
    {
        auto surface = surfaceOver(*px);
        CairoPtr cr(cairo_create(surface.get()));
        cairo_translate(cr.get(), 1, 1);
        cairo_scale(cr.get(), r.scale, r.scale);
        drawText(cr.get(), e.text, e.style, e.boxW, e.boxH);
        cr.reset();
        cairo_surface_flush(surface.get());
    }
    r.pixels = std::move(px);
    return r;
}

const Raster* TextCache::get(const rt::TextField& field, double scale) {
    double q = SvgGraphic::quantizeScale(scale);
    if (q < kMinScale || field.text().empty() || field.boxWidth() <= 0 || field.boxHeight() <= 0)
        return nullptr;
    auto [it, fresh] = entries_.try_emplace(&field);
    Entry& e = it->second;
    auto owner = field.weakSelf();
    // A new field can reuse the address of a destroyed one: the weak owner tells them apart.
    bool same = !fresh && !e.owner.owner_before(owner) && !owner.owner_before(e.owner) &&
                !e.owner.expired() && e.text == field.text() && e.style == field.style() &&
                e.boxW == field.boxWidth() && e.boxH == field.boxHeight();
    double wantScale = q;
    double side = std::max(field.boxWidth(), field.boxHeight());
    if (side * wantScale > SvgGraphic::kMaxRasterSide) wantScale = SvgGraphic::kMaxRasterSide / side;
    if (same) {
        for (size_t i = 0; i < e.rasters.size(); ++i) {
            if (e.rasters[i].scale != wantScale) continue;
            std::rotate(e.rasters.begin(), e.rasters.begin() + std::ptrdiff_t(i), e.rasters.begin() + std::ptrdiff_t(i) + 1);
            return &e.rasters.front();
        }
    } else {
        release(e);
        e.owner = owner;
        e.text = field.text();
        e.style = field.style();
        e.boxW = field.boxWidth();
        e.boxH = field.boxHeight();
    }
    if (e.rasters.size() >= kSizes) {
        e.rasters.pop_back();
    }
    e.rasters.insert(e.rasters.begin(), build(e, q));
    ++builds_;
    return &e.rasters.front();
}

void TextCache::sweep() {
    if (entries_.size() < sweepAt_) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    sweepAt_ = std::max<size_t>(64, entries_.size() * 2);
}

}  // namespace plat
