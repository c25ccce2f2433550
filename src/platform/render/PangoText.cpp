// Text on the desktop: laid out with Pango, drawn with Cairo.
#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/render/CairoPixels.h"
#include "platform/render/TextCache.h"

namespace plat {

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

void paintText(Pixels& px, double scale, const std::string& text, const rt::TextStyle& style, double boxW,
               double boxH) {
    auto surface = surfaceOver(px);
    CairoPtr cr(cairo_create(surface.get()));
    cairo_translate(cr.get(), 1, 1);
    cairo_scale(cr.get(), scale, scale);
    drawText(cr.get(), text, style, boxW, boxH);
    cr.reset();
    cairo_surface_flush(surface.get());
}

}  // namespace plat
