/*
 * Turns the backend's foreground, back-key and exit calls into events for the game and into store
 * writes. Going to the background and leaving both write the store out first, and an unprevented
 * back key takes the same way as exit(). Keep-awake and volume are kept here and passed on to a
 * hook if one is installed.
 */
#include "runtime/services/Lifecycle.h"

#include <algorithm>

#include "runtime/Runtime.h"
#include "runtime/Trace.h"
#include "runtime/services/BuildSettings.h"
#include "runtime/services/Store.h"

namespace rt {

Lifecycle::Lifecycle(Runtime& runtime) : runtime_(runtime) {}

void Lifecycle::flushStore() {
    if (auto store = runtime_.service<Store>()) store->flush();
}

void Lifecycle::notifyActivate() {
    if (active_) return;
    active_ = true;
    dispatchEvent(ev::ACTIVATE);
}

void Lifecycle::notifyDeactivate() {
    // Runs even when already inactive, so a repeated notice still saves what came since the last
    // one.
    flushStore();
    if (!active_) return;
    active_ = false;
    dispatchEvent(ev::DEACTIVATE);
    // Listeners may have written more.
    flushStore();
}

bool Lifecycle::backKey() {
    bool prevented = runtime_.keyDown(rt::Key::Back);
    if (!prevented) exit();
    return prevented;
}

void Lifecycle::exit() {
    flushStore();
    runtime_.requestExit();
}

void Lifecycle::setKeepAwake(bool on) {
    keepAwake_ = on;
    runtime_.settings().keepAwake = on;
    if (keepAwakeHook_) keepAwakeHook_(on);
}

void Lifecycle::setKeepAwakeHook(std::function<void(bool)> hook) {
    // Not called now: the system's own default stands until the game asks.
    keepAwakeHook_ = std::move(hook);
}

std::string Lifecycle::appId() { return build::kAppId; }

void Lifecycle::setGlobalVolume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
    if (volumeHook_) volumeHook_(volume_);
}

void Lifecycle::setVolumeHook(std::function<void(double)> hook) {
    volumeHook_ = std::move(hook);
    // Brings a hook installed late up to the volume set before it.
    if (volumeHook_) volumeHook_(volume_);
}

}  // namespace rt
