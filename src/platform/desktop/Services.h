#pragma once
// Attaches the runtime services (store, loaders' network and picture decoding, link
// opener, lifecycle, tilt, ad and analytics clients) to a runtime. The application calls
// one of these right after making the runtime; the backends then drive:
//   lifecycle->notifyActivate() / notifyDeactivate()   window focus, minimise, restore
//   lifecycle->backKey()                                Escape (instead of Runtime::keyDown)
//   tilt->onKey(key, down), tilt->poll()                arrow keys, once per frame
//   lifecycle->exit() or store->flush()                 before the loop ends
#include <memory>
#include <string>

#include "platform/desktop/DesktopTilt.h"
#include "runtime/Runtime.h"
#include "runtime/services/Accelerometer.h"
#include "runtime/services/AdClient.h"
#include "runtime/services/AnalyticsClient.h"
#include "runtime/services/LinkOpener.h"
#include "runtime/services/Lifecycle.h"
#include "runtime/services/Store.h"

namespace plat {

struct ServiceOptions {
    // The --data-dir switch; empty: VESSA_DATA_DIR, then the user's data folder on the
    // desktop, or a store kept in memory only when headless.
    std::string dataDir;
    // Desktop: look for a real accelerometer.
    bool openSensor = true;
};

struct AttachedServices {
    std::shared_ptr<rt::Store> store;
    std::shared_ptr<rt::Lifecycle> lifecycle;
    std::shared_ptr<rt::Accelerometer> accelerometer;
    std::shared_ptr<rt::LinkOpener> links;
    std::shared_ptr<rt::AdClient> ads;
    std::shared_ptr<rt::AnalyticsClient> analytics;
    // Desktop only (null headless); also the runtime service plat::DesktopTilt.
    std::shared_ptr<DesktopTilt> tilt;
};

// For a window: SDL_OpenURL links, the screen saver as keep-awake, arrow-key tilt.
AttachedServices attachDesktopServices(rt::Runtime& runtime, const ServiceOptions& options = {});
// For headless runs: the same store, network and decoding; links are only traced and
// tilt comes from Accelerometer::setReading.
AttachedServices attachHeadlessServices(rt::Runtime& runtime, const ServiceOptions& options = {});

}  // namespace plat
