#pragma once
// The whole game started headless through its shell, with a promotion server on loopback
// and a link opener that records what the game hands it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "harness/GameHarness.h"
#include "game/reusables/VarClass.h"
#include "runtime/services/Lifecycle.h"
#include "runtime/services/Url.h"
#include "services/LoopbackServer.h"
#include "services/RecordingServices.h"

namespace shelltest {

inline std::string fileBytes(const std::string& assetPath) {
    std::ifstream in(std::string(VESSA_ASSETS_DIR) + "/" + assetPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string feed(const std::string& app, const std::string& appId,
                        const std::string& prefix = "server") {
    return "<data><GAME>"
           "<PROMO1><link>market://details?id=" + prefix + ".one</link></PROMO1>"
           "<PROMO2><link>market://details?id=" + prefix + ".two</link></PROMO2>"
           "<PROMO3><link>market://details?id=" + prefix + ".three</link></PROMO3>"
           "<INTER><link>market://details?id=" + prefix + ".inter</link><app>" + app +
           "</app><appID>" + appId + "</appID></INTER>"
           "</GAME></data>";
}

struct Shell : ::testing::Test {
    svctest::LoopbackServer server;
    std::unique_ptr<harness::GameHarness> h;
    std::shared_ptr<svctest::RecordingLinkOpener> links = std::make_shared<svctest::RecordingLinkOpener>();

    void SetUp() override { reusables::VarClass::reset(); }
    void TearDown() override {
        h.reset();
        rt::setPromoBase("");
        reusables::VarClass::reset();
    }
    // Starts the game after the server's routes are set.
    void start() {
        h = std::make_unique<harness::GameHarness>();
        rt::setPromoBase(server.url("/"));
        h->runtime().setService<rt::LinkOpener>(links);
        h->start();
    }
    // Answers from the network come on their own time: give them real time between ticks.
    // Each tick waits sleepMs of real time, so 5 s of game time take at least 300 x sleepMs.
    bool untilReal(const std::function<bool()>& pred, double maxGameMs, int sleepMs = 2) {
        double end = h->runtime().nowMs() + maxGameMs;
        while (!pred()) {
            if (h->runtime().nowMs() >= end) return false;
            if (sleepMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
            h->runtime().tick();
        }
        return true;
    }
    void realTicks(double gameMs, int sleepMs = 2) {
        untilReal([] { return false; }, gameMs, sleepMs);
    }
    double volume() { return h->runtime().service<rt::Lifecycle>()->globalVolume(); }
    rt::ClipPtr mainRoot() { return std::dynamic_pointer_cast<rt::Clip>(h->find("main")); }
};

}  // namespace shelltest
