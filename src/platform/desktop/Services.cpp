/*
 * Builds the services a runtime needs and registers them on it, returning most of them to the
 * caller as well. Both entry points first settle the store and the link opener, then go through
 * attachCommon() for everything the two kinds of run share. The desktop one afterwards adds the
 * screen saver hook and the tilt, which need SDL.
 */
#include "platform/desktop/Services.h"

#include <SDL.h>

#include "platform/desktop/CairoPngDecoder.h"
#include "platform/desktop/CurlFetcher.h"
#include "platform/desktop/DataDir.h"
#include "platform/desktop/SdlLinkOpener.h"
#include "runtime/Trace.h"
#include "runtime/sound/SoundSystem.h"
#include "runtime/services/HttpFetcher.h"
#include "runtime/services/ImageDecoder.h"

namespace plat {

namespace {

std::shared_ptr<rt::Store> openStore(const std::optional<std::string>& dir) {
    // A missing folder is not an error: the run goes on with a store that writes nothing to disk.
    if (!dir) {
        rt::trace("store: no data folder, progress is kept in memory only");
        return rt::Store::inMemory();
    }
    rt::tracef("store: data folder ", *dir);
    // Off the game thread: a write's fsyncs would otherwise hold up the tick that made it.
    return rt::Store::open(*dir, rt::Store::kDefaultName, rt::Store::Writing::OnWorker);
}

// What both kinds of run share; links are added by the caller.
AttachedServices attachCommon(rt::Runtime& runtime, std::shared_ptr<rt::Store> store,
                              std::shared_ptr<rt::LinkOpener> links) {
    AttachedServices s;
    s.store = std::move(store);
    s.lifecycle = rt::make<rt::Lifecycle>(runtime);
    s.accelerometer = std::make_shared<rt::Accelerometer>();
    s.links = std::move(links);
    s.ads = rt::make<rt::NullAdClient>();
    s.analytics = std::make_shared<rt::NullAnalyticsClient>();
    // The lifecycle's global volume is the sound system's; the runtime outlives its services.
    rt::Runtime* rtp = &runtime;
    // The sound system is looked up at each volume change, not here, so attaching does not touch
    // it.
    s.lifecycle->setVolumeHook([rtp](double v) { rt::SoundSystem::of(*rtp).setGlobalVolume(v); });

    // Registered from the struct's members, since the store and links parameters were moved from
    // above. The runtime and the caller thus share the same objects.
    runtime.setService<rt::Store>(s.store);
    runtime.setService<rt::Lifecycle>(s.lifecycle);
    runtime.setService<rt::Accelerometer>(s.accelerometer);
    runtime.setService<rt::LinkOpener>(s.links);
    runtime.setService<rt::AdClient>(s.ads);
    runtime.setService<rt::AnalyticsClient>(s.analytics);
    // The fetcher and the decoder are not in the returned struct, so callers reach them through
    // the runtime.
    runtime.setService<rt::HttpFetcher>(std::make_shared<CurlFetcher>());
    runtime.setService<rt::ImageDecoder>(std::make_shared<CairoPngDecoder>());
    return s;
}

}  // namespace

AttachedServices attachDesktopServices(rt::Runtime& runtime, const ServiceOptions& options) {
    auto dir = chosenDataDir(options.dataDir);
    if (!dir) dir = userDataDir();
    AttachedServices s = attachCommon(runtime, openStore(dir), std::make_shared<SdlLinkOpener>());
    s.lifecycle->setKeepAwakeHook([](bool on) {
        if (on)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    });
    // Built on the accelerometer already registered, so key and sensor tilt show up in the
    // readings the game takes from that service.
    s.tilt = std::make_shared<DesktopTilt>(s.accelerometer);
    if (options.openSensor) s.tilt->openSensor();
    runtime.setService<DesktopTilt>(s.tilt);
    return s;
}

// Never tries userDataDir(), so a run with neither switch nor variable leaves the user's own saved
// progress untouched.
AttachedServices attachHeadlessServices(rt::Runtime& runtime, const ServiceOptions& options) {
    return attachCommon(runtime, openStore(chosenDataDir(options.dataDir)),
                        std::make_shared<rt::TracingLinkOpener>());
}

}  // namespace plat
