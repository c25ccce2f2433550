#include "platform/sdl/AudioSdl.h"

#include <SDL.h>

namespace plat {

std::shared_ptr<SdlAudioSink> SdlAudioSink::open(std::string& error) {
    std::shared_ptr<SdlAudioSink> sink(new SdlAudioSink());
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("SDL audio: ") + SDL_GetError();
            return nullptr;
        }
        sink->ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: low enough latency for speech and pops
    want.callback = &SdlAudioSink::callback;
    want.userdata = sink.get();
    SDL_AudioSpec have{};
    sink->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                        SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (sink->device_ == 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        // The subsystem stays up: shutting ALSA's down joins its device-watching thread,
        // which wakes only every 100 ms, and that wait fell on start-up in half the runs.
        sink->ownsSubsystem_ = false;
        return nullptr;
    }
    // The device opens paused, so the callback cannot run while the mixer is set up.
    sink->mixer_ = Mixer(have.freq, have.channels);
    SDL_PauseAudioDevice(sink->device_, 0);
    return sink;
}

SdlAudioSink::~SdlAudioSink() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioSink::update(const std::vector<rt::Voice>& voices) {
    std::lock_guard lock(mutex_);
    mixer_.update(voices);
}

void SdlAudioSink::callback(void* self, unsigned char* stream, int len) {
    auto* sink = static_cast<SdlAudioSink*>(self);
    std::lock_guard lock(sink->mutex_);
    size_t frames = size_t(len) / (sizeof(float) * size_t(sink->mixer_.outChannels()));
    sink->mixer_.render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace plat
