/*
 * Answers ad and analytics calls when no such service exists, mostly by tracing them and doing
 * nothing. Only an interstitial request has a later effect: it reports failure through an event,
 * so the game's flow continues.
 */
#include "runtime/Runtime.h"
#include "runtime/Trace.h"
#include "runtime/services/AdClient.h"
#include "runtime/services/AnalyticsClient.h"

namespace rt {

void NullAdClient::init(const std::string& bannerUnitId) { trace("ads: no ad service"); }

void NullAdClient::showSmartBanner() { trace("ads: no ad service, no banner"); }

bool NullAdClient::setBannerVisible(bool visible, std::string& error) {
    error = "no ad service";
    return false;
}

void NullAdClient::requestInterstitial(const std::string& unitId) {
    // A request to a missing service fails, so whoever waits for the ad to end goes on.
    trace("ads: no ad service, interstitial fails");
    Runtime* rt = Runtime::current();
    if (!rt) return;
    // Weak, so the posted failure does not keep the client alive.
    std::weak_ptr<Object> weak = weakSelf();
    // Posted rather than dispatched here, so a listener added just after the request still hears
    // it.
    rt->post([weak] {
        auto me = std::static_pointer_cast<NullAdClient>(weak.lock());
        if (!me) return;
        Event e(ev::AD_FAILED);
        e.text = "no ad service";
        me->dispatchEvent(e);
    });
}

void NullAnalyticsClient::startTracker(const std::string& trackingId) {
    trace("analytics: no analytics service");
}

void NullAnalyticsClient::trackScreenView(const std::string& screenName) {
    tracef("analytics: no analytics service, screen view ", screenName, " dropped");
}

}  // namespace rt
