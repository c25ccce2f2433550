#pragma once
// Mixes the runtime's voices into an output buffer. Follows the runtime clock: each voice
// keeps its own cursor while the device plays between ticks, and jumps back to the
// clock's position only when the two drift apart. No SDL here, so it can be tested.
#include <cstdint>
#include <vector>

#include "runtime/sound/AudioSink.h"

namespace plat {

class Mixer {
public:
    Mixer(int outRate, int outChannels);

    // Game thread (the caller serialises it with render).
    void update(const std::vector<rt::Voice>& voices);
    // Audio thread: interleaved float frames in [-1, 1].
    void render(float* out, size_t frames);

    int outRate() const { return outRate_; }
    int outChannels() const { return outChannels_; }
    size_t voiceCount() const { return playing_.size(); }

    // Drift between the device and the clock that is corrected by a jump.
    static constexpr double kResyncMs = 120;
    // Volume changes and stops ramp over this long, so they do not click.
    static constexpr double kRampMs = 6;

private:
    struct Playing {
        uint64_t id = 0;
        rt::PcmPtr pcm;
        double cursor = 0;   // in source frames
        int passesLeft = 1;
        float gain = 0;      // now
        float target = 0;    // asked for
        bool released = false;  // gone from the runtime: fading out
        bool done = false;      // played to its end; kept until the runtime drops it too,
                                // so a clock slightly behind the device does not replay the tail
        bool seen = false;
    };
    bool renderVoice(Playing& p, float* out, size_t frames);

    int outRate_;
    int outChannels_;
    std::vector<Playing> playing_;
};

}  // namespace plat
