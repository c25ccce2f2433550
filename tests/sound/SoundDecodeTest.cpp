// Decoding of the generated Ogg files and of WAV files, and refusal of bad input.
#include <gtest/gtest.h>

#include <random>

#include "SoundTestSupport.h"
#include "runtime/Assets.h"
#include "runtime/sound/Decode.h"

using namespace rt;

namespace {

std::string readAsset(const std::string& path) {
    // A missing file records a failure but does not stop the test; the caller goes on with an
    // empty string.
    auto bytes = FolderAssets(VESSA_ASSETS_DIR).read(path);
    EXPECT_TRUE(bytes) << path;
    return bytes.value_or("");
}

// The generators make these lengths exactly; the tune must keep its 24 s to loop on the beat.
TEST(SoundDecode, GeneratedOggHasItsExactLength) {
    struct Case {
        const char* path;
        double ms;
    } cases[] = {
        {"modules/Demo/sounds/pop.ogg", 160},
        {"modules/main/sounds/aparitie_out.ogg", 160},
        {"modules/main/sounds/soundB.ogg", 24000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        auto pcm = decodeSound(readAsset(c.path), error);
        ASSERT_TRUE(pcm) << error;
        EXPECT_EQ(pcm->rate, 22050);
        EXPECT_EQ(pcm->channels, 1);
        // The tolerance is one frame, about 0.045 ms at 22050 Hz.
        EXPECT_NEAR(pcm->lengthMs(), c.ms, 1000.0 / 22050);
        // Length alone would also pass for silent output, so the loudest sample is checked too.
        int16_t peak = 0;
        for (int16_t s : pcm->samples) peak = std::max<int16_t>(peak, int16_t(std::abs(s)));
        EXPECT_GT(peak, 8000) << "decoded to near silence";
    }
}

TEST(SoundDecode, WavFormatsBecome16Bit) {
    using sndtest::wav;
    // Expected samples follow from scaling to 16 bits. Unsigned 8-bit is centred on 0x80, so 0xFF
    // becomes 127 << 8. The 24-bit value 0x123400 keeps its top 16 bits, 0x1234. Float 0.5 times
    // 32767 is 16383.5, cut to 16383. Byte strings carry an explicit length because they contain
    // zero bytes, which would otherwise end them early.
    struct Case {
        const char* what;
        std::string file;
        int channels, rate;
        size_t frames;
        std::vector<int16_t> first;
    } cases[] = {
        {"16-bit mono", wav(1, 1, 8000, 16, sndtest::i16({100, -200, 300, -400})), 1, 8000, 4, {100, -200}},
        {"16-bit stereo", wav(1, 2, 44100, 16, sndtest::i16({1, 2, 3, 4, 5, 6})), 2, 44100, 3, {1, 2}},
        {"8-bit unsigned", wav(1, 1, 11025, 8, std::string("\x80\xFF\x00", 3)), 1, 11025, 3, {0, 127 << 8}},
        {"24-bit", wav(1, 1, 8000, 24, std::string("\x00\x34\x12\x00\x00\x80", 6)), 1, 8000, 2, {0x1234, -32768}},
        {"32-bit float", wav(3, 1, 8000, 32, std::string("\x00\x00\x00\x3F\x00\x00\x80\xBF", 8)), 1, 8000, 2,
         {16383, -32767}},
        {"extensible 16-bit", wav(1, 1, 8000, 16, sndtest::i16({7, 8}), true), 1, 8000, 2, {7, 8}},
        {"odd data size padded", wav(1, 1, 8000, 8, std::string("\x80\x80\x80", 3)), 1, 8000, 3, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto pcm = decodeSound(c.file, error);
        ASSERT_TRUE(pcm) << error;
        EXPECT_EQ(pcm->channels, c.channels);
        EXPECT_EQ(pcm->rate, c.rate);
        // A frame holds one sample per channel: the six stereo samples make 3 frames.
        EXPECT_EQ(pcm->frames(), c.frames);
        EXPECT_DOUBLE_EQ(pcm->lengthMs(), c.frames * 1000.0 / c.rate);
        for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(pcm->samples[i], c.first[i]) << "sample " << i;
    }
}

TEST(SoundDecode, BadFilesAreRefusedWithAReason) {
    using sndtest::wav;
    const std::string ogg = readAsset("modules/Demo/sounds/pop.ogg");
    std::string fmtPastEnd = wav(1, 1, 8000, 16, sndtest::i16({1}));
    // Offset 16 comes after four 4-byte fields (RIFF, its size, WAVE, the fmt tag), so this sets
    // the low byte of the little-endian chunk size to 240.
    fmtPastEnd[16] = char(0xF0);  // format chunk size far beyond the file
    DecodeLimits tiny;
    // Both files paired with this limit exceed 0.1 s: the Ogg lasts 160 ms and the WAV holds 8000
    // frames at 8000 Hz, one second.
    tiny.maxSeconds = 0.1;
    DecodeLimits small;
    small.maxFileBytes = 100;
    // Rows with {} use the default limits, so they must fail on content alone. Cutting a WAV to 36
    // bytes keeps the 12-byte RIFF header and the 24-byte format chunk, and drops the data chunk.
    struct Case {
        const char* what;
        std::string file;
        DecodeLimits lim;
    } cases[] = {
        {"empty", "", {}},
        {"text", "hello, this is not a sound", {}},
        {"Ogg signature, then nothing", "OggS", {}},
        {"Ogg cut after its headers", ogg.substr(0, 200), {}},
        {"RIFF that is not WAVE", "RIFF\x04\x00\x00\x00AVI ", {}},
        {"WAV without data", wav(1, 1, 8000, 16, "").substr(0, 36), {}},
        {"WAV format past the end", fmtPastEnd, {}},
        {"WAV of 3 channels", wav(1, 3, 8000, 16, sndtest::i16({1, 2, 3})), {}},
        {"WAV rate 0", wav(1, 1, 0, 16, sndtest::i16({1})), {}},
        {"WAV compressed", wav(2, 1, 8000, 16, sndtest::i16({1})), {}},
        {"WAV 12-bit", wav(1, 1, 8000, 12, sndtest::i16({1})), {}},
        {"Ogg longer than allowed", ogg, tiny},
        {"WAV longer than allowed", wav(1, 1, 8000, 16, std::string(8000 * 2, '\0')), tiny},
        {"file over the size limit", ogg, small},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(decodeSound(c.file, error, c.lim));
        EXPECT_FALSE(error.empty());
    }
}

// Damaged files must never crash or read outside their bytes (run under the sanitizers).
TEST(SoundDecode, DamagedBytesNeverCrash) {
    const std::string files[] = {readAsset("modules/Demo/sounds/pop.ogg"),
                                 sndtest::wav(1, 2, 22050, 16, std::string(400, '\x11'))};
    // The fixed seed repeats the same damage on every run, so a failure can be reproduced.
    std::mt19937 rng(7);
    for (const auto& original : files) {
        for (int round = 0; round < 200; ++round) {
            std::string f = original;
            int flips = 1 + int(rng() % 8);
            // Positions may repeat and a new byte may equal the old one, so a round can change
            // fewer bytes than it draws. The modulo needs a non-empty file.
            for (int i = 0; i < flips; ++i) f[rng() % f.size()] = char(rng());
            // Every third round also truncates, to anywhere from 0 bytes to one less than the full
            // size.
            if (round % 3 == 0) f.resize(rng() % f.size());
            std::string error;
            auto pcm = decodeSound(f, error);
            // Damage may leave a file decodable, so either outcome is accepted: whole frames on
            // success, or a reason on refusal.
            if (pcm) {
                EXPECT_EQ(pcm->samples.size() % size_t(pcm->channels), 0u);
            } else {
                EXPECT_FALSE(error.empty());
            }
        }
    }
}

}  // namespace
