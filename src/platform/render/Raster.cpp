#include "platform/render/Raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/render/RasterGraphic.h"
#include "runtime/Graphic.h"
#include "runtime/Runtime.h"

namespace plat {

Pixels::Pixels(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), px_(size_t(width_) * size_t(height_), 0) {}

const Runs* Pixels::findRuns() const {
    runs_ = std::make_unique<Runs>(Runs::of(image()));
    return runs_.get();
}

double RasterGraphic::quantizeScale(double scale) {
    if (!(scale > 0) || !std::isfinite(scale)) return 0;
    // scale = m * 2^e with m in [0.5, 1): steps of 2^(e-1) / 16, that is, scale rounded to
    // five significant bits, half away from zero. Asked for every drawing of every frame (a
    // hundred snowflakes), so a normal number is rounded on its bits: half of the lowest kept
    // bit added (a carry steps the exponent), the bits below it cleared.
    uint64_t bits = std::bit_cast<uint64_t>(scale);
    constexpr int kDropped = 52 - 4;
    if ((bits >> 52) != 0) {
        bits += uint64_t(1) << (kDropped - 1);
        bits &= ~((uint64_t(1) << kDropped) - 1);
        return std::bit_cast<double>(bits);
    }
    int e = 0;
    std::frexp(scale, &e);
    return std::ldexp(std::round(std::ldexp(scale, 5 - e)), e - 5);
}

uint64_t newRasterId() {
    static uint64_t next = 0;
    return ++next;
}

namespace {
// 0 when no runtime is ticking.
unsigned long long currentTick() {
    const rt::Runtime* r = rt::Runtime::current();
    return r ? r->ticks() + 1 : 0;
}
}  // namespace

double PassingScales::stepAbove(double scale) {
    if (!(scale > 0) || !std::isfinite(scale)) return 0;
    // Snapped as the cache snaps scales, which may round a step to just below `scale`: then
    // the next one up.
    const double k = std::ceil(2 * std::log2(scale));
    for (double step : {k, k + 1}) {
        const double at = RasterGraphic::quantizeScale(std::exp2(step / 2));
        if (mayStandIn(at, scale)) return at;
    }
    return 0;
}

bool PassingScales::rescaled(rt::DrawnScales& copy, double scale) {
    const unsigned long long now = currentTick();
    if (now == 0) return false;
    // A second renderer on the same tick reads what the first noted.
    if (copy.tick != now) {
        copy.tickBefore = copy.tick;
        copy.scaleBefore = copy.scale;
        copy.tick = now;
        copy.scale = scale;
    }
    return copy.tickBefore != 0 && copy.tickBefore + 1 == now && copy.scaleBefore != scale;
}

void PassingScales::drawn() {
    const unsigned long long now = currentTick();
    if (now == now_) return;
    before_ = now_;
    now_ = now;
}

PassingScales::Ask PassingScales::ask(double scale, double& standIn) {
    if (now_ == 0) return Ask::Holds;
    auto it = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.scale == scale; });
    if (it == seen_.end()) return Ask::New;
    const Seen seen = *it;
    if (seen.tick == now_) {
        standIn = seen.standIn;
        rt::Shape::drawAgain();
        return Ask::SameTick;
    }
    seen_.erase(it);
    // Drawn on a tick in between without this scale: it was passing (a pop-in played again).
    return before_ <= seen.tick ? Ask::Holds : Ask::New;
}

void PassingScales::note(double scale, double standIn) {
    if (now_ == 0) return;
    rt::Shape::drawAgain();
    if (seen_.size() >= kKept) seen_.erase(seen_.begin());
    seen_.push_back({scale, standIn, now_});
}

rt::Matrix rasterToNode(const Raster& r) {
    double inv = 1.0 / r.scale;
    return {inv, 0, 0, inv, r.originX * inv, r.originY * inv};
}

}  // namespace plat
