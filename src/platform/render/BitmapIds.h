#pragma once
// Ids for decoded pictures, unique per picture ever seen: a new picture at the address of
// a freed one gets a new id, so comparing ids between frames never mistakes one for another.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "runtime/Graphic.h"

namespace plat {

class BitmapIds {
public:
    uint64_t of(const rt::BitmapDataPtr& data);
    // Forgets pictures that no longer exist; cheap to call every frame.
    void sweep();
    size_t size() const { return ids_.size(); }

private:
    struct Entry {
        std::weak_ptr<const rt::BitmapData> owner;
        uint64_t id = 0;
    };
    std::unordered_map<const rt::BitmapData*, Entry> ids_;
    size_t sweepAt_ = 64;
};

}  // namespace plat
