/*
 * Holds copies of finished layers, looked up by content hash and size. A hit stamps the entry with
 * the current frame, and that stamp decides both which entry makes room for a new one and which
 * has idled too long. The byte total is adjusted by hand wherever an entry comes or goes.
 */
#include "platform/render/KeptLayers.h"

#include <algorithm>

namespace plat {

const Image* KeptLayers::find(uint64_t content, int w, int h) {
    for (auto& e : kept_)
        if (e->content == content && e->image.width == w && e->image.height == h) {
            e->lastUsed = frame_;
            return &e->image;
        }
    return nullptr;
}

void KeptLayers::offer(uint64_t content, const Image& layer) {
    auto seen = std::find(seen_.begin(), seen_.end(), content);
    if (seen == seen_.end()) {
        // Overwrites the oldest slot, so a repeat counts only while its hash is still among the
        // 16.
        seen_[nextSeen_] = content;
        nextSeen_ = (nextSeen_ + 1) % seen_.size();
        return;
    }
    *seen = 0;
    const size_t want = size_t(layer.width) * size_t(layer.height) * 4;
    if (want > kBudgetBytes) return;
    // Least recently drawn first, but never one drawn this frame (it may still be shown).
    while (bytes_ + want > kBudgetBytes) {
        auto oldest = std::min_element(kept_.begin(), kept_.end(),
                                       [](const auto& a, const auto& b) { return a->lastUsed < b->lastUsed; });
        // If even the oldest was used this frame, all were, so the new layer goes uncopied.
        if (oldest == kept_.end() || (*oldest)->lastUsed == frame_) return;
        bytes_ -= bytesOf(**oldest);
        kept_.erase(oldest);
    }
    auto e = std::make_unique<Entry>();
    e->content = content;
    e->px.resize(size_t(layer.width) * size_t(layer.height));
    for (int y = 0; y < layer.height; ++y)
        std::copy_n(layer.row(y), layer.width, e->px.data() + size_t(y) * size_t(layer.width));
    // Rows were packed without padding, so the stride is the width. The image points into its own
    // entry, which stays put on the heap when the vector grows.
    e->image = {e->px.data(), layer.width, layer.width, layer.height};
    e->runs = Runs::of(e->image);
    e->image.runs = &e->runs;
    e->lastUsed = frame_;
    bytes_ += bytesOf(*e);
    kept_.push_back(std::move(e));
}

void KeptLayers::nextFrame() {
    ++frame_;
    std::erase_if(kept_, [&](const auto& e) {
        // An entry last used on frame 10 survives frame 130 and goes on 131.
        if (e->lastUsed + kIdleFrames >= frame_) return false;
        bytes_ -= bytesOf(*e);
        return true;
    });
}

}  // namespace plat
