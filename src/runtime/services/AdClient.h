#pragma once
// The mobile ad service as the game's ad wrapper sees it. Events are dispatched on the
// client, on the game thread, between frames. Reach it with Runtime::service<rt::AdClient>().
#include <string>

#include "runtime/EventTarget.h"

namespace rt {

namespace ev {
inline constexpr const char* AD_RECEIVED = "adReceived";
inline constexpr const char* AD_FAILED = "adFailed";  // Event::text: the reason
inline constexpr const char* AD_SCREEN_PRESENTED = "adScreenPresented";
inline constexpr const char* AD_SCREEN_DISMISSED = "adScreenDismissed";
inline constexpr const char* AD_LEFT_APPLICATION = "adLeftApplication";
}  // namespace ev

class AdClient : public EventTarget {
public:
    // False when the platform has no ad service; the other calls then do nothing.
    virtual bool available() const = 0;
    virtual void init(const std::string& bannerUnitId) = 0;
    // A banner of the service's smart size, centred at the bottom of the screen.
    virtual void showSmartBanner() = 0;
    // The service may refuse (no banner loaded yet): false, with the reason in error.
    virtual bool setBannerVisible(bool visible, std::string& error) = 0;
    // Shown by the service as soon as it has loaded.
    virtual void requestInterstitial(const std::string& unitId) = 0;
};

// The platform has no ad service (desktop, headless).
class NullAdClient : public AdClient {
public:
    bool available() const override { return false; }
    void init(const std::string& bannerUnitId) override;
    void showSmartBanner() override;
    bool setBannerVisible(bool visible, std::string& error) override;
    void requestInterstitial(const std::string& unitId) override;
};

}  // namespace rt
