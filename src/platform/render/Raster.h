#pragma once
// Cached bitmaps of drawings and texts, and how they are put on a canvas. The pixels are a
// plain buffer: whatever draws them (Cairo on the desktop, a decoded PNG or FreeType in the
// browser) writes into it, and the compositor reads it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Compositor.h"
#include "runtime/Geometry.h"

namespace rt {
struct DrawnScales;
}

namespace plat {

// Premultiplied 0xAARRGGBB in native-endian words (Cairo's ARGB32), rows packed width apart,
// cleared to transparent when made.
class Pixels {
public:
    Pixels(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t* data() { return px_.data(); }
    const uint32_t* data() const { return px_.data(); }
    Canvas canvas() { return {px_.data(), width_, width_, height_}; }
    Image image() const { return {px_.data(), width_, width_, height_}; }
    // The same for a bitmap that no longer changes (a raster), with its opaque and clear runs,
    // found on first use and kept.
    Image rasterImage() const {
        Image img = image();
        img.runs = runs_ ? runs_.get() : findRuns();
        return img;
    }

private:
    int width_, height_;
    std::vector<uint32_t> px_;
    const Runs* findRuns() const;
    mutable std::unique_ptr<Runs> runs_;
};

// A bitmap of something drawn at one scale. Pixel (i, j) covers the local point
// ((i + originX) / scale, (j + originY) / scale). Shared, so a frame's draw list can keep a
// bitmap its cache has since dropped.
struct Raster {
    uint64_t id = 0;  // unique per bitmap ever made, so caches of derived pixels can key on it
    double scale = 1;
    int originX = 0, originY = 0;
    std::shared_ptr<const Pixels> pixels;
};

uint64_t newRasterId();

// Scales of one drawing or text met without a bitmap of their own and shown, for now, from a
// larger bitmap at hand (a stand-in, resampled down; a drawing's may be a little smaller,
// enlarged). Art scaling in or out meets a new scale on every tick and is rasterised only
// where it comes to rest: a scale asked for again on the next tick the drawing is drawn
// holds still and gets its own bitmap. Asked again on the same tick (a second renderer, a
// second instance) it gets the same stand-in, so every drawing of a tick looks alike. Ticks
// are the current runtime's; without one there are no stand-ins.
class PassingScales {
public:
    // Kept at most; the oldest go first.
    static constexpr size_t kKept = 256;
    // A scale met for the first time is shown from a bitmap at hand up to this much larger,
    // resampled down, until it holds still.
    static constexpr double kStandInRatio = 2;
    static bool mayStandIn(double bitmapScale, double scale) {
        return bitmapScale > scale && bitmapScale <= kStandInRatio * scale;
    }
    // With nothing larger at hand, a scale at most this much above a bitmap's is shown from
    // it, enlarged, until it holds still: art that overshoots the scale it rests at (a
    // bubble's back-eased pop-in, 10% over) draws no larger bitmap on its way up and back.
    static constexpr double kEnlargeRatio = 1.125;
    static bool mayEnlarge(double bitmapScale, double scale) {
        return bitmapScale < scale && kEnlargeRatio * bitmapScale >= scale;
    }
    enum class Ask {
        New,       // pick a stand-in (and note it), or draw the scale itself
        SameTick,  // show the stand-in noted this tick (standIn says which)
        Holds,     // draw the scale itself
    };
    // Called whenever the drawing is drawn, at any scale.
    void drawn();
    // Drawn on the tick before this one too: a scale met now for the first time is one it
    // moves through (or another instance's), not the scale it first appears at.
    bool drawnTheTickBefore() const { return before_ != 0 && before_ + 1 == now_; }
    // The scale, a half step of a power of two above `scale` (within kStandInRatio of it),
    // whose bitmap stands in for a drawing growing with nothing larger at hand; 0 if none.
    static double stepAbove(double scale);
    // Notes that one copy of a drawing is drawn at `scale` on this tick; true when that copy
    // was drawn on the tick before at another scale (growing or shrinking).
    static bool rescaled(rt::DrawnScales& copy, double scale);
    Ask ask(double scale, double& standIn);
    void note(double scale, double standIn);
    void clear() { seen_.clear(); }

private:
    struct Seen {
        double scale, standIn;
        unsigned long long tick;
    };
    std::vector<Seen> seen_;
    // The tick the drawing was last drawn on, and the one before it.
    unsigned long long now_ = 0, before_ = 0;
};

// Maps a raster's pixels to the node space it was drawn from.
rt::Matrix rasterToNode(const Raster& r);

}  // namespace plat
