#pragma once
// The ad wrapper: the banner and the interstitial of the platform's ad client. Dispatches
// "closeAdMob" (bubbling) on itself when an ad could not be received or a full-screen ad
// was dismissed. Without an ad service every showInterstitialAd() is still answered by
// "closeAdMob" on a later tick, since the scenes wait for it.
#include <memory>

#include "runtime/services/AdClient.h"

namespace reusables {

namespace ev {
inline constexpr const char* CLOSE_AD_MOB = "closeAdMob";
}

class AdMobAs : public rt::EventTarget {
public:
    AdMobAs();
    ~AdMobAs() override;

    void showSmartBanner();
    void hideBanner();
    void showBanner();
    void showInterstitialAd();

    // The client in use, or null when the platform has no ad service.
    const std::shared_ptr<rt::AdClient>& client() const { return client_; }

private:
    void setBanner(bool visible);
    void closeAd(rt::Event& e);
    void noted(rt::Event& e);
    void dispatchClose();

    std::shared_ptr<rt::AdClient> client_;
};

}  // namespace reusables
