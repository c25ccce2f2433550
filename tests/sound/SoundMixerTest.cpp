// The desktop mixer: volume, loop passes, following the clock, and no clicks on stop.
#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "platform/audio/Mixer.h"

using namespace rt;
using plat::Mixer;

namespace {

// A constant mono sound of half full scale at the output rate, so one frame in is one out.
PcmPtr flat(size_t frames, int rate = 1000, int16_t value = 16384) {
    auto p = std::make_shared<Pcm>();
    p->rate = rate;
    p->samples.assign(frames, value);
    return p;
}

// A mono ramp 0, 1, 2, ... so the output tells where the cursor was.
PcmPtr counter(size_t frames, int rate = 1000) {
    auto p = std::make_shared<Pcm>();
    p->rate = rate;
    for (size_t i = 0; i < frames; ++i) p->samples.push_back(int16_t(i));
    return p;
}

std::vector<float> render(Mixer& m, size_t frames) {
    std::vector<float> out(frames * size_t(m.outChannels()));
    m.render(out.data(), frames);
    return out;
}

Voice voice(uint64_t id, PcmPtr pcm, size_t frame = 0, int passes = 1, float volume = 1) {
    return Voice{id, std::move(pcm), frame, passes, volume};
}

TEST(SoundMixer, ScalesByVolumeAndSumsVoices) {
    Mixer m(1000, 2);
    m.update({voice(1, flat(100), 0, 1, 0.5f), voice(2, flat(100), 0, 1, 0.25f)});
    auto out = render(m, 10);
    for (float s : out) EXPECT_NEAR(s, 0.5f * 0.75f, 1e-4);
}

TEST(SoundMixer, PlaysEveryPassThenFallsSilent) {
    Mixer m(1000, 1);
    m.update({voice(1, counter(10), 7, 2)});
    auto out = render(m, 20);
    const float unit = 1.0f / 32768;
    std::vector<int> seen;
    for (float s : out) seen.push_back(int(std::lround(s / unit)));
    EXPECT_EQ(seen, (std::vector<int>{7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(SoundMixer, ResamplesToTheDeviceRate) {
    Mixer m(2000, 1);  // twice the source rate: each source frame lasts two output frames
    m.update({voice(1, flat(50))});
    auto out = render(m, 120);
    int audible = 0;
    for (float s : out) audible += s > 0.25f;
    EXPECT_EQ(audible, 100);
}

TEST(SoundMixer, FollowsTheClockOnlyWhenItDrifts) {
    const float unit = 1.0f / 32768;
    struct Case {
        const char* what;
        size_t frames;
        int passes;
        size_t clockFrame;
        int clockPasses;
        double heard;  // first frame rendered after the update
    } cases[] = {
        // The device has played 100..149 and is at 150.
        {"10 ms apart: keep going", 2000, 1, 160, 1, 150},
        {"far apart: jump to the clock", 2000, 1, 900, 1, 900},
        {"the clock has wrapped to the next pass, the device not yet", 180, 2, 2, 1, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer m(1000, 1);
        auto pcm = counter(c.frames);
        m.update({voice(1, pcm, 100, c.passes)});
        render(m, 50);
        m.update({voice(1, pcm, c.clockFrame, c.clockPasses)});
        EXPECT_NEAR(render(m, 1)[0] / unit, c.heard, 0.5);
    }
}

TEST(SoundMixer, AFinishedVoiceIsNotReplayedWhileTheClockCatchesUp) {
    Mixer m(1000, 1);
    m.update({voice(1, flat(20))});
    render(m, 30);
    m.update({voice(1, flat(20), 19)});  // the runtime has not ended it yet
    for (float s : render(m, 10)) EXPECT_EQ(s, 0.0f);
    m.update({});
    render(m, 1);
    EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(SoundMixer, StopsAndVolumeChangesRampInsteadOfClicking) {
    Mixer m(48000, 1);
    m.update({voice(1, flat(48000))});
    render(m, 100);
    m.update({});
    auto out = render(m, 1000);
    const size_t ramp = size_t(Mixer::kRampMs * 48);
    EXPECT_GT(out[0], 0.45f);
    for (size_t i = 1; i < out.size(); ++i) EXPECT_LE(std::abs(out[i] - out[i - 1]), 0.5f / ramp + 1e-4) << i;
    EXPECT_EQ(out[ramp + 2], 0.0f);
    EXPECT_EQ(m.voiceCount(), 0u);
}

}  // namespace
