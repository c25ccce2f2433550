// Text on the desktop: laid out with Pango, drawn with Cairo.
#include <hb.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>

#include "platform/render/CairoPixels.h"
#include "platform/render/RasterPool.h"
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

// A context that lays out as on a fresh image surface without a transform, so a text at its
// own size comes out as it would laid out for that surface.
ContextPtr untransformedContext(PangoFontMap* map) {
    ContextPtr ctx(pango_font_map_create_context(map));
    CairoSurfacePtr probe(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_surface_get_font_options(probe.get(), options);
    pango_cairo_context_set_font_options(ctx.get(), options);
    cairo_font_options_destroy(options);
    return ctx;
}

// Fields' layouts at their own size, for drawing at any scale, in one font map shared by
// every thread. Laying a text out at a size not met before costs milliseconds (Pango
// matches the font anew for every pixel size); drawing a kept layout scaled only renders
// its glyphs at the new size, so a scaled field's lines break where they do at its own
// size. A module's font sizes are met first on a thread of their own once it has loaded
// (Pango's default font map is one per thread, which would keep what that thread found to
// itself).
class Fonts {
public:
    static Fonts& get() {
        // HarfBuzz frees its list of languages when the process exits, and Pango shapes
        // through it: met before the fonts are made, its exit handler runs after theirs,
        // which waits for the size being got ready.
        static const bool languagesFirst = (hb_language_get_default(), true);
        (void)languagesFirst;
        static Fonts fonts;
        return fonts;
    }

    ~Fonts() {
        {
            std::lock_guard<std::mutex> lock(queueMutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    // Pango's objects may be used by one thread at a time: all of it under this lock.
    std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(mutex_); }
    std::unique_lock<std::mutex> lockIfFree() { return std::unique_lock<std::mutex>(mutex_, std::try_to_lock); }

    // While the shared map is busy getting a size ready: a layout of this thread's own font
    // map, made for this one drawing, rather than waiting (the worker may have lost its core
    // to the drawing workers).
    static LayoutPtr ownLayout(const std::string& text, const rt::TextStyle& style, double boxW) {
        static thread_local ContextPtr own = untransformedContext(pango_cairo_font_map_get_default());
        LayoutPtr layout(pango_layout_new(own.get()));
        setUp(layout.get(), text, style, boxW);
        return layout;
    }

    PangoLayout* layout(const std::string& text, const rt::TextStyle& style, double boxW) {
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            if (it->text == text && it->font == style.font && it->size == style.size &&
                it->bold == style.bold && it->align == style.align && it->boxW == boxW) {
                kept_.splice(kept_.begin(), kept_, it);
                return kept_.front().layout.get();
            }
        }
        if (kept_.size() >= kKept) kept_.pop_back();
        LayoutPtr layout(pango_layout_new(context_.get()));
        setUp(layout.get(), text, style, boxW);
        kept_.push_front({text, style.font, style.size, style.bold, style.align, boxW, std::move(layout)});
        return kept_.front().layout.get();
    }

    void prepare(const std::vector<rt::TextStyle>& styles) {
        std::lock_guard<std::mutex> lock(queueMutex_);
        for (const rt::TextStyle& s : styles)
            if (prepared_.insert({s.font, s.size, s.bold}).second) waiting_.push_back(s);
        if (!waiting_.empty()) asked_ = true;
    }

    // After a text is drawn: the sizes asked for are got ready from then on, so the first
    // frame (the title, at start-up) does not share its cores with them.
    void startPreparing() {
        if (!asked_.exchange(false)) return;
        std::lock_guard<std::mutex> lock(queueMutex_);
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
        wake_.notify_one();
    }

private:
    // Enough for every field on a screen that changes scale at once; a field's text that
    // changes (a counter) takes a new one and the old ones age out.
    static constexpr size_t kKept = 32;

    // Making the font map starts Fontconfig's reading of its configuration and fonts, on a
    // thread of Pango's.
    Fonts() {
        PangoFontMap* map = pango_cairo_font_map_new();
        context_ = untransformedContext(map);
        g_object_unref(map);
    }

    void work() {
        lowerThisThread();  // a frame's text never waits for it (ownLayout)
        std::unique_lock<std::mutex> queue(queueMutex_);
        for (;;) {
            wake_.wait(queue, [this] { return stop_ || !waiting_.empty(); });
            if (stop_) return;
            rt::TextStyle style = waiting_.front();
            waiting_.pop_front();
            queue.unlock();
            {
                // One size at a time: a frame's text finding the map busy lays itself out
                // in its own thread's.
                auto held = lock();
                LayoutPtr layout(pango_layout_new(context_.get()));
                setUp(layout.get(), "0", style, 100);
                pango_layout_get_size(layout.get(), nullptr, nullptr);
            }
            queue.lock();
        }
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
    std::mutex mutex_;
    ContextPtr context_;
    std::list<Kept> kept_;  // most recently drawn first

    std::mutex queueMutex_;
    std::condition_variable wake_;
    std::deque<rt::TextStyle> waiting_;
    std::set<std::tuple<std::string, double, bool>> prepared_;
    bool stop_ = false;
    std::atomic<bool> asked_{false};
    std::thread worker_;
};

}  // namespace

void prepareText(const std::vector<rt::TextStyle>& styles) { Fonts::get().prepare(styles); }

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
    Fonts& fonts = Fonts::get();
    {
        auto held = fonts.lockIfFree();
        LayoutPtr own;
        PangoLayout* layout = nullptr;
        if (held.owns_lock()) {
            layout = fonts.layout(text, style, boxW);
        } else {
            own = Fonts::ownLayout(text, style, boxW);
            layout = own.get();
        }
        auto surface = surfaceOver(px);
        CairoPtr cr(cairo_create(surface.get()));
        cairo_translate(cr.get(), 1, 1);
        cairo_scale(cr.get(), scale, scale);
        show(cr.get(), layout, style.color, boxW, boxH);
        cr.reset();
        cairo_surface_flush(surface.get());
    }
    fonts.startPreparing();
}

}  // namespace plat
