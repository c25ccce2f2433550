// The services the platform attaches, as game code reaches them through the runtime.
#include <cstdlib>

#include "runtime/services/HttpFetcher.h"
#include "runtime/services/ImageDecoder.h"
#include "runtime/sound/SoundSystem.h"
#include "services/LoaderFixture.h"

namespace {

using svctest::LoaderTest;

// The runtime must give out the very objects the attach call returned, so a change made through
// one is seen through the other. Ads and analytics are present even when unavailable: callers ask
// available() rather than test for a missing service.
TEST_F(LoaderTest, EveryServiceIsReachableThroughTheRuntime) {
    EXPECT_EQ(runtime.service<rt::Store>(), services.store);
    EXPECT_EQ(runtime.service<rt::Lifecycle>(), services.lifecycle);
    EXPECT_EQ(runtime.service<rt::Accelerometer>(), services.accelerometer);
    EXPECT_EQ(runtime.service<rt::LinkOpener>(), services.links);
    EXPECT_TRUE(runtime.service<rt::HttpFetcher>());
    EXPECT_TRUE(runtime.service<rt::ImageDecoder>());
    EXPECT_TRUE(services.store->persistent());
    EXPECT_FALSE(runtime.service<rt::AdClient>()->available());
    EXPECT_FALSE(runtime.service<rt::AnalyticsClient>()->available());
}

TEST_F(LoaderTest, LifecycleVolumeIsTheSoundSystemsGlobalVolume) {
    services.lifecycle->setGlobalVolume(0);
    EXPECT_EQ(rt::SoundSystem::of(runtime).globalVolume(), 0);
    services.lifecycle->setGlobalVolume(1);
    EXPECT_EQ(rt::SoundSystem::of(runtime).globalVolume(), 1);
}

// Whoever waits for an interstitial to end must not wait forever without a service.
TEST_F(LoaderTest, InterstitialWithoutAnAdServiceFailsOnALaterTick) {
    auto ads = runtime.service<rt::AdClient>();
    int failed = 0;
    ads->on(rt::ev::AD_FAILED, [&](rt::Event&) { ++failed; });
    // The failure arrives as an event on the next tick, not inside this call, so the caller can
    // finish its own step first.
    ads->requestInterstitial("unit");
    EXPECT_EQ(failed, 0);
    runtime.tick();
    EXPECT_EQ(failed, 1);
    std::string error;
    // The banner call, unlike the interstitial, answers at once, with false and a message.
    EXPECT_FALSE(ads->setBannerVisible(false, error));
    EXPECT_FALSE(error.empty());
}

TEST(HeadlessServices, WithoutADataFolderTheStoreStaysInMemory) {
    const char* saved = std::getenv("VESSA_DATA_DIR");
    // The value is copied because changing the environment can invalidate the pointer getenv()
    // returned.
    std::string keep = saved ? saved : "";
    unsetenv("VESSA_DATA_DIR");
    svctest::TempDir dir;
    // Each call attaches services to a new runtime, so the variable is read afresh. The store is
    // shared and outlives that runtime.
    auto storeOf = [&] {
        rt::Runtime runtime{std::make_shared<rt::FolderAssets>(dir.path()), std::make_shared<plat::SvgFactory>()};
        return plat::attachHeadlessServices(runtime).store;
    };
    EXPECT_FALSE(storeOf()->persistent());
    setenv("VESSA_DATA_DIR", dir.path().c_str(), 1);
    auto s = storeOf();
    ASSERT_TRUE(s->persistent());
    EXPECT_EQ(s->file()->dir(), dir.path());
    if (saved)
        setenv("VESSA_DATA_DIR", keep.c_str(), 1);
    else
        unsetenv("VESSA_DATA_DIR");
}

}  // namespace
