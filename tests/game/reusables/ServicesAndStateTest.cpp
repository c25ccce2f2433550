/*
 * Checks the game's thin layers over the runtime services, and the falling snow. VarClass::_level
 * passes reads and writes to the runtime's Store, AdMobAs turns ad client events into
 * CLOSE_AD_MOB, and GAnalyticsAs sends screen views. The service tests build a bare runtime and
 * install their store or client before using the wrapper, since the wrapper finds its service
 * through that runtime. The snow test needs the loaded module instead, because its flakes come
 * from the module's library.
 */
#include <gtest/gtest.h>

#include "game/reusables/AdMobAs.h"
#include "game/reusables/GAnalyticsAs.h"
#include "game/reusables/SnowflakeAs.h"
#include "game/reusables/VarClass.h"
#include "runtime/Trace.h"
#include "runtime/services/BuildSettings.h"
#include "runtime/services/Store.h"
#include "runtime/RuntimeTestSupport.h"
#include "ReusablesFixture.h"
#include "services/RecordingServices.h"

namespace reustest {
namespace {

using reusables::AdMobAs;
using reusables::GAnalyticsAs;
using reusables::VarClass;

// The getters return optionals, so the false checks here mean that the key is absent, not that its
// value is 0. raiseInt writes an absent key and afterwards keeps the larger value: 1 then 0 stays
// 1, and 2 then 1 stays 2.
TEST(ReusablesState, StoreIsTheRuntimesAndAbsentStaysAbsent) {
    rtt::RuntimeFixture f;
    auto store = rt::Store::inMemory();
    f.runtime.setService<rt::Store>(store);
    EXPECT_EQ(&*VarClass::_level, store.get());
    EXPECT_FALSE(VarClass::_level.getInt("l1"));
    EXPECT_EQ(VarClass::_level.intOr("l1", 1), 1);
    EXPECT_FALSE(VarClass::_level.has("l1")) << "a fallback is never written";
    VarClass::_level.raiseInt("l2", 1);
    VarClass::_level.raiseInt("l2", 0);
    EXPECT_EQ(store->getInt("l2"), 1);
    store->setInt("l2", 2);
    VarClass::_level.raiseInt("l2", 1);
    EXPECT_EQ(store->getInt("l2"), 2) << "raising never lowers";
}

// Level 2's scene keys: the same defaults under their own names, each group guarded by
// its first key alone, and level 1's keys left alone.
TEST(ReusablesState, SceneDefaultsOfLevelTwo) {
    // Expected l1_1 to l4_1 in order, with nullopt for a key that must stay absent. fWritten tells
    // whether the f group gets its defaults.
    struct Case {
        const char* written;  // a key already in the store, or none
        std::vector<std::optional<int>> l;
        bool fWritten;
    } cases[] = {
        {nullptr, {1, 0, 0, 0}, true},
        {"l1_1", {2, std::nullopt, std::nullopt, std::nullopt}, true},
        {"f1_1", {1, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written ? c.written : "empty store");
        rtt::RuntimeFixture f;
        auto store = rt::Store::inMemory();
        f.runtime.setService<rt::Store>(store);
        if (c.written && std::string(c.written) == "l1_1") store->setInt("l1_1", 2);
        // Stored as false on purpose: the presence of the key, not its value, is what keeps the
        // rest of the f group from being written.
        if (c.written && std::string(c.written) == "f1_1") store->setBool("f1_1", false);
        VarClass::_level.sceneDefaults("_1");
        for (int n = 1; n <= 4; ++n) {
            std::string k = std::to_string(n) + "_1";
            EXPECT_EQ(store->getInt("l" + k), c.l[n - 1]) << "l" << k;
            if (c.fWritten) {
                EXPECT_EQ(store->getBool("f" + k), true) << "f" << k;
            } else {
                EXPECT_EQ(store->getBool("f" + k), n == 1 ? std::optional<bool>(false) : std::nullopt) << "f" << k;
            }
        }
        // The suffix must reach every key name; a default written without it would land on level
        // 1's keys.
        EXPECT_FALSE(store->has("l1"));
        EXPECT_FALSE(store->has("f1"));
    }
}

TEST(ReusablesState, WithoutAStoreProgressIsKeptInMemory) {
    rtt::RuntimeFixture f;
    rt::clearTraceLog();
    // Reading changes nothing: every key is absent and no store appears.
    EXPECT_EQ(VarClass::_level.intOr("l1", 7), 7);
    EXPECT_FALSE(VarClass::_level.has("l1"));
    EXPECT_FALSE(VarClass::_level.getBool("f1"));
    EXPECT_EQ(f.runtime.service<rt::Store>(), nullptr);
    EXPECT_FALSE(rt::traceContains("no progress store"));
    // The first write keeps progress in memory.
    VarClass::_level.setInt("punctaj", 30);
    EXPECT_TRUE(rt::traceContains("no progress store"));
    EXPECT_EQ(VarClass::_level.getInt("punctaj"), 30);
    // The first write also installs the new store as the runtime's service, so later lookups find
    // the same progress.
    EXPECT_EQ(f.runtime.service<rt::Store>()->getInt("punctaj"), 30);
}

// The close event comes on the tick after the request, never inside the call, so a caller that
// adds its listener after asking still hears it. Without that event a game waiting for the ad to
// close would not go on.
TEST(ReusablesAds, WithoutAnAdServiceTheInterstitialStillCloses) {
    rtt::RuntimeFixture f;
    f.runtime.setService<rt::AdClient>(rt::make<rt::NullAdClient>());
    rt::clearTraceLog();
    auto ads = rt::make<AdMobAs>();
    EXPECT_TRUE(rt::traceContains("no ad service"));
    int closed = 0;
    ads->on(reusables::ev::CLOSE_AD_MOB, [&](rt::Event&) { ++closed; });
    ads->showSmartBanner();
    ads->hideBanner();
    ads->showBanner();
    EXPECT_TRUE(rt::traceContains("hideBanner without an ad service"));
    ads->showInterstitialAd();
    EXPECT_EQ(closed, 0) << "the caller listens right after asking";
    f.runtime.tick();
    EXPECT_EQ(closed, 1);
    // A second request closes again, so the fallback is not used up by the first.
    ads->showInterstitialAd();
    f.runtime.tick();
    EXPECT_EQ(closed, 2);
}

TEST(ReusablesAds, ClientEventsAndBannerErrors) {
    rtt::RuntimeFixture f;
    auto client = rt::make<svctest::RecordingAdClient>();
    f.runtime.setService<rt::AdClient>(client);
    auto ads = rt::make<AdMobAs>();
    int closed = 0;
    ads->on(reusables::ev::CLOSE_AD_MOB, [&](rt::Event&) { ++closed; });
    ads->showSmartBanner();
    ads->showInterstitialAd();
    // The whole call list is compared, so initialising with the banner id must come first and
    // happen once.
    EXPECT_EQ(client->calls, (std::vector<std::string>{std::string("init ") + rt::build::kAdBannerId, "smartBanner",
                                                       std::string("interstitial ") + rt::build::kAdInterstitialId}));
    client->fire(rt::ev::AD_RECEIVED);
    client->fire(rt::ev::AD_SCREEN_PRESENTED);
    client->fire(rt::ev::AD_LEFT_APPLICATION);
    EXPECT_EQ(closed, 0) << "traced only";
    // Dismissal and failure both count as closed, so the game goes on even when no ad could be
    // shown.
    client->fire(rt::ev::AD_SCREEN_DISMISSED);
    EXPECT_EQ(closed, 1);
    client->fire(rt::ev::AD_FAILED, "no network");
    EXPECT_EQ(closed, 2);

    rt::clearTraceLog();
    // Makes the client's banner calls fail; the wrapper must trace the error and keep it from the
    // caller.
    client->bannerError = "no banner yet";
    ads->hideBanner();  // swallowed
    EXPECT_TRUE(rt::traceContains("err no banner yet"));
    client->bannerError.clear();
    ads->hideBanner();
    ads->showBanner();
    EXPECT_TRUE(client->bannerVisible);
}

// The home screen view goes out ahead of the first one asked for. With the client unavailable
// neither is sent, which is why the recorded list is emptied before the second wrapper is built.
TEST(ReusablesAnalytics, HomeScreenAtStartThenScreenViews) {
    rtt::RuntimeFixture f;
    auto client = std::make_shared<svctest::RecordingAnalytics>();
    f.runtime.setService<rt::AnalyticsClient>(client);
    auto a = rt::make<GAnalyticsAs>();
    a->trackScreenView("level 1 Party");
    EXPECT_EQ(client->trackingId, rt::build::kTrackingId);
    EXPECT_EQ(client->screens, (std::vector<std::string>{"home screen", "level 1 Party"}));

    client->screens.clear();
    client->isAvailable = false;
    auto none = rt::make<GAnalyticsAs>();
    none->trackScreenView("level 1 Winter");
    EXPECT_TRUE(client->screens.empty());
}

class ReusablesSnow : public ReusablesFixture {};

TEST_F(ReusablesSnow, FlakesFallSwayAndComeBackAboveTheTop) {
    std::vector<std::shared_ptr<reusables::SnowflakeAs>> flakes;
    inModule([&] {
        for (int i = 0; i < 20; ++i) {
            auto f = std::dynamic_pointer_cast<reusables::SnowflakeAs>(loader->def()->create("Snowflake"));
            EXPECT_TRUE(f) << "the library clip behaves as SnowflakeAs";
            // A failed EXPECT does not stop the code, so this leaves the lambda before the null
            // flake is used; the size check after it then ends the test.
            if (!f) return;
            root->addChild(f);
            f->SetInitialProperties();
            flakes.push_back(f);
        }
    });
    ASSERT_EQ(flakes.size(), 20u);
    bool anyLowHalf = false;
    for (auto& f : flakes) {
        EXPECT_GE(f->xSpeed, 0.05);
        EXPECT_LT(f->xSpeed, 0.15);
        EXPECT_GE(f->ySpeed, 0.1);
        EXPECT_LT(f->ySpeed, 3.1);
        EXPECT_EQ(f->scaleX(), f->scale);
        // xPos starts as the flake's x but serves from then on as the phase of the sway, in
        // radians.
        EXPECT_EQ(f->xPos, f->x());
        EXPECT_EQ(f->maxHeight, 480);
        anyLowHalf |= f->y() > 240;
    }
    EXPECT_TRUE(anyLowHalf) << "spread over the whole stage from the start";

    auto& f = *flakes[0];
    // Taken before the tick, because the expected values build on the old state: y grows by
    // ySpeed, the phase by xSpeed, and x by radius times the cosine of the new phase.
    double y0 = f.y(), phase = f.xPos, x0 = f.x();
    ticks(1);
    EXPECT_NEAR(f.y(), y0 + f.ySpeed, 1e-9);
    EXPECT_NEAR(f.x(), x0 + f.radius * std::cos(phase + f.xSpeed), 1e-9);
    // Still the cosine of its phase a long while on (the sway is carried frame to frame).
    for (int t = 0; t < 5000; ++t) {
        y0 = f.y(), phase = f.xPos, x0 = f.x();
        ticks(1);
        if (f.y() < y0) continue;  // started again at the top, somewhere else
        ASSERT_NEAR(f.x(), x0 + f.radius * std::cos(phase + f.xSpeed), 1e-9) << "tick " << t;
    }

    // Each flake leaves at the bottom and starts again just above the top.
    std::vector<bool> wrapped(flakes.size(), false);
    std::vector<double> last(flakes.size());
    for (size_t i = 0; i < flakes.size(); ++i) last[i] = flakes[i]->y();
    // Starts at the upper bound checked above, so the first real speed replaces it.
    double slowest = 3.1;
    for (auto& fl : flakes) slowest = std::min(slowest, fl->ySpeed);
    // At a ySpeed of 0.1, for example, 540 / 0.1 gives about 5400 ticks, plus 2 to spare.
    int enough = int((480 + 2 * 30) / slowest) + 2;  // the whole stage at the slowest flake's speed
    for (int t = 0; t < enough; ++t) {
        ticks(1);
        for (size_t i = 0; i < flakes.size(); ++i) {
            double y = flakes[i]->y();
            // Flakes only move down, so a smaller y can only mean a restart. A flake 20 high must
            // then stand at -30, wholly above the stage.
            if (y < last[i]) {
                wrapped[i] = true;
                EXPECT_NEAR(y, -10 - flakes[i]->height(), 1e-9);
            }
            last[i] = y;
        }
    }
    for (size_t i = 0; i < flakes.size(); ++i) EXPECT_TRUE(wrapped[i]) << "flake " << i;
}

}  // namespace
}  // namespace reustest
