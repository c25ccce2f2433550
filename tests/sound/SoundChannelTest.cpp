// Channels on the runtime clock: completion with loops and start positions, position,
// stop, volumes as the sink sees them, and ownership by scope.
#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "runtime/Scope.h"
#include "runtime/Trace.h"

using namespace rt;

namespace {

struct SoundClock : ::testing::Test, sndtest::SoundFixture {};

TEST_F(SoundClock, CompletesAfterItsPassesWithinOneTick) {
    struct Case {
        int length;
        double start;
        int loops;
        double expectMs;
    } cases[] = {
        {1000, 0, 0, 1000},        // 0 and 1 both play once
        {1000, 0, 1, 1000},
        {1000, 0, 3, 3000},
        {1000, 400, 1, 600},       // the first pass starts at the start position
        {1000, 400, 3, 2600},      // later passes start at 0
        {250, 0, 50, 12500},       // the music's 50 passes in a row
        {250, 100, 50, 12400},
        {1000, 5000, 2, 1000},     // a start past the end plays an empty first pass
        {1000, -30, 1, 1000},      // a negative start is the beginning
        {1000, 0, -4, 1000},       // a negative count is once
        {0, 0, 5, 0},              // silent sounds still end, on the next tick
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "L=" << c.length << " S=" << c.start << " N=" << c.loops);
        const double begun = runtime.nowMs();
        auto ch = Sound(sndtest::tone(c.length), "t").play(c.start, c.loops);
        double at = runUntilComplete(ch, begun + c.expectMs + 1000);
        ASSERT_GE(at, 0) << "no completion";
        EXPECT_GE(at - begun, c.expectMs);
        EXPECT_LT(at - begun, c.expectMs + Runtime::kTickMs + 1e-9);
        EXPECT_TRUE(ch->completed());
        EXPECT_DOUBLE_EQ(ch->position(), c.length);
        EXPECT_TRUE(sound.channels().empty());
    }
}

TEST_F(SoundClock, PositionIsWithinTheCurrentPass) {
    auto ch = Sound(sndtest::tone(1000), "t").play(400, 3);
    // Ticks are 1000/60 ms, so these ticks fall on whole milliseconds.
    struct Step {
        int tick;
        double position;
    } steps[] = {{0, 400}, {18, 700}, {36, 0}, {42, 100}, {96, 0}, {108, 200}, {150, 900}};
    for (const auto& s : steps) {
        while (runtime.ticks() < (unsigned long long)s.tick) runtime.tick();
        EXPECT_NEAR(ch->position(), s.position, 1e-6) << "tick " << s.tick;
        EXPECT_TRUE(ch->playing());
    }
}

TEST_F(SoundClock, StopFreezesThePositionAndNeverCompletes) {
    auto ch = Sound(sndtest::tone(500), "t").play();
    int completions = 0;
    ch->on(ev::SOUND_COMPLETE, [&](Event&) { ++completions; });
    runtime.runTicks(18);
    ch->stop();
    ch->stop();
    EXPECT_NEAR(ch->position(), 300, 1e-6);
    EXPECT_TRUE(sound.channels().empty());
    EXPECT_TRUE(sink->last.empty());
    runtime.advanceMs(1000);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(ch->position(), 300, 1e-6);
}

TEST_F(SoundClock, CompletionsComeInEndOrderAndMayChainTheNextLine) {
    std::vector<std::string> order;
    auto longer = Sound(sndtest::tone(100), "longer").play();
    auto shorter = Sound(sndtest::tone(90), "shorter").play();
    auto same = Sound(sndtest::tone(100), "same").play();
    SoundChannelPtr next;
    double nextEnd = -1;
    for (auto* ch : {&longer, &shorter, &same})
        (*ch)->on(ev::SOUND_COMPLETE, [&, ch](Event&) { order.push_back((*ch)->soundName()); });
    shorter->on(ev::SOUND_COMPLETE, [&](Event&) {
        next = Sound(sndtest::tone(200), "next").play();
        next->on(ev::SOUND_COMPLETE, [&](Event&) { nextEnd = runtime.nowMs(); });
    });
    runtime.advanceMs(400);
    EXPECT_EQ(order, (std::vector<std::string>{"shorter", "longer", "same"}));
    // "shorter" ended at the tick of 100 ms (the first at or after 90): the chained line
    // starts then and lasts its own 200 ms.
    EXPECT_NEAR(nextEnd, 100 + 200, Runtime::kTickMs);
    EXPECT_GE(nextEnd, 300);
}

TEST_F(SoundClock, TheSinkSeesEffectiveVolumes) {
    auto a = Sound(sndtest::tone(5000), "a").play(0, 1, 0.5);
    auto b = Sound(sndtest::tone(5000), "b").play(1000, 2, 1.0);
    ASSERT_EQ(sink->last.size(), 2u);  // told at once when a channel starts
    EXPECT_FLOAT_EQ(sink->last[0].volume, 0.5f);
    EXPECT_EQ(sink->last[1].frame, 8000u);  // 1000 ms at 8000 frames a second
    EXPECT_EQ(sink->last[1].passesLeft, 2);

    struct Step {
        const char* what;
        double channelA, global;
        float seenA, seenB;
    } steps[] = {
        {"global half", 0.5, 0.5, 0.25f, 0.5f},
        {"global off silences every channel", 0.5, 0, 0, 0},
        {"global back on", 0.8, 1, 0.8f, 1},
        {"channel volume is clamped", 1.7, 1, 1, 1},
        {"negative is silent", -2, 1, 0, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        a->setVolume(s.channelA);
        sound.setGlobalVolume(s.global);
        runtime.tick();
        ASSERT_EQ(sink->last.size(), 2u);
        EXPECT_FLOAT_EQ(sink->last[0].volume, s.seenA);
        EXPECT_FLOAT_EQ(sink->last[1].volume, s.seenB);
    }
    // Global silence does not change the timing.
    sound.setGlobalVolume(0);
    EXPECT_GE(runUntilComplete(a, 6000), 5000);
}

TEST_F(SoundClock, ClosingAScopeStopsItsChannels) {
    auto level = std::make_shared<Scope>("Level");
    SoundChannelPtr mine, app;
    {
        ScopeGuard in(level);
        mine = Sound(sndtest::tone(1000), "mine").play(0, 50);
    }
    app = Sound(sndtest::tone(1000), "app").play(0, 100);
    int completions = 0;
    mine->on(ev::SOUND_COMPLETE, [&](Event&) { ++completions; });
    runtime.runTicks(5);
    level->close();
    EXPECT_FALSE(mine->playing());
    EXPECT_TRUE(app->playing());
    ASSERT_EQ(sound.channels().size(), 1u);
    EXPECT_EQ(sound.channels()[0], app);
    runtime.advanceMs(60000);
    EXPECT_EQ(completions, 0);

    // Code left running in a closed scope cannot start sounds that nothing would stop.
    ScopeGuard in(level);
    auto late = Sound(sndtest::tone(100), "late").play();
    EXPECT_FALSE(late->playing());
    EXPECT_EQ(sound.channels().size(), 1u);
}

TEST_F(SoundClock, UnloadingAModuleStopsItsSounds) {
    auto def = module("Snd", {{"pop", "modules/Snd/sounds/pop.wav"}});
    assets->files["modules/Snd/sounds/pop.wav"] = sndtest::wav(1, 1, 8000, 16, std::string(1600, '\1'));
    def->rootSymbol = "Root";
    auto root = std::make_shared<Symbol>();
    root->name = "Root";
    def->symbols["Root"] = root;
    auto loader = rt::make<ModuleLoader>();
    runtime.stage()->addChild(loader);
    loader->load("Snd");
    runtime.tick();
    ASSERT_TRUE(loader->loaded());
    SoundChannelPtr ch;
    {
        ScopeGuard in(loader->moduleScope());
        ch = Sound::library("pop").play(0, 100);
    }
    EXPECT_DOUBLE_EQ(ch->pcm()->lengthMs(), 100);
    EXPECT_EQ(ch->scope(), loader->moduleScope());
    runtime.tick();
    loader->unload();
    EXPECT_FALSE(ch->playing());
    EXPECT_TRUE(sound.channels().empty());
    EXPECT_TRUE(sink->last.empty());
}

struct SoundLibrary : ::testing::Test, sndtest::SoundFixture {};

TEST_F(SoundLibrary, DecodesOncePerModuleAndName) {
    auto a = module("A", {{"pop", "modules/A/sounds/pop.wav"}});
    auto b = module("B", {{"pop", "sounds/pop.wav"}});  // relative to the module folder
    assets->files["modules/A/sounds/pop.wav"] = sndtest::wav(1, 1, 8000, 16, std::string(800, '\1'));
    assets->files["modules/B/sounds/pop.wav"] = sndtest::wav(1, 1, 8000, 16, std::string(1600, '\1'));
    auto first = Sound::library(*a, "pop");
    auto again = Sound::library(*a, "pop");
    auto other = Sound::library(*b, "pop");
    EXPECT_EQ(first.pcm(), again.pcm());
    EXPECT_EQ(assets->reads["modules/A/sounds/pop.wav"], 1);
    EXPECT_DOUBLE_EQ(first.length(), 50);
    EXPECT_DOUBLE_EQ(other.length(), 100);
}

// Decoded ahead on a worker when the module arrives: the same sounds, each file read once,
// whether asked for before the worker started, while it decodes or after; a fault is
// still traced when the sound is first asked for, not before.
TEST_F(SoundLibrary, PreloadedSoundsMatchThoseDecodedOnFirstUse) {
    std::map<std::string, std::string> files;
    for (int i = 0; i < 12; ++i) files["s" + std::to_string(i)] = "sounds/s" + std::to_string(i) + ".wav";
    files["corrupt"] = "sounds/corrupt.ogg";
    auto ahead = module("Ahead", files);
    auto lazy = module("Lazy", files);
    for (const char* m : {"Ahead", "Lazy"}) {
        for (int i = 0; i < 12; ++i)
            assets->files["modules/" + std::string(m) + "/sounds/s" + std::to_string(i) + ".wav"] =
                sndtest::wav(1, 1, 8000, 16, std::string(size_t(160 * (i + 1)), '\3'));
        assets->files["modules/" + std::string(m) + "/sounds/corrupt.ogg"] = "OggS but then garbage";
    }
    clearTraceLog();
    sound.preload(*ahead);
    sound.preload(*ahead);  // a second arrival starts nothing new
    EXPECT_FALSE(traceContains("corrupt"));
    // One asked for at once (before the worker starts), the rest once it runs, in reverse.
    for (int i = 11; i >= 0; --i) {
        if (i == 10) {
            runtime.tick();
            runtime.tick();
        }
        std::string name = "s" + std::to_string(i);
        Sound a = Sound::library(*ahead, name), b = Sound::library(*lazy, name);
        ASSERT_TRUE(a.pcm() && b.pcm());
        EXPECT_EQ(a.pcm()->samples, b.pcm()->samples) << name;
        EXPECT_DOUBLE_EQ(a.length(), 10.0 * (i + 1));
        EXPECT_EQ(Sound::library(*ahead, name).pcm(), a.pcm()) << "kept once decoded";
        EXPECT_EQ(assets->reads["modules/Ahead/sounds/" + name + ".wav"], 1);
    }
    EXPECT_EQ(Sound::library(*ahead, "corrupt").length(), 0);
    EXPECT_TRUE(traceContains("not a readable Ogg Vorbis stream"));
    // Sounds never asked for: the runtime may go while they are being decoded.
    for (int i = 0; i < 12; ++i)
        assets->files["modules/Left/sounds/s" + std::to_string(i) + ".wav"] =
            sndtest::wav(1, 1, 8000, 16, std::string(size_t(160 * (i + 1)), '\3'));
    sound.preload(*module("Left", files));
    runtime.tick();
    runtime.tick();
}

TEST_F(SoundLibrary, CodeReachesItsOwnModulesSounds) {
    module("Demo", {{"pop", "modules/Demo/sounds/pop.ogg"}});
    ScopeGuard in(std::make_shared<Scope>("Demo"));
    EXPECT_NEAR(Sound::library("pop").length(), 160, 0.1);
}

TEST_F(SoundLibrary, FaultsGiveASilentSoundAndATrace) {
    auto def = module("Bad", {{"corrupt", "modules/Bad/sounds/corrupt.ogg"},
                              {"missing", "modules/Bad/sounds/missing.ogg"},
                              {"climbs", "../Demo/sounds/pop.ogg"},
                              {"absolute", "/etc/passwd"}});
    assets->files["modules/Bad/sounds/corrupt.ogg"] = "OggS but then garbage";
    struct Case {
        const char* name;
        const char* trace;
    } cases[] = {
        {"corrupt", "not a readable Ogg Vorbis stream"},
        {"missing", "missing or unreadable"},
        {"climbs", "refused path"},
        {"absolute", "refused path"},
        {"unlisted", "has no such sound"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearTraceLog();
        Sound s = Sound::library(*def, c.name);
        EXPECT_EQ(s.length(), 0);
        EXPECT_TRUE(traceContains(c.name)) << "the trace names the sound";
        EXPECT_TRUE(traceContains(c.trace));
        // Still playable: a caller waiting for its end is not left hanging.
        auto ch = s.play();
        double begun = runtime.nowMs();
        double at = runUntilComplete(ch, begun + 100);
        EXPECT_GE(at, begun);
        EXPECT_LE(at, begun + Runtime::kTickMs + 1e-9);
    }
    EXPECT_EQ(assets->reads.count("../Demo/sounds/pop.ogg"), 0u);
}

}  // namespace
