/*
 * Keys ids by picture address and keeps a weak reference beside each, which reveals when an
 * address has been reused.
 */
#include "platform/render/BitmapIds.h"

#include <algorithm>

#include "platform/render/Raster.h"

namespace plat {

uint64_t BitmapIds::of(const rt::BitmapDataPtr& data) {
    auto [it, fresh] = ids_.try_emplace(data.get());
    Entry& e = it->second;
    // Neither owner ordering before the other means both share one control block, hence one
    // picture.
    bool same = !fresh && !e.owner.expired() && !e.owner.owner_before(data) &&
                !data.owner_before(e.owner);
    if (!same) {
        e.owner = data;
        e.id = newRasterId();
    }
    return e.id;
}

void BitmapIds::sweep() {
    if (ids_.size() < sweepAt_) return;
    std::erase_if(ids_, [](const auto& kv) { return kv.second.owner.expired(); });
    // With 100 survivors the next sweep waits for 200 entries, which spreads its cost.
    sweepAt_ = std::max<size_t>(64, ids_.size() * 2);
}

}  // namespace plat
