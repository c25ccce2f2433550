#include "platform/render/TextCache.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RasterGraphic.h"

namespace plat {

namespace {
constexpr double kMinScale = 1.0 / 64;
}

TextCache::~TextCache() {
    for (auto& [field, e] : entries_) release(e);
}

void TextCache::release(Entry& e) {
    e.rasters.clear();
    e.passing.clear();
}

Raster TextCache::build(const Entry& e, double scale) {
    Raster r;
    r.id = newRasterId();
    r.scale = scale;
    double side = std::max(e.boxW, e.boxH);
    if (side * r.scale > RasterGraphic::kMaxRasterSide) r.scale = RasterGraphic::kMaxRasterSide / side;
    r.originX = r.originY = -1;  // one clear pixel round the box for clean resampled edges
    // A 100 x 20 box at scale 1.5 gives 152 x 32 pixels: 150 x 30 for the text plus the clear
    // pixel on either side.
    int w = int(std::ceil(e.boxW * r.scale)) + 2, h = int(std::ceil(e.boxH * r.scale)) + 2;
    auto px = std::make_shared<Pixels>(w, h);
    paintText(*px, r.scale, e.text, e.style, e.boxW, e.boxH);
    r.pixels = std::move(px);
    return r;
}

const Raster* TextCache::get(const rt::TextField& field, double scale) {
    double q = RasterGraphic::quantizeScale(scale);
    if (q < kMinScale || field.text().empty() || field.boxWidth() <= 0 || field.boxHeight() <= 0)
        return nullptr;
    auto [it, fresh] = entries_.try_emplace(&field);
    Entry& e = it->second;
    // Two weak pointers of which neither orders before the other share one control block. The
    // stored one keeps that block allocated, so a new field cannot match by a reused block
    // address.
    auto owner = field.weakSelf();
    // A new field can reuse the address of a destroyed one: the weak owner tells them apart.
    bool same = !fresh && !e.owner.owner_before(owner) && !owner.owner_before(e.owner) &&
                !e.owner.expired() && e.text == field.text() && e.style == field.style() &&
                e.boxW == field.boxWidth() && e.boxH == field.boxHeight();
    double wantScale = q;
    double side = std::max(field.boxWidth(), field.boxHeight());
    // Has to be the same clamp as in build(): kept() compares scales exactly, so an oversized
    // field is found again only if both arrive at the identical value.
    if (side * wantScale > RasterGraphic::kMaxRasterSide) wantScale = RasterGraphic::kMaxRasterSide / side;
    if (same) {
        e.passing.drawn();
        if (const Raster* r = kept(e, wantScale)) return r;
    } else {
        release(e);
        e.owner = owner;
        e.text = field.text();
        e.style = field.style();
        e.boxW = field.boxWidth();
        e.boxH = field.boxHeight();
        e.passing.drawn();
    }
    if (const Raster* r = standIn(e, wantScale)) return r;
    return add(e, q);
}

const Raster* TextCache::standIn(Entry& e, double q) {
    double noted = 0;
    switch (e.passing.ask(q, noted)) {
        case PassingScales::Ask::Holds:
            return nullptr;
        case PassingScales::Ask::SameTick:
            if (const Raster* r = kept(e, noted)) {
                ++standIns_;
                return r;
            }
            return nullptr;
        case PassingScales::Ask::New:
            break;
    }
    const Raster* r = nullptr;
    // An index equal to the list's size means nothing was found; the loop settles on the smallest
    // scale that may stand in for q.
    size_t near = e.rasters.size();
    for (size_t i = 0; i < e.rasters.size(); ++i)
        if (PassingScales::mayStandIn(e.rasters[i].scale, q) &&
            (near == e.rasters.size() || e.rasters[i].scale < e.rasters[near].scale))
            near = i;
    if (near < e.rasters.size()) {
        r = kept(e, e.rasters[near].scale);
    } else if (q < 1 && PassingScales::kStandInRatio * q >= 1) {
        // Growing towards its own size, where text mostly comes to rest: drawn there once.
        r = add(e, 1);
    } else if (PassingScales::kStandInRatio * q < 1 && e.passing.drawnTheTickBefore()) {
        // Growing from far below it (a bubble popping in), too small yet to be read: shown
        // from one bitmap at half its size rather than drawn again on every tick.
        r = kept(e, 0.5);
        if (!r) r = add(e, 0.5);
    } else {
        return nullptr;
    }
    ++standIns_;
    // Notes the scale the bitmap really has, which build() may have lowered, because kept()
    // matches exact scales only.
    e.passing.note(q, r->scale);
    return r;
}

const Raster* TextCache::kept(Entry& e, double scale) {
    auto it = std::find_if(e.rasters.begin(), e.rasters.end(), [&](const Raster& r) { return r.scale == scale; });
    if (it == e.rasters.end()) return nullptr;
    std::rotate(e.rasters.begin(), it, it + 1);
    return &e.rasters.front();
}

const Raster* TextCache::add(Entry& e, double q) {
    // The list is in order of use, so its last bitmap is the one drawn longest ago.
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
    // With 200 fields left the next walk waits for 400 entries, and with 32 or fewer for 64; until
    // then a call costs one comparison.
    sweepAt_ = std::max<size_t>(64, entries_.size() * 2);
}

}  // namespace plat
