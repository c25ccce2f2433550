/*
 * Chooses the runtime's sound sink: an opened SDL device, or null for silence.
 */
#include "platform/audio/AttachAudio.h"

#include "platform/sdl/AudioSdl.h"
#include "runtime/Trace.h"
#include "runtime/sound/SoundSystem.h"

namespace plat {

bool attachDesktopAudio(rt::Runtime& runtime) {
    std::string error;
    auto sink = SdlAudioSink::open(error);
    // Set before the check, so a failed open also installs a null sink and replaces an earlier
    // one.
    rt::SoundSystem::of(runtime).setSink(sink);
    if (!sink) {
        rt::tracef("audio: ", error, "; sounds run silently");
        return false;
    }
    rt::tracef("audio: ", sink->rate(), " Hz, ", sink->channels(), " channel(s)");
    return true;
}

void attachSilentAudio(rt::Runtime& runtime) { rt::SoundSystem::of(runtime).setSink(nullptr); }

}  // namespace plat
