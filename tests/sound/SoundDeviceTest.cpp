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
