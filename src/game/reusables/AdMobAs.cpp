/*
 * Forwards banner and interstitial calls to the runtime's ad client and turns its two endings, a
 * failed ad and a dismissed screen, into one closing event. The constructor decides once whether
 * there is a client; the show and hide methods then test client_, and without one they only trace,
 * except the interstitial, which still posts an answer.
 */
#include "game/reusables/AdMobAs.h"

#include "runtime/Runtime.h"
#include "runtime/Trace.h"
#include "runtime/services/BuildSettings.h"

namespace reusables {

AdMobAs::AdMobAs() {
    auto client = rt::Runtime::get().service<rt::AdClient>();
    if (!client || !client->available()) {
        rt::trace("AdMobAs: no ad service on this platform");
        return;
    }
    // Set only past the availability test, so a non-null client_ means the service was available
    // at construction.
    client_ = client;
    client_->init(rt::build::kAdBannerId);
    client_->on(rt::ev::AD_FAILED, this, &AdMobAs::closeAd);
    client_->on(rt::ev::AD_SCREEN_DISMISSED, this, &AdMobAs::closeAd);
    client_->on(rt::ev::AD_RECEIVED, this, &AdMobAs::noted);
    client_->on(rt::ev::AD_SCREEN_PRESENTED, this, &AdMobAs::noted);
    client_->on(rt::ev::AD_LEFT_APPLICATION, this, &AdMobAs::noted);
}

AdMobAs::~AdMobAs() = default;

void AdMobAs::showSmartBanner() {
    if (!client_) {
        rt::trace("AdMobAs: showSmartBanner without an ad service");
        return;
    }
    client_->showSmartBanner();
}

void AdMobAs::hideBanner() { setBanner(false); }
void AdMobAs::showBanner() { setBanner(true); }

void AdMobAs::setBanner(bool visible) {
    if (!client_) {
        rt::tracef("AdMobAs: ", visible ? "showBanner" : "hideBanner", " without an ad service");
        return;
    }
    std::string error;
    // A refusal ends here as a trace; callers of showBanner and hideBanner are not told.
    if (!client_->setBannerVisible(visible, error)) rt::tracef("AdMobAs: err ", error);
}

void AdMobAs::showInterstitialAd() {
    if (client_) {
        client_->requestInterstitial(rt::build::kAdInterstitialId);
        return;
    }
    // The scenes wait for "closeAdMob": answer as a closed ad would, after the caller has
    // had its turn to start listening.
    rt::trace("AdMobAs: no ad service, the interstitial closes at once");
    // The posted task holds the wrapper, so it still exists on the later tick even if the caller
    // has let go of it.
    auto keep = selfAs<AdMobAs>();
    rt::Runtime::get().post([keep] { keep->dispatchClose(); });
}

void AdMobAs::closeAd(rt::Event& e) {
    rt::tracef("AdMobAs: ", e.type, e.text.empty() ? "" : " ", e.text);
    dispatchClose();
}

void AdMobAs::noted(rt::Event& e) { rt::tracef("AdMobAs: ", e.type); }

void AdMobAs::dispatchClose() { dispatchEvent(ev::CLOSE_AD_MOB, true); }

}  // namespace reusables
