/*
 * Holds a scene behind a waiting panel until the ad wrapper reports the ad closed. Both ways
 * through start end in adClosed, which hides the panel and runs the continuation.
 */
#include "game/reusables/InterstitialWait.h"

#include "game/reusables/AdMobAs.h"
#include "game/reusables/VarClass.h"
#include "runtime/Lookup.h"
#include "runtime/Trace.h"

namespace reusables {

InterstitialWait::InterstitialWait(rt::ClipPtr root, std::function<void()> then)
    : root_(std::move(root)), then_(std::move(then)) {}

void InterstitialWait::start(const rt::ClipPtr& root, std::function<void()> then) {
    rt::need(root, "fer_wait")->setVisible(true);
    auto wait = rt::make<InterstitialWait>(root, std::move(then));
    auto ads = VarClass::adMobEv;
    if (!ads) {
        rt::trace("no ad service; the scene goes on at once");
        rt::Event none;
        none.type = ev::CLOSE_AD_MOB;
        wait->adClosed(none);
        return;
    }
    // Listening comes before asking, so even an immediate answer is heard.
    ads->on(ev::CLOSE_AD_MOB, wait.get(), &InterstitialWait::adClosed);
    ads->showInterstitialAd();
}

void InterstitialWait::adClosed(rt::Event&) {
    // Removing the listener may drop the last reference to this object, and root_ and then_ are
    // still needed below.
    auto keep = std::static_pointer_cast<InterstitialWait>(self());
    if (VarClass::adMobEv) VarClass::adMobEv->off(ev::CLOSE_AD_MOB, this, &InterstitialWait::adClosed);
    rt::need(root_, "fer_wait")->setVisible(false);
    if (then_) then_();
}

}  // namespace reusables
