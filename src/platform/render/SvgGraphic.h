#pragma once
// SVG drawings parsed with librsvg, with bitmaps of them cached per drawing scale. A scale can
// be drawn ahead on a worker (RasterPool); the game thread takes the bitmap when it first needs
// that scale, waits for it while a worker is drawing it, or draws it itself if no worker began.
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RasterGraphic.h"

typedef struct _RsvgHandle RsvgHandle;
typedef struct _cairo cairo_t;

namespace plat {

class AheadPlan;

class SvgGraphic : public RasterGraphic, public std::enable_shared_from_this<SvgGraphic> {
public:
    // Bitmaps kept per graphic; older scales are dropped first.
    static constexpr size_t kCacheSlots = 16;
    // A small drawing keeps more scales, up to kMaxCacheSlots while its bitmaps stay within
    // kCacheBytes: snow is one flake drawn at dozens of scales at once, which 16 bitmaps
    // would make librsvg draw again on every frame.
    static constexpr size_t kMaxCacheSlots = 256;
    static constexpr size_t kCacheBytes = 1u << 20;
    SvgGraphic(RsvgHandle* handle, rt::Rect bounds);
    // A drawing parsed by librsvg only when first drawn (by whichever thread draws it first),
    // its bounds read from the text's viewBox. Text librsvg then refuses draws as nothing,
    // traced once.
    SvgGraphic(std::string svgText, rt::Rect bounds);
    ~SvgGraphic() override;
    SvgGraphic(const SvgGraphic&) = delete;
    SvgGraphic& operator=(const SvgGraphic&) = delete;

    rt::Rect bounds() const override { return bounds_; }
    bool hitShape(rt::Point p) const override;

    // The drawing rasterised near this scale (see quantizeScale), or, the first time a scale
    // is asked for, a larger bitmap at hand (see PassingScales; its scale tells); null when
    // nothing would be visible (zero or tiny scale, empty bounds).
    using RasterGraphic::raster;
    const Raster* raster(double scale, bool rescaled) const override;
    // Draws the vector drawing directly (no cache) into cr's current space.
    void drawVector(cairo_t* cr) const;

    // Has a worker draw the bitmap raster(scale) would make, unless it is cached or already
    // asked for. Game thread only. False when nothing was queued. The plan, if any, hears
    // when the game thread first needs it (item is its place there); without one, it is
    // drawn after what the plans asked for.
    bool drawAhead(double scale, std::shared_ptr<AheadPlan> plan = nullptr, size_t item = 0) const;
    // The scale of the bitmap kept for a wanted drawing scale; 0 when nothing would be visible.
    double cacheScale(double scale) const;
    // Bitmaps drawn ahead and not yet taken.
    size_t aheadWaiting() const;
    // Lets go of what this plan asked for and the game thread has not taken.
    void dropAhead(const AheadPlan* plan) const;

    // Whether librsvg has read the drawing yet.
    bool parsed() const;

    size_t cacheHits() const { return hits_; }
    size_t cacheMisses() const { return misses_; }
    // Scales shown from a larger bitmap instead of their own.
    size_t standIns() const { return standIns_; }
    size_t cacheSize() const { return cache_.size(); }
    size_t cacheBytes() const { return cacheBytes_; }

private:
    friend class RasterPool;
    // The nearest larger bitmap at hand for a scale met for the first time, else null.
    const Raster* standIn(double q, bool rescaled) const;
    // The bitmap of exactly this scale: taken from a worker, or drawn now; into the cache.
    const Raster* drawExact(double q) const;
    std::unique_lock<std::mutex> lockNotingWait() const;
    // These need mutex_ held: librsvg handles are not safe on two threads at once.
    Raster rasterize(double scale) const;
    void drawLocked(cairo_t* cr) const;
    // Makes the handle from the text of a drawing parsed when first drawn; false when
    // librsvg refuses it.
    bool haveHandle() const;
    // On the game thread: traces, once, that the text of a drawing parsed late was refused.
    void traceRefusal() const;
    // On a worker: draws a scale asked for by drawAhead, unless the game thread has since
    // drawn it itself. False when it had nothing to do.
    bool drawQueued(double scale) const;
    void buildMask() const;

    struct Ahead {
        double scale = 0;
        bool done = false;
        Raster raster;
        std::shared_ptr<AheadPlan> plan;
        size_t item = 0;
        bool forMask = false;  // drawn by the game thread for a hit test, not by a worker
    };

    mutable RsvgHandle* handle_;
    rt::Rect bounds_;
    mutable std::string text_;     // of a drawing not parsed yet
    mutable std::string refusal_;  // why librsvg refused the text, when it did
    mutable bool refusalTraced_ = false;
    // Guards handle_ and ahead_, which workers touch; the cache and the mask are the game
    // thread's alone, so a cached hit takes no lock.
    mutable std::mutex mutex_;
    mutable std::vector<Ahead> ahead_;
    // The bitmaps kept, each with when it was last used (the least recently used goes
    // first), and by scale (a snowfall asks for dozens, every frame). A use only marks the
    // time: moving the bitmap to the front of the list rewrote its neighbours' links, a few
    // cache misses for each of a hundred flakes a frame.
    struct Kept : Raster {
        uint64_t used = 0;
    };
    mutable std::list<Kept> cache_;
    mutable std::unordered_map<double, std::list<Kept>::iterator> byScale_;
    mutable uint64_t useClock_ = 0;
    const Raster* cached(double q) const;
    mutable size_t cacheBytes_ = 0;
    mutable size_t hits_ = 0, misses_ = 0, standIns_ = 0;
    mutable PassingScales passing_;
    mutable bool maskBuilt_ = false;
    // Smallest scale of a bitmap at hand that serves as the hit mask.
    static constexpr double kMinMaskScale = 0.5;
    // A bitmap of the drawing, at scale 1 unless another was at hand; its alpha is the mask.
    mutable std::shared_ptr<const Pixels> mask_;
    mutable double maskScale_ = 1;
    mutable int maskX_ = 0, maskY_ = 0;
};

// A module's drawings in the order its screens show them, handed to the workers a window at a
// time: the window moves on as the game thread takes their bitmaps, so the workers keep a
// screen or two ahead of the game instead of drawing a whole level at once (which, on a
// machine with few cores, takes the core the game and its sound decoder need). Game thread
// only.
class AheadPlan : public std::enable_shared_from_this<AheadPlan> {
public:
    struct Item {
        std::weak_ptr<const SvgGraphic> graphic;
        double scale = 1;
        size_t bytes = 0;
        int screen = 0;  // the root frame it is first shown on
        // Drawn only once its screen shows, outside the window: a large frame code picks
        // (the confetti a scene ends on).
        bool whenShown = false;
    };
    // A bitmap this large on the screens after the one being shown is drawn ahead even past
    // the window: drawn by the game thread when its screen arrives it costs a hitch of tens
    // of milliseconds (the catch game's scrolling strip, a landscape three screens wide).
    static constexpr size_t kBigBytes = 1u << 20;
    // How far past the bitmap last taken the next screens are drawn ahead, whatever the window:
    // a screen's worth (a code-made library can list hundreds of bitmaps as one "screen").
    static constexpr size_t kNextScreenBytes = 12u << 20;
    // Screens after the one reached whose bitmaps go whole: two, as a scene opens on a
    // screen of its own (someone says what to do) and its own art is on the one after.
    // With one, the pieces of level 1's cleaning room and of level 2's third scene were
    // still drawn on the game thread on their first frame, the worker idle before it.
    static constexpr int kScreensAhead = 2;
    AheadPlan(std::vector<Item> items, size_t windowBytes);
    // Hands out the first window.
    void start() { topUp(0); }
    // The game thread needed this item's bitmap: the window moves past it.
    void reached(size_t item);
    // The game shows this screen: the window moves on to its first bitmap, so a player who
    // goes straight to a later scene finds its art drawn (screens passed over are not); an
    // earlier screen shown again has its own and the next screens' art drawn.
    void showing(int screen);
    // Its module was let go: bitmaps drawn for it and not shown are let go, and no more are
    // asked for.
    void release();
    // A module read since comes first: what this plan asks for from now on waits behind
    // what that one asks for.
    void fallBehind() { behind_ = true; }
    bool behind() const { return behind_; }
    size_t handedOut() const { return next_; }

private:
    // Hands out the window from this item on, and the whole of the screens after its own.
    void topUp(size_t from);
    void handOut(size_t i, bool shown = false);
    std::vector<Item> items_;
    std::vector<char> handed_;
    std::vector<size_t> before_;  // bytes of the items before each one
    size_t window_;
    size_t next_ = 0, reached_ = 0;
    bool released_ = false;
    bool behind_ = false;
};

class SvgFactory : public rt::GraphicFactory {
public:
    // When librsvg reads a drawing. At load every fault is found as the module is read (the
    // content check and strict runs). When first drawn a level loads without reading the
    // drawings it never shows; the text is still checked for its size and its viewBox at
    // load, and a drawing librsvg later refuses is shown as nothing and traced. Text without
    // a plain viewBox on its root is read at load either way.
    enum class Parsing { AtLoad, WhenFirstDrawn };
    explicit SvgFactory(Parsing parsing = Parsing::AtLoad) : parsing_(parsing) {}

    // SVG text larger than this is refused.
    static constexpr size_t kMaxSvgBytes = 8u << 20;
    // Drawings larger than this on either side are refused.
    static constexpr double kMaxSide = 16384;

    // Bytes of bitmaps the workers may draw past the last one the game thread took: the next
    // screen of this game's art (a backdrop is 1.5 MB, a character at twice its size 0.4 MB).
    // Twice that measured no faster and held more memory.
    static constexpr size_t kAheadBytes = 3u << 20;
    // Largest bitmap drawn ahead for a frame only code picks: the level cards' open faces
    // (286 KB, 24 ms for librsvg at a slow pace) go, the painting game's 36 painted states
    // (324 KB each, 11.6 MB together) do not.
    static constexpr size_t kPickedBytes = 320u << 10;
    // Larger frames code picks are drawn once their screen shows, while together they weigh
    // no more than this on that screen: a scene's confetti (1.5 MB, 3 ms for librsvg on the
    // frame the scene was won) and the dressing room's Vessa in her slip with the board that
    // flies into the book (2.7 MB: 2.3 ms when she stepped out of her dress) go.
    static constexpr size_t kShownPickedBytes = 3u << 20;

    rt::GraphicAssetPtr fromSvg(const std::string& svgText, const std::string& source,
                                std::string& error) override;
    // Draws the module's drawings ahead on the workers, screen by screen, at the scales
    // its screens show them, kAheadBytes of bitmaps ahead of the game, until the module is
    // let go. The shell stays loaded under the levels, so its last screen (the final score)
    // is drawn ahead while they play. Its texts' fonts are got ready too (prepareText).
    void moduleLoaded(const rt::ModuleDef& def) override;
    void moduleUnloaded(const rt::ModuleDef& def) override;
    void screenShown(const rt::ModuleDef& def, int screen) override;
    // Outside any plan: kept until shown, or until the drawing goes.
    void drawAhead(const rt::GraphicAsset& g, double scale) override;

private:
    Parsing parsing_;
    // Held until the module is let go: a module played again finds most of its bitmaps
    // cached, and a plan only its drawings' waiting bitmaps held went with the last of them,
    // before the screens it would have drawn were shown.
    struct Planned {
        const rt::ModuleDef* def;
        std::shared_ptr<AheadPlan> plan;
    };
    std::vector<Planned> plans_;
};

// The viewBox of the root svg element of an SVG text, when it is plain (four numbers) and the
// root comes first (after an XML declaration, comments and white space only).
bool plainRootViewBox(const std::string& svgText, rt::Rect& box);

}  // namespace plat
