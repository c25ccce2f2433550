// Text on the desktop: laid out with Pango, drawn with Cairo.
#include <pango/pangocairo.h>

#include <algorithm>
#include <list>
#include <memory>

#include "platform/render/CairoPixels.h"
#include "platform/render/TextCache.h"

namespace plat {

namespace {

struct GObjectDeleter {
    void operator()(void* o) const { g_object_unref(o); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectDeleter>;
using ContextPtr = std::unique_ptr<PangoContext, GObjectDeleter>;

void setUp(PangoLayout* layout, const std::string& text, const rt::TextStyle& style, double boxW) {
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
}

void show(cairo_t* cr, PangoLayout* layout, uint32_t c, double boxW, double boxH) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, boxW, boxH);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
}

// Fields' layouts at their own size, for drawing at any scale. Laying a text out at a size
// not met before costs milliseconds (Pango matches the font anew for every pixel size);
// drawing a kept layout scaled only renders its glyphs at the new size. The lines break
// where they do at the field's own size, so a bubble scaling in keeps its lines.
class Layouts {
public:
    PangoLayout* get(const std::string& text, const rt::TextStyle& style, double boxW) {
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            if (it->text == text && it->font == style.font && it->size == style.size &&
                it->bold == style.bold && it->align == style.align && it->boxW == boxW) {
                kept_.splice(kept_.begin(), kept_, it);
                return kept_.front().layout.get();
            }
        }
        if (!context_) context_ = newContext();
        if (kept_.size() >= kKept) kept_.pop_back();
        LayoutPtr layout(pango_layout_new(context_.get()));
        setUp(layout.get(), text, style, boxW);
        kept_.push_front({text, style.font, style.size, style.bold, style.align, boxW, std::move(layout)});
        return kept_.front().layout.get();
    }

private:
    // Enough for every field on a screen that changes scale at once; a field's text that
    // changes (a counter) takes a new one and the old ones age out.
    static constexpr size_t kKept = 32;

    // Laid out as on a fresh image surface without a transform, so a text at its own size
    // comes out as it would laid out for that surface.
    static ContextPtr newContext() {
        ContextPtr ctx(pango_font_map_create_context(pango_cairo_font_map_get_default()));
        CairoSurfacePtr probe(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_surface_get_font_options(probe.get(), options);
        pango_cairo_context_set_font_options(ctx.get(), options);
        cairo_font_options_destroy(options);
        return ctx;
    }

    struct Kept {
        std::string text;
        std::string font;
        double size;
        bool bold;
        rt::TextAlign align;
        double boxW;
        LayoutPtr layout;
    };
    ContextPtr context_;
    std::list<Kept> kept_;  // most recently drawn first
};

}  // namespace

void drawText(cairo_t* cr, const std::string& text, const rt::TextStyle& style, double boxW,
              double boxH) {
    if (text.empty() || boxW <= 0 || boxH <= 0) return;
    LayoutPtr layout(pango_cairo_create_layout(cr));
    setUp(layout.get(), text, style, boxW);
    show(cr, layout.get(), style.color, boxW, boxH);
}

void paintText(Pixels& px, double scale, const std::string& text, const rt::TextStyle& style, double boxW,
               double boxH) {
    if (text.empty() || boxW <= 0 || boxH <= 0) return;
    // Pango's objects belong to the thread that made them.
    static thread_local Layouts layouts;
    PangoLayout* layout = layouts.get(text, style, boxW);
    auto surface = surfaceOver(px);
    CairoPtr cr(cairo_create(surface.get()));
    cairo_translate(cr.get(), 1, 1);
    cairo_scale(cr.get(), scale, scale);
    show(cr.get(), layout, style.color, boxW, boxH);
    cr.reset();
    cairo_surface_flush(surface.get());
}

}  // namespace plat
