// A headless run of the real Demo module: its generated voice line ends at its decoded length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AttachAudio.h"
#include "platform/headless/HeadlessLoop.h"
#include "platform/render/SvgGraphic.h"
#include "runtime/Module.h"
#include "runtime/Runtime.h"
#include "runtime/sound/Decode.h"
#include "runtime/sound/SoundSystem.h"

using namespace rt;

TEST(SoundHeadless, DemoVoiceLineCompletesAtItsDecodedLength) {
    auto assets = std::make_shared<FolderAssets>(VESSA_ASSETS_DIR);
    Runtime runtime(assets, std::make_shared<plat::SvgFactory>());
    plat::attachSilentAudio(runtime);
    plat::HeadlessLoop loop(runtime);

    // The length straight from the file, to compare the runtime's timing with.
    std::string error;
    auto decoded = decodeSound(assets->read("modules/Demo/sounds/hello.ogg").value_or(""), error);
    ASSERT_TRUE(decoded) << error;
    const double length = decoded->lengthMs();
    EXPECT_GT(length, 1000) << "a spoken sentence";

    auto loader = rt::make<ModuleLoader>();
    runtime.stage()->addChild(loader);
    loader->load("Demo");
    loop.runTicks(2);
    ASSERT_TRUE(loader->loaded());

    SoundChannelPtr ch;
    {
        ScopeGuard in(loader->moduleScope());
        Sound hello = Sound::library("hello");
        EXPECT_DOUBLE_EQ(hello.length(), length);
        ch = hello.play();
    }
    const unsigned long long started = runtime.ticks();
    unsigned long long completedAt = 0;
    ch->on(ev::SOUND_COMPLETE, [&](Event&) { completedAt = runtime.ticks(); });
    loop.advanceMs(length + 500);

    // The first tick at or after the end of the line.
    const auto expected = started + (unsigned long long)std::ceil(length / Runtime::kTickMs - 1e-9);
    EXPECT_EQ(completedAt, expected) << "length " << length << " ms";
    EXPECT_TRUE(ch->completed());
    const auto& playing = SoundSystem::of(runtime).channels();
    EXPECT_EQ(std::find(playing.begin(), playing.end(), ch), playing.end());
}
