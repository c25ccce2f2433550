#pragma once
// Identifiers, addresses and links the product sets at build time (CMake cache settings,
// see docs/services.md). Game code reads them here instead of repeating literals.
#if !defined(VESSA_APP_ID) || !defined(VESSA_PROMO_BASE) || !defined(VESSA_AD_BANNER_ID) || \
    !defined(VESSA_AD_INTER_ID) || !defined(VESSA_TRACKING_ID) || !defined(VESSA_STORE_LINK_1) || \
    !defined(VESSA_STORE_LINK_2)
#error "build settings missing: link against vessa_runtime, which defines them"
#endif

namespace rt::build {
inline constexpr const char* kAppId = VESSA_APP_ID;
inline constexpr const char* kPromoBase = VESSA_PROMO_BASE;
inline constexpr const char* kAdBannerId = VESSA_AD_BANNER_ID;
inline constexpr const char* kAdInterstitialId = VESSA_AD_INTER_ID;
inline constexpr const char* kTrackingId = VESSA_TRACKING_ID;
inline constexpr const char* kStoreLink1 = VESSA_STORE_LINK_1;
inline constexpr const char* kStoreLink2 = VESSA_STORE_LINK_2;
}  // namespace rt::build
