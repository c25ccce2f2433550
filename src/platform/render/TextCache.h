#pragma once
// Bitmaps of text fields, kept while the field's text, style and box
// stay the same: one per drawing scale, for the few scales a field is shown at (a bubble
// that scales in, out and in again draws its text once per scale, not every time).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Raster.h"
#include "runtime/Graphic.h"

typedef struct _cairo cairo_t;

namespace plat {

class TextCache {
public:
    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The field's text drawn near this scale; null when there is nothing to draw.
    const Raster* get(const rt::TextField& field, double scale);
    // Drops bitmaps of fields that no longer exist; cheap to call every frame.
    void sweep();
    // Scales kept per field; the least recently drawn goes first.
    static constexpr size_t kSizes = 8;
    // As for drawings (see PassingScales): a scale met for the first time is shown from a
    // larger bitmap (drawn at the field's own size when it grows towards it) until it
    // holds still, so a bubble scaling in draws its text where it rests.

    size_t size() const { return entries_.size(); }
    size_t builds() const { return builds_; }
    size_t standIns() const { return standIns_; }

private:
    struct Entry {
        std::weak_ptr<rt::Object> owner;
        std::string text;
        rt::TextStyle style;
        double boxW = 0, boxH = 0;
        std::vector<Raster> rasters;  // most recently drawn first
        PassingScales passing;
    };
    static Raster build(const Entry& e, double scale);
    const Raster* standIn(Entry& e, double q);
    // The bitmap kept at this scale, made the most recently used; null if none.
    static const Raster* kept(Entry& e, double scale);
    const Raster* add(Entry& e, double q);
    static void release(Entry& e);

    std::unordered_map<const rt::TextField*, Entry> entries_;
    size_t builds_ = 0, standIns_ = 0;
    size_t sweepAt_ = 64;
};

// Lays out and draws a field's text into px at this scale, the box's corner at pixel (1, 1)
// (each backend has its own: Pango on the desktop, which lays a field out once at its own
// size and draws that at every scale; FreeType and HarfBuzz in the browser).
void paintText(Pixels& px, double scale, const std::string& text, const rt::TextStyle& style, double boxW,
               double boxH);
// Gets these styles' fonts ready to draw with, at the size each names, on a thread of its
// own from the next text drawn: the desktop's first text at a font size would wait
// milliseconds for its font to be matched. Called with none, it only starts the fonts'
// set-up. Sizes asked for again are left alone.
void prepareText(const std::vector<rt::TextStyle>& styles);
// Lays out and draws a field's text into cr's current space (box at the origin); desktop only.
void drawText(cairo_t* cr, const std::string& text, const rt::TextStyle& style, double boxW,
              double boxH);

}  // namespace plat
