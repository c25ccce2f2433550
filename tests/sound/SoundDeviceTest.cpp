// The desktop output: with a device it plays, without one it falls back to silence, and
// either way channels end on the same tick as headless.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SoundTestSupport.h"
#include "platform/audio/AttachAudio.h"
#include "runtime/Trace.h"

using namespace rt;

TEST(SoundDevice, TimingIsTheSameWithOrWithoutADevice) {
    struct Case {
        const char* driver;
        bool audible;
    } cases[] = {
        {"dummy", true},            // SDL's device that plays into nothing, in real time
        {"no-such-driver", false},  // opening fails: traced, silent
    };
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    std::string keep = saved ? saved : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        clearTraceLog();
        sndtest::SoundFixture f;
        EXPECT_EQ(plat::attachDesktopAudio(f.runtime), c.audible);
        EXPECT_EQ(f.sound.sink() != nullptr, c.audible);
        if (!c.audible) {
            EXPECT_TRUE(traceContains("sounds run silently"));
        }
        auto ch = Sound(sndtest::tone(200), "t").play(50, 2);
        double at = f.runUntilComplete(ch, 2000);
        EXPECT_GE(at, 350);
        EXPECT_LT(at, 350 + Runtime::kTickMs);
    }
    if (saved) setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

// The window opens the device only after its first frame; a sound that began in the tick
// that showed it must still reach the device from its first frame. One begun a tick
// earlier reaches it where the clock has it (its first tick is not heard).
TEST(SoundDevice, OpenedAfterASoundBeganItGetsTheSoundWhereTheClockHasIt) {
    struct Case {
        int ticksBeforeOpening;
        size_t frame;  // at 8000 frames a second
    } cases[] = {{0, 0}, {1, 133}, {3, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticksBeforeOpening);
        sndtest::SoundFixture f;
        f.sound.setSink(nullptr);
        f.runtime.tick();
        auto ch = Sound(sndtest::tone(500), "t").play(0, 1);
        f.runtime.runTicks(c.ticksBeforeOpening);
        auto late = std::make_shared<sndtest::RecordingSink>();
        f.sound.setSink(late);
        ASSERT_EQ(late->last.size(), 1u);
        EXPECT_EQ(late->last[0].id, ch->id());
        EXPECT_NEAR(double(late->last[0].frame), double(c.frame), 1.0);
    }
}
