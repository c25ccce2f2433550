#pragma once
// Where the sound system sends what is audible. The runtime decides what plays, where
// and how loud, on its own clock; a sink only turns that into samples (or nothing).
#include <cstdint>
#include <vector>

#include "runtime/sound/Pcm.h"

namespace rt {

// One playing channel as the sink sees it.
struct Voice {
    uint64_t id = 0;      // stable for the life of the channel
    PcmPtr pcm;
    size_t frame = 0;     // where the runtime clock says playback is now, in pcm frames
    int passesLeft = 1;   // passes still to play, the current one included; later ones start at 0
    float volume = 1;     // channel volume times the global volume
};

class AudioSink {
public:
    virtual ~AudioSink() = default;
    // The complete set of audible channels; a voice missing from it has stopped. Called on
    // the game thread whenever a channel starts or stops and once per tick.
    virtual void update(const std::vector<Voice>& voices) = 0;
};

}  // namespace rt
