#include "platform/render/SvgGraphic.h"

#include <librsvg/rsvg.h>

#include "platform/render/CairoPixels.h"
#include "platform/render/RasterPool.h"
#include "platform/render/TextCache.h"
#include "runtime/Trace.h"
#include "runtime/module/MediaAhead.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace plat {

namespace {
// A pixel counts as painted for hit tests above this alpha (about 10%).
constexpr uint8_t kHitAlpha = 26;
// Below this the drawing is smaller than a pixel on any sensible art.
constexpr double kMinScale = 1.0 / 256;
// Transparent border so bilinear sampling fades the edge instead of clamping it.
constexpr int kPad = 1;
}  // namespace

SvgGraphic::SvgGraphic(RsvgHandle* handle, rt::Rect bounds) : handle_(handle), bounds_(bounds) {}

SvgGraphic::SvgGraphic(std::string svgText, rt::Rect bounds)
    : handle_(nullptr), bounds_(bounds), text_(std::move(svgText)) {}

SvgGraphic::~SvgGraphic() {
    if (handle_) g_object_unref(handle_);
}

void SvgGraphic::drawVector(cairo_t* cr) const {
    std::lock_guard<std::mutex> lock(mutex_);
    drawLocked(cr);
}

bool SvgGraphic::parsed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return handle_ != nullptr;
}

bool SvgGraphic::haveHandle() const {
    if (handle_) return true;
    if (!refusal_.empty()) return false;
    GError* err = nullptr;
    handle_ = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text_.data()), text_.size(), &err);
    if (!handle_) {
        refusal_ = source() + ": not a valid SVG drawing";
        if (err) {
            // libxml's messages end in a line break; a trace line is one line.
            std::string why = err->message;
            std::replace(why.begin(), why.end(), '\n', ' ');
            while (!why.empty() && why.back() == ' ') why.pop_back();
            refusal_ += " (" + why + ")";
        }
    }
    if (err) g_error_free(err);
    std::string().swap(text_);
    return handle_ != nullptr;
}

void SvgGraphic::traceRefusal() const {
    if (refusal_.empty() || refusalTraced_) return;
    refusalTraced_ = true;
    rt::trace(refusal_ + "; shown as nothing");
}

void SvgGraphic::drawLocked(cairo_t* cr) const {
    if (!haveHandle()) return;
    RsvgRectangle viewport{bounds_.x, bounds_.y, bounds_.width, bounds_.height};
    GError* err = nullptr;
    if (!rsvg_handle_render_document(handle_, cr, &viewport, &err)) {
        if (err) g_error_free(err);
    }
}

Raster SvgGraphic::rasterize(double q) const {
    Raster r;  // its id is given on the game thread (see raster)
    r.scale = q;
    r.originX = int(std::floor(bounds_.x * q)) - kPad;
    r.originY = int(std::floor(bounds_.y * q)) - kPad;
    int w = int(std::ceil(bounds_.right() * q)) + kPad - r.originX;
    int h = int(std::ceil(bounds_.bottom() * q)) + kPad - r.originY;
    auto px = std::make_shared<Pixels>(w, h);
    {
        auto surface = surfaceOver(*px);
        CairoPtr cr(cairo_create(surface.get()));
        cairo_translate(cr.get(), -r.originX, -r.originY);
        cairo_scale(cr.get(), q, q);
        drawLocked(cr.get());
        cr.reset();
        cairo_surface_flush(surface.get());
    }
    r.pixels = std::move(px);
    return r;
}

double SvgGraphic::cacheScale(double scale) const {
    double q = quantizeScale(scale);
    if (q < kMinScale || bounds_.empty()) return 0;
    double side = std::max(bounds_.width, bounds_.height);
    if (side * q > kMaxRasterSide) q = kMaxRasterSide / side;
    return q;
}

const Raster* SvgGraphic::raster(double scale, bool rescaled) const {
    const double q = cacheScale(scale);
    if (q == 0) return nullptr;
    passing_.drawn();
    if (const Raster* r = cached(q)) {
        ++hits_;
        return r;
    }
    if (const Raster* r = standIn(q, rescaled)) return r;
    return drawExact(q);
}

// The bitmap drawn at scale q, marked as the most recently used; null if none.
const Raster* SvgGraphic::cached(double q) const {
    auto found = byScale_.find(q);
    if (found == byScale_.end()) return nullptr;
    found->second->used = ++useClock_;
    return &*found->second;
}

std::unique_lock<std::mutex> SvgGraphic::lockNotingWait() const {
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) {
        // A worker is drawing this drawing: its time is this frame's.
        auto begun = std::chrono::steady_clock::now();
        lock.lock();
        RasterPool::noteWait(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begun).count());
    }
    return lock;
}

const Raster* SvgGraphic::standIn(double q, bool rescaled) const {
    double noted = 0;
    switch (passing_.ask(q, noted)) {
        case PassingScales::Ask::Holds:
            return nullptr;
        case PassingScales::Ask::SameTick:
            if (const Raster* r = cached(noted)) {
                ++hits_;
                ++standIns_;
                return r;
            }
            return nullptr;  // let go since: drawn itself
        case PassingScales::Ask::New:
            break;
    }
    auto near = cache_.end(), below = cache_.end();
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (PassingScales::mayStandIn(it->scale, q) && (near == cache_.end() || it->scale < near->scale))
            near = it;
        if (PassingScales::mayEnlarge(it->scale, q) && (below == cache_.end() || it->scale > below->scale))
            below = it;
    }
    // A bitmap asked for ahead (the scale a screen shows it at, most often where a pop-in
    // comes to rest) serves as well, drawn now if no worker has: it is wanted anyway. Which
    // scales were asked for is the game thread's doing, so the choice, and so every frame's
    // pixels, is the same whatever the workers' timing.
    double planned = 0;
    {
        auto lock = lockNotingWait();
        for (const Ahead& a : ahead_) {
            if (a.scale == q) return nullptr;  // a screen shows it at this very scale
            if (PassingScales::mayStandIn(a.scale, q) && (planned == 0 || a.scale < planned)) planned = a.scale;
        }
    }
    const Raster* r = nullptr;
    if (planned != 0 && (near == cache_.end() || planned < near->scale)) {
        r = drawExact(planned);
    } else if (near != cache_.end() || below != cache_.end()) {
        auto at = near != cache_.end() ? near : below;
        ++hits_;
        at->used = ++useClock_;
        r = &*at;
    } else if (const double step = rescaled ? cacheScale(PassingScales::stepAbove(q)) : 0;
               PassingScales::mayStandIn(step, q)) {
        // Growing with nothing larger at hand (a pop-in from nothing): a bitmap a half step
        // of a power of two above stands in for every scale up to it, so the pop-in draws a
        // few bitmaps on the game thread rather than one a tick, a speech bubble's nineteen.
        // Only this copy's own last scale tells: a piece put on where another copy of its
        // drawing stays still comes to rest where it appears.
        r = drawExact(step);
    } else {
        return nullptr;
    }
    ++standIns_;
    passing_.note(q, r->scale);
    return r;
}

const Raster* SvgGraphic::drawExact(double q) const {
    ++misses_;
    auto bytesOf = [](const Raster& r) {
        return r.pixels ? size_t(r.pixels->width()) * size_t(r.pixels->height()) * 4 : 0;
    };
    Raster made;
    std::shared_ptr<AheadPlan> plan;
    size_t item = 0;
    {
        auto lock = lockNotingWait();
        auto it = std::find_if(ahead_.begin(), ahead_.end(), [&](const Ahead& a) { return a.scale == q; });
        if (it != ahead_.end() && it->done) {
            made = std::move(it->raster);
            if (!it->forMask) RasterPool::noteTaken(true);
        } else {
            if (it != ahead_.end()) RasterPool::noteTaken(false);  // no worker began it
            made = rasterize(q);
        }
        // Ids are taken in the order bitmaps enter the cache, as when the game thread drew
        // each itself: caches of derived pixels key on them, so a run's frames stay the same
        // whatever the workers' timing.
        made.id = newRasterId();
        if (it != ahead_.end()) {
            plan = std::move(it->plan);
            item = it->item;
            ahead_.erase(it);
        }
        traceRefusal();
    }
    const size_t want = bytesOf(made);
    while (!cache_.empty() && (cache_.size() >= kMaxCacheSlots ||
                               (cache_.size() >= kCacheSlots && cacheBytes_ + want > kCacheBytes))) {
        auto oldest = std::min_element(cache_.begin(), cache_.end(),
                                       [](const Kept& a, const Kept& b) { return a.used < b.used; });
        cacheBytes_ -= bytesOf(*oldest);
        auto last = byScale_.find(oldest->scale);
        if (last != byScale_.end() && last->second == oldest) byScale_.erase(last);
        cache_.erase(oldest);
    }
    cacheBytes_ += want;
    cache_.push_front(Kept{std::move(made), ++useClock_});
    byScale_[cache_.front().scale] = cache_.begin();
    const Raster* r = &cache_.front();
    if (plan) plan->reached(item);  // after the cache has it, so the plan asks for it no more
    return r;
}

bool SvgGraphic::drawAhead(double scale, std::shared_ptr<AheadPlan> plan, size_t item) const {
    const double q = cacheScale(scale);
    if (q == 0) return false;
    if (byScale_.count(q)) return false;
    bool later = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& a : ahead_)
            if (a.scale == q) return false;
        // Asked for outside a plan (a zoom code will make), it waits behind the screens' own
        // art: asked for as a scene is set up, it held up that scene's first frame.
        later = !plan || plan->behind();
        ahead_.push_back({q, false, {}, std::move(plan), item});
    }
    RasterPool::shared().submit(weak_from_this(), q, later);
    return true;
}

bool SvgGraphic::drawQueued(double q) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find_if(ahead_.begin(), ahead_.end(), [&](const Ahead& a) { return a.scale == q; });
    if (it == ahead_.end() || it->done) return false;  // drawn on the game thread meanwhile
    it->raster = rasterize(q);
    // Its opaque and clear runs too, found on first use otherwise: a backdrop's took about
    // a millisecond of the frame that first showed it.
    if (it->raster.pixels) it->raster.pixels->rasterImage();
    it->done = true;
    return true;
}

void SvgGraphic::dropAhead(const AheadPlan* plan) const {
    std::lock_guard<std::mutex> lock(mutex_);
    ahead_.erase(std::remove_if(ahead_.begin(), ahead_.end(),
                                [&](const Ahead& a) { return a.plan.get() == plan && !a.forMask; }),
                 ahead_.end());
}

size_t SvgGraphic::aheadWaiting() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return size_t(std::count_if(ahead_.begin(), ahead_.end(), [](const Ahead& a) { return a.done; }));
}

void SvgGraphic::buildMask() const {
    maskBuilt_ = true;
    if (bounds_.empty()) return;
    double side = std::max(bounds_.width, bounds_.height);
    if (side > kMaxRasterSide) return;  // refused at load; keeps the mask bounded anyway
    // The bitmap at scale 1 is the one shown at scale 1, so a drawing hit-tested and shown
    // unscaled (backdrops, buttons) is rasterised once for both. It is looked up without
    // touching the cache's order, and one drawn here waits beside the cache until shown, so
    // what the cache keeps (and so every frame's pixels) is as without hit tests.
    // A mask used to be a bitmap of its own, with an id; the id is still taken, as the
    // transform cache's choice between a cached copy and direct resampling depends on ids
    // (its table of transforms seen once), and the same ids keep every frame as it was.
    newRasterId();
    const Raster* r = nullptr;
    Raster drawn;
    // Not drawn at scale 1 but at another (a tool shown at 0.8 in its tray), the largest
    // bitmap at hand down to kMinMaskScale is the mask: drawing the drawing again at scale 1
    // for a hit test took a millisecond or two on the tick of a click.
    auto rank = [](double scale) { return scale == 1 ? 1e9 : scale >= kMinMaskScale ? scale : 0; };
    auto better = [&](const Raster& c) { return c.pixels && rank(c.scale) > (r ? rank(r->scale) : 0); };
    // The cache is the game thread's own; what the workers drew is looked at under the lock
    // only when the cache has no bitmap at scale 1.
    for (const auto& c : cache_)
        if (better(c)) r = &c;
    std::unique_lock<std::mutex> lock(mutex_, std::defer_lock);
    if (!r || r->scale != 1) {
        lock.lock();
        for (const Ahead& a : ahead_)
            if (a.done && better(a.raster)) {
                drawn = a.raster;  // shares the pixels
                r = &drawn;
            }
    }
    if (!r) {
        auto it = std::find_if(ahead_.begin(), ahead_.end(), [](const Ahead& a) { return a.scale == 1; });
        if (it == ahead_.end()) it = ahead_.insert(ahead_.end(), Ahead{1, false, {}, nullptr, 0});
        if (!it->done) {
            it->raster = rasterize(1);
            it->done = true;
            it->forMask = true;
        }
        drawn = it->raster;
        r = &drawn;
        traceRefusal();
    }
    maskScale_ = r->scale;
    maskX_ = r->originX;
    maskY_ = r->originY;
    // The bitmap itself is the mask: a copy of its alpha took a few ms for a large drawing
    // (a strip of clouds 800 x 2280) on the first tick the pointer passed over it, and the
    // bitmap is most often kept for showing anyway.
    mask_ = r->pixels;
}

bool SvgGraphic::hitShape(rt::Point p) const {
    if (!bounds_.contains(p.x, p.y)) return false;
    if (!maskBuilt_) buildMask();
    int x = int(std::floor(p.x * maskScale_)) - maskX_;
    int y = int(std::floor(p.y * maskScale_)) - maskY_;
    if (!mask_) return true;  // too large to rasterise: the bounds stand in
    if (x < 0 || y < 0 || x >= mask_->width() || y >= mask_->height()) return false;
    return (mask_->data()[size_t(y) * size_t(mask_->width()) + size_t(x)] >> 24) > kHitAlpha;
}

rt::GraphicAssetPtr SvgFactory::fromSvg(const std::string& svgText, const std::string& source,
                                        std::string& error) {
    const std::string where = source.empty() ? std::string("SVG") : source;
    if (svgText.size() > kMaxSvgBytes) {
        error = where + ": drawing too large (" + std::to_string(svgText.size()) + " bytes)";
        return nullptr;
    }
    auto usable = [&](const rt::Rect& b) {
        bool finite = std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.width) && std::isfinite(b.height);
        if (finite && b.width > 0 && b.height > 0 && b.width <= kMaxSide && b.height <= kMaxSide &&
            std::abs(b.x) <= kMaxSide && std::abs(b.y) <= kMaxSide)
            return true;
        error = where + ": drawing has an unusable size";
        return false;
    };
    if (rt::Rect box; parsing_ == Parsing::WhenFirstDrawn && plainRootViewBox(svgText, box)) {
        if (!usable(box)) return nullptr;
        auto g = std::make_shared<SvgGraphic>(svgText, box);
        g->setSource(source);
        return g;
    }
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()),
                                              svgText.size(), &err);
    if (!h) {
        error = where + ": not a valid SVG drawing";
        if (err) {
            error += std::string(" (") + err->message + ")";
            g_error_free(err);
        }
        return nullptr;
    }

    rt::Rect b;
    gboolean hasW = false, hasH = false, hasViewBox = false;
    RsvgLength w{}, hl{};
    RsvgRectangle vb{};
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &w, &hasH, &hl, &hasViewBox, &vb);
    if (hasViewBox) {
        b = {vb.x, vb.y, vb.width, vb.height};
    } else {
        gdouble pw = 0, ph = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &pw, &ph)) {
            g_object_unref(h);
            error = where + ": drawing has neither a viewBox nor a width and height";
            return nullptr;
        }
        b = {0, 0, pw, ph};
    }
    if (!usable(b)) {
        g_object_unref(h);
        return nullptr;
    }
    auto g = std::make_shared<SvgGraphic>(h, b);
    g->setSource(source);
    return g;
}

AheadPlan::AheadPlan(std::vector<Item> items, size_t windowBytes)
    : items_(std::move(items)), handed_(items_.size(), 0), window_(windowBytes) {
    size_t sum = 0;
    for (const Item& i : items_) {
        before_.push_back(sum);
        if (!i.whenShown) sum += i.bytes;
    }
}

void AheadPlan::reached(size_t item) {
    if (released_ || item < reached_) return;
    reached_ = item;
    topUp(reached_);
}

void AheadPlan::showing(int screen) {
    if (released_) return;
    auto first = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.screen >= screen; });
    if (first == items_.end()) return;
    const size_t at = size_t(first - items_.begin());
    if (at > reached_) {
        reached_ = at;
        next_ = std::max(next_, reached_);  // the screens passed over are left
        topUp(reached_);
    } else {
        // Back on an earlier screen (the hub between scenes), its art and the next screens'
        // are drawn, and the window stays where the game had gone: moved back, it handed out
        // the scene after the hub only when that scene showed.
        topUp(at);
    }
    for (auto i = first; i != items_.end() && i->screen == screen; ++i)
        if (i->whenShown) handOut(size_t(i - items_.begin()), true);
}

void AheadPlan::release() {
    released_ = true;
    for (size_t i = 0; i < items_.size(); ++i)
        if (handed_[i])
            if (auto g = items_[i].graphic.lock()) g->dropAhead(this);
}

void AheadPlan::handOut(size_t i, bool shown) {
    if (handed_[i] || (items_[i].whenShown && !shown)) return;
    handed_[i] = 1;
    if (auto g = items_[i].graphic.lock()) g->drawAhead(items_[i].scale, shared_from_this(), i);
}

void AheadPlan::topUp(size_t from) {
    // The bitmap after the one last reached always goes, so a bitmap larger than the window
    // (a landscape three screens wide) does not hold it shut; a large bitmap handed out early
    // can be reached before the ones in front of it.
    // From an earlier screen shown again, the window starts there: what it holds may not
    // have been handed out.
    if (items_.empty()) return;
    size_t i = std::min(next_, from);
    for (; i < items_.size() && (i <= from + 1 || before_[i] - before_[from] < window_); ++i) handOut(i);
    next_ = std::max(next_, i);
    // The whole of the next screens goes too: their bitmaps are wanted together on their
    // first frame, and a screen larger than the window (a backdrop or two and many small
    // pieces) would otherwise have its last pieces asked for only on that frame, too late
    // for any worker.
    const int lastScreen = items_[from].screen + kScreensAhead;
    for (i = from; i < items_.size() && items_[i].screen <= lastScreen; ++i)
        if (items_[i].bytes >= kBigBytes || before_[i] - before_[from] < kNextScreenBytes) handOut(i);
}

void SvgFactory::moduleLoaded(const rt::ModuleDef& def) {
    moduleUnloaded(def);  // played again without being let go first: a new plan replaces it
    prepareText(rt::textFontsOf(def));
    std::vector<AheadPlan::Item> items;
    std::map<int, size_t> shownPicked;  // bytes of the large frames code picks, by screen
    for (const rt::DrawingUse& use : rt::drawingsByScreen(def)) {
        auto svg = std::dynamic_pointer_cast<const SvgGraphic>(use.graphic);
        if (!svg) continue;
        const rt::Rect b = svg->bounds();
        const double q = svg->cacheScale(use.scale);
        if (q == 0) continue;
        const size_t bytes = size_t(std::ceil(b.width * q + 3)) * size_t(std::ceil(b.height * q + 3)) * 4;
        // A frame code may never pick would hold its bitmap until the module goes: only
        // small ones (a card's motifs, whose first showing drew a dozen on one frame), and
        // larger ones once their screen shows.
        const bool large = use.whenPicked && bytes > kPickedBytes;
        if (large) shownPicked[use.screen] += bytes;
        items.push_back({svg, use.scale, bytes, use.screen, large});
    }
    std::erase_if(items, [&](const AheadPlan::Item& i) { return i.whenShown && shownPicked[i.screen] > kShownPickedBytes; });
    if (items.empty()) return;
    for (auto& p : plans_) p.plan->fallBehind();
    auto plan = std::make_shared<AheadPlan>(std::move(items), kAheadBytes);
    plans_.push_back({&def, plan});
    plan->start();
}

void SvgFactory::moduleUnloaded(const rt::ModuleDef& def) {
    std::erase_if(plans_, [&](const Planned& p) {
        if (p.def != &def) return false;
        p.plan->release();
        return true;
    });
}

void SvgFactory::screenShown(const rt::ModuleDef& def, int screen) {
    for (const Planned& p : plans_)
        if (p.def == &def) p.plan->showing(screen);
}

void SvgFactory::drawAhead(const rt::GraphicAsset& g, double scale) {
    if (auto* svg = dynamic_cast<const SvgGraphic*>(&g)) svg->drawAhead(scale);
}

bool plainRootViewBox(const std::string& text, rt::Rect& box) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    size_t i = 0;
    for (;;) {
        while (i < text.size() && space(text[i])) ++i;
        const char* close = text.compare(i, 5, "<?xml") == 0 ? "?>" : text.compare(i, 4, "<!--") == 0 ? "-->" : nullptr;
        if (!close) break;
        size_t end = text.find(close, i);
        if (end == std::string::npos) return false;
        i = end + std::strlen(close);
    }
    if (text.compare(i, 4, "<svg") != 0 || i + 4 >= text.size() || !space(text[i + 4])) return false;
    const size_t tagEnd = text.find('>', i);
    if (tagEnd == std::string::npos) return false;
    // Attributes up to the end of the start tag: name="value" or name='value'.
    size_t at = i + 4;
    while (at < tagEnd) {
        while (at < tagEnd && space(text[at])) ++at;
        size_t eq = text.find('=', at);
        if (eq == std::string::npos || eq > tagEnd) break;
        std::string name = text.substr(at, eq - at);
        char quote = eq + 1 < text.size() ? text[eq + 1] : 0;
        if (quote != '"' && quote != '\'') return false;
        size_t valueEnd = text.find(quote, eq + 2);
        if (valueEnd == std::string::npos || valueEnd > tagEnd) return false;
        if (name == "viewBox") {
            std::string v = text.substr(eq + 2, valueEnd - eq - 2);
            // Plain decimals only, which every reader takes alike.
            if (v.find_first_not_of("0123456789.+-eE, \t\n\r") != std::string::npos) return false;
            std::replace(v.begin(), v.end(), ',', ' ');
            double n[4];
            const char* p = v.c_str();
            for (double& x : n) {
                char* end = nullptr;
                x = std::strtod(p, &end);
                if (end == p) return false;
                p = end;
            }
            while (*p && space(*p)) ++p;
            if (*p) return false;
            box = {n[0], n[1], n[2], n[3]};
            return true;
        }
        at = valueEnd + 1;
    }
    return false;
}

}  // namespace plat
