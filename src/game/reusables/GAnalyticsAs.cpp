/*
 * Passes screen names on to the runtime's analytics client. The constructor sets client_ only when
 * the service is found and available, so later calls need no more than a null test.
 */
#include "game/reusables/GAnalyticsAs.h"

#include "runtime/Runtime.h"
#include "runtime/Trace.h"
#include "runtime/services/BuildSettings.h"

namespace reusables {

GAnalyticsAs::GAnalyticsAs() {
    auto client = rt::Runtime::get().service<rt::AnalyticsClient>();
    if (!client || !client->available()) {
        rt::trace("GAnalyticsAs: no analytics service on this platform");
        return;
    }
    client_ = client;
    client_->startTracker(rt::build::kTrackingId);
    client_->trackScreenView("home screen");
}

void GAnalyticsAs::trackScreenView(const std::string& screenName) {
    if (client_) client_->trackScreenView(screenName);
}

}  // namespace reusables
