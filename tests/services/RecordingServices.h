#pragma once
// Test doubles of the service clients: they record what the game asks for and let a
// test play the service's side (fire ad events, refuse links or banner changes).
#include <string>
#include <vector>

#include "runtime/services/AdClient.h"
#include "runtime/services/AnalyticsClient.h"
#include "runtime/services/LinkOpener.h"

namespace svctest {

// Links that passed the scheme filter, in order; refuse = true plays a system that
// cannot open them.
class RecordingLinkOpener : public rt::LinkOpener {
public:
    std::vector<std::string> opened;
    bool refuse = false;

protected:
    bool openSystem(const std::string& url) override {
        if (refuse) return false;
        opened.push_back(url);
        return true;
    }
};

// Calls as short strings: "init <id>", "smartBanner", "banner show", "banner hide",
// "interstitial <id>". Make it with rt::make<RecordingAdClient>().
class RecordingAdClient : public rt::AdClient {
public:
    std::vector<std::string> calls;
    bool isAvailable = true;
    // When set, banner visibility changes are refused with this reason.
    std::string bannerError;
    bool bannerVisible = false;

    bool available() const override { return isAvailable; }
    void init(const std::string& id) override { calls.push_back("init " + id); }
    void showSmartBanner() override {
        calls.push_back("smartBanner");
        bannerVisible = true;
    }
    bool setBannerVisible(bool visible, std::string& error) override {
        calls.push_back(visible ? "banner show" : "banner hide");
        if (!bannerError.empty()) {
            error = bannerError;
            return false;
        }
        bannerVisible = visible;
        return true;
    }
    void requestInterstitial(const std::string& id) override { calls.push_back("interstitial " + id); }

    // Plays the service: dispatches one of the rt::ev::AD_* events now.
    void fire(const std::string& type, const std::string& text = {}) {
        rt::Event e(type);
        e.text = text;
        dispatchEvent(e);
    }
};

class RecordingAnalytics : public rt::AnalyticsClient {
public:
    bool isAvailable = true;
    std::string trackingId;
    std::vector<std::string> screens;

    bool available() const override { return isAvailable; }
    void startTracker(const std::string& id) override { trackingId = id; }
    void trackScreenView(const std::string& name) override { screens.push_back(name); }
};

}  // namespace svctest
