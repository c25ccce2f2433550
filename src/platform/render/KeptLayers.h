#pragma once
// Glowing layers kept as blurred, for the frames that draw them again unchanged. A glow is
// the costliest piece a frame draws (a button's 20-pixel glow, about 0.15 ms), and snow
// falling past a glowing button touches it on most frames without changing what it holds.
//
// A layer is kept only once the same one has been drawn twice, so a glow that changes on
// every frame (rising points) copies nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Compositor.h"

namespace plat {

class KeptLayers {
public:
    static constexpr size_t kBudgetBytes = 8u << 20;
    // Frames a kept layer waits undrawn before it is let go.
    static constexpr uint64_t kIdleFrames = 120;

    // The layer kept for this content at this size, or null. It stays valid until offer()
    // or nextFrame() is called.
    const Image* find(uint64_t content, int w, int h);
    // A finished layer drawn for this content: copied if it was drawn once before.
    void offer(uint64_t content, const Image& layer);
    void nextFrame();

    size_t entries() const { return kept_.size(); }
    size_t bytes() const { return bytes_; }

private:
    struct Entry {
        uint64_t content = 0;
        std::vector<uint32_t> px;
        Runs runs;
        Image image;
        uint64_t lastUsed = 0;
    };
    static size_t bytesOf(const Entry& e) { return e.px.size() * 4 + e.runs.bytes(); }

    std::vector<std::unique_ptr<Entry>> kept_;  // few, so looked through in turn
    std::array<uint64_t, 16> seen_{};            // layers drawn once, the latest in turn
    size_t nextSeen_ = 0;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
};

}  // namespace plat
