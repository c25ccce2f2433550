// Ogg Vorbis from memory through libvorbisfile's callback interface.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "runtime/sound/Decode.h"

namespace rt {

namespace {

// pos stays at or below size: memRead and memSeek both keep it there, so size - pos cannot wrap.
struct Memory {
    const char* data;
    size_t size;
    size_t pos = 0;
};

size_t memRead(void* out, size_t size, size_t count, void* src) {
    auto* m = static_cast<Memory*>(src);
    if (size == 0 || count == 0) return 0;
    size_t left = m->size - m->pos;
    // Whole items only, as with fread: with 10 bytes left, size 4 and count 5 this copies 2 items
    // and moves pos by 8. Dividing avoids a size * count that could overflow.
    size_t items = std::min(count, left / size);
    std::memcpy(out, m->data + m->pos, items * size);
    m->pos += items * size;
    return items;
}

int memSeek(void* src, ogg_int64_t offset, int whence) {
    auto* m = static_cast<Memory*>(src);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m->pos) : ogg_int64_t(m->size);
    ogg_int64_t to = base + offset;
    // A position equal to size is allowed, since libvorbisfile seeks to the end to learn the
    // length. A refused seek leaves pos as it was.
    if (to < 0 || to > ogg_int64_t(m->size)) return -1;
    m->pos = size_t(to);
    return 0;
}

long memTell(void* src) { return long(static_cast<Memory*>(src)->pos); }

constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;

struct File {
    OggVorbis_File vf;
    // Set only after a successful open, so the destructor clears vf on each later return and
    // leaves alone one that did not open.
    bool open = false;
    ~File() {
        if (open) ov_clear(&vf);
    }
};

}  // namespace

std::optional<Pcm> decodeOgg(std::string_view bytes, std::string& error, const DecodeLimits& lim) {
    if (bytes.size() > lim.maxFileBytes) {
        error = "sound file too large (" + std::to_string(bytes.size()) + " bytes)";
        return std::nullopt;
    }
    Memory mem{bytes.data(), bytes.size()};
    // There is no close callback, since the bytes belong to the caller. vf keeps a pointer to mem,
    // so mem is declared before f and outlives it.
    ov_callbacks cb{memRead, memSeek, nullptr, memTell};
    File f;
    if (ov_open_callbacks(&mem, &f.vf, nullptr, 0, cb) != 0) {
        error = "not a readable Ogg Vorbis stream";
        return std::nullopt;
    }
    f.open = true;
    const vorbis_info* info = ov_info(&f.vf, -1);
    if (!info || info->channels < 1 || info->channels > lim.maxChannels) {
        error = "Ogg Vorbis with an unsupported channel count";
        return std::nullopt;
    }
    if (info->rate < lim.minRate || info->rate > lim.maxRate) {
        error = "Ogg Vorbis sample rate " + std::to_string(info->rate) + " is out of range";
        return std::nullopt;
    }
    const int channels = info->channels;
    const long rate = info->rate;
    const double maxFrames = lim.maxSeconds * double(rate);
    // Zero or a negative result gives no usable length; the check in the loop then enforces the
    // limit alone.
    ogg_int64_t total = ov_pcm_total(&f.vf, -1);
    if (total > 0 && double(total) > maxFrames) {
        error = "sound too long";
        return std::nullopt;
    }

    Pcm pcm;
    pcm.rate = int(rate);
    pcm.channels = channels;
    if (total > 0) pcm.samples.reserve(size_t(total) * size_t(channels));
    char buf[8192];
    int section = 0;
    for (;;) {
        // Samples in host byte order, signed 16-bit, so they copy straight into the buffer.
        long got = ov_read(&f.vf, buf, sizeof buf, kBigEndian, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the stream; the decoder resynchronises
        if (got < 0) {
            error = "corrupt Ogg Vorbis data";
            return std::nullopt;
        }
        // A chained file can change format between sections, while pcm has one rate and one
        // channel count.
        const vorbis_info* now = ov_info(&f.vf, section);
        if (!now || now->channels != channels || now->rate != rate) {
            error = "chained Ogg Vorbis streams with different formats";
            return std::nullopt;
        }
        // got counts bytes over all channels: 4096 bytes are 2048 samples, or 1024 stereo frames.
        size_t n = size_t(got) / 2;
        // Tested before the buffer grows, so the limit holds even when the stated total was too
        // small.
        if (double(pcm.samples.size() + n) / channels > maxFrames) {
            error = "sound too long";
            return std::nullopt;
        }
        size_t at = pcm.samples.size();
        pcm.samples.resize(at + n);
        std::memcpy(pcm.samples.data() + at, buf, n * 2);
    }
    // A stream cut mid-frame leaves a partial frame; drop it.
    pcm.samples.resize(pcm.frames() * size_t(channels));
    return pcm;
}

}  // namespace rt
