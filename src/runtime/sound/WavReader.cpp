// A small RIFF WAVE reader: walks the chunks inside the bounds of the buffer and converts
// the samples to 16 bits.
#include <bit>
#include <cstring>

#include "runtime/sound/Decode.h"

namespace rt {

namespace {

// Built byte by byte, so neither alignment nor the host's byte order matters. The top byte is
// widened to unsigned first, as a value of 128 or more shifted by 24 would not fit an int.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

enum class Encoding { Int, Float };

// The fields as the file states them; blockAlign is the byte size of one frame, all channels
// together.
struct Format {
    Encoding encoding = Encoding::Int;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Converts one sample starting at p and reads bits / 8 bytes. The format must have passed
// readFormat(), because the default case takes any other width for 32-bit.
int16_t toInt16(const unsigned char* p, const Format& f) {
    if (f.encoding == Encoding::Float) {
        float v = std::bit_cast<float>(le32(p));
        if (!(v == v)) return 0;  // NaN
        // Clamping keeps the conversion in range, since casting a float that does not fit an
        // int16_t is undefined. A value of 0.5 gives 16383.5, cut to 16383.
        if (v > 1.0f) v = 1.0f;
        if (v < -1.0f) v = -1.0f;
        return int16_t(v * 32767.0f);
    }
    switch (f.bits) {
        // Silence is 128 and becomes 0; the extremes 0 and 255 become -32768 and 32512.
        case 8: return int16_t((int(p[0]) - 128) << 8);  // 8-bit WAV is unsigned
        case 16: return int16_t(le16(p));
        // Skips the lowest byte: 56 34 12 in hex gives 0x1234.
        case 24: return int16_t(le16(p + 1));
        default: return int16_t(le16(p + 2));  // 32-bit: keep the top 16 bits
    }
}

// The caller must already have checked that size bytes lie inside the buffer. On failure f may be
// partly filled, and decodeWav() then gives up.
bool readFormat(const unsigned char* p, uint32_t size, Format& f, std::string& error) {
    if (size < 16) {
        error = "WAV format chunk too short";
        return false;
    }
    uint16_t tag = le16(p);
    f.channels = le16(p + 2);
    f.rate = int(le32(p + 4));
    f.blockAlign = le16(p + 12);
    f.bits = le16(p + 14);
    if (tag == 0xFFFE) {  // WAVE_FORMAT_EXTENSIBLE: the real tag leads the sub-format GUID
        if (size < 40) {
            error = "WAV extensible format chunk too short";
            return false;
        }
        tag = le16(p + 24);
    }
    if (tag == 1) {
        f.encoding = Encoding::Int;
        if (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32) {
            error = "WAV with " + std::to_string(f.bits) + "-bit samples is not supported";
            return false;
        }
    } else if (tag == 3) {
        f.encoding = Encoding::Float;
        if (f.bits != 32) {
            error = "WAV float samples must be 32-bit";
            return false;
        }
    } else {
        error = "WAV encoding " + std::to_string(tag) + " is not PCM";
        return false;
    }
    // toInt16() is stepped through the data by sample width, so padded frames would be read out of
    // place. Stereo 16-bit must state 2 * 2 = 4.
    if (f.blockAlign != f.channels * (f.bits / 8)) {
        error = "WAV block size does not match its format";
        return false;
    }
    return true;
}

}  // namespace

std::optional<Pcm> decodeWav(std::string_view bytes, std::string& error, const DecodeLimits& lim) {
    if (bytes.size() > lim.maxFileBytes) {
        error = "sound file too large (" + std::to_string(bytes.size()) + " bytes)";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    Format fmt;
    bool haveFmt = false;
    const unsigned char* samples = nullptr;
    size_t sampleBytes = 0;
    // Chunk sizes come from the file: every step is checked against what is left.
    size_t pos = 12;
    // pos never exceeds n here, so the unsigned subtraction cannot wrap: the header test ensures n
    // is at least 12, and the loop breaks once pos passes the end.
    while (n - pos >= 8) {
        const unsigned char* hdr = data + pos;
        uint32_t size = le32(hdr + 4);
        size_t body = pos + 8;
        size_t avail = n - body;
        if (std::memcmp(hdr, "fmt ", 4) == 0) {
            if (size > avail) {
                error = "WAV format chunk runs past the end of the file";
                return std::nullopt;
            }
            if (!readFormat(data + body, size, fmt, error)) return std::nullopt;
            haveFmt = true;
        } else if (std::memcmp(hdr, "data", 4) == 0) {
            // A truncated file keeps what it has; some writers leave the size unset.
            samples = data + body;
            // The walk stops at the first data chunk, so a format chunk placed after it is not
            // seen and the file is refused below.
            sampleBytes = size > avail ? avail : size;
            break;
        }
        if (size > avail) break;
        // A chunk at 12 with size 5 has its body at 20 and the next header at 20 + 5 + 1 = 26. The
        // pad byte can carry pos one past the end, hence the test that follows.
        pos = body + size + (size & 1u);  // chunks are padded to even sizes
        if (pos > n) break;
    }
    if (!haveFmt) {
        error = "WAV without a format chunk before its data";
        return std::nullopt;
    }
    if (!samples) {
        error = "WAV without a data chunk";
        return std::nullopt;
    }
    // Has to come before the division by blockAlign: zero channels with a block size of 0 pass
    // readFormat().
    if (fmt.channels < 1 || fmt.channels > lim.maxChannels) {
        error = "WAV with " + std::to_string(fmt.channels) + " channels is not supported";
        return std::nullopt;
    }
    if (fmt.rate < lim.minRate || fmt.rate > lim.maxRate) {
        error = "WAV sample rate " + std::to_string(fmt.rate) + " is out of range";
        return std::nullopt;
    }
    // Rounds down, so a partial last frame is dropped: 10 bytes at 4 per frame give 2 frames.
    size_t frames = sampleBytes / size_t(fmt.blockAlign);
    // Checked before the resize, so an overlong sound costs no sample memory.
    if (double(frames) > lim.maxSeconds * fmt.rate) {
        error = "sound too long";
        return std::nullopt;
    }
    Pcm pcm;
    pcm.rate = fmt.rate;
    pcm.channels = fmt.channels;
    pcm.samples.resize(frames * size_t(fmt.channels));
    const size_t width = size_t(fmt.bits / 8);
    // Stays inside the data, because frames * channels * width equals frames * blockAlign, which
    // is at most sampleBytes.
    for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = toInt16(samples + i * width, fmt);
    return pcm;
}

// The first four bytes choose the decoder; the file's name plays no part. A RIFF file of another
// kind is turned down by decodeWav().
std::optional<Pcm> decodeSound(std::string_view bytes, std::string& error, const DecodeLimits& lim) {
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return decodeOgg(bytes, error, lim);
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "RIFF") return decodeWav(bytes, error, lim);
    error = bytes.empty() ? "empty sound file" : "not an Ogg Vorbis or WAV file";
    return std::nullopt;
}

}  // namespace rt
