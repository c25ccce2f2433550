#pragma once
// Plays the runtime's voices on an SDL2 audio device with our own mixing callback.
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/Mixer.h"
#include "runtime/sound/AudioSink.h"

namespace plat {

class SdlAudioSink : public rt::AudioSink {
public:
    // Opens the default output device; null with the reason when there is none.
    static std::shared_ptr<SdlAudioSink> open(std::string& error);
    ~SdlAudioSink() override;
    SdlAudioSink(const SdlAudioSink&) = delete;
    SdlAudioSink& operator=(const SdlAudioSink&) = delete;

    void update(const std::vector<rt::Voice>& voices) override;
    int rate() const { return mixer_.outRate(); }
    int channels() const { return mixer_.outChannels(); }

private:
    SdlAudioSink() = default;
    static void callback(void* self, unsigned char* stream, int len);
    unsigned device_ = 0;
    bool ownsSubsystem_ = false;
    std::mutex mutex_;  // between the game thread's update and the device's callback
    Mixer mixer_{44100, 2};
};

}  // namespace plat
