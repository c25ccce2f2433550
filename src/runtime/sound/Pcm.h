#pragma once
// Decoded audio: interleaved signed 16-bit samples, shared read-only between the game
// thread and the audio device.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

struct Pcm {
    int rate = 22050;   // frames per second
    int channels = 1;   // 1 or 2
    std::vector<int16_t> samples;

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double lengthMs() const { return rate > 0 ? double(frames()) * 1000.0 / rate : 0.0; }
    // Frame at a time (ms) from the start, clamped to the data.
    size_t frameAt(double ms) const {
        if (ms <= 0 || rate <= 0) return 0;
        double f = ms * rate / 1000.0;
        return f >= double(frames()) ? frames() : size_t(f);
    }
};

using PcmPtr = std::shared_ptr<const Pcm>;

}  // namespace rt
