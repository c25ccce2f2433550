#pragma once
// Decoding of sound files held in memory. Input is untrusted content: sizes are checked
// before anything is allocated, and every fault is a message, never a crash.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/sound/Pcm.h"

namespace rt {

struct DecodeLimits {
    size_t maxFileBytes = 32u << 20;   // a compressed or WAV file
    double maxSeconds = 600;           // decoded length
    int minRate = 4000, maxRate = 192000;
    int maxChannels = 2;
};

// Ogg Vorbis (libvorbisfile on memory).
std::optional<Pcm> decodeOgg(std::string_view bytes, std::string& error, const DecodeLimits& lim = {});
// RIFF WAVE: integer PCM of 8, 16, 24 or 32 bits, or 32-bit float.
std::optional<Pcm> decodeWav(std::string_view bytes, std::string& error, const DecodeLimits& lim = {});
// Either of the above, chosen by the file's signature.
std::optional<Pcm> decodeSound(std::string_view bytes, std::string& error, const DecodeLimits& lim = {});

}  // namespace rt
