#pragma once
// The application's life as the game sees it: activate and deactivate events, the back
// key with its default action (leaving), exit, keep-awake, the application identifier
// and the global sound volume. Reach it with Runtime::service<rt::Lifecycle>().
//
// The backend calls notifyActivate()/notifyDeactivate() when the window gains or loses
// the foreground and backKey() for the device's back key (Escape on the desktop).
#include <functional>
#include <string>

#include "runtime/EventTarget.h"

namespace rt {

class Runtime;

class Lifecycle : public EventTarget {
public:
    explicit Lifecycle(Runtime& runtime);

    // Dispatch "activate" / "deactivate" on this object when the state changes; going to
    // the background first writes the store out, since the system may give no time after.
    void notifyActivate();
    void notifyDeactivate();
    bool active() const { return active_; }

    // Dispatches the back key on the stage; unless a listener prevented the default,
    // the application exits. Returns true when the default was prevented.
    bool backKey();
    // Writes the store out and asks the backend to stop.
    void exit();

    void setKeepAwake(bool on);
    bool keepAwake() const { return keepAwake_; }
    void setKeepAwakeHook(std::function<void(bool)> hook);

    // The application identifier (VESSA_APP_ID build setting).
    static std::string appId();

    // Volume of every sound at once, 0 to 1; the sound system installs the hook.
    void setGlobalVolume(double volume);
    double globalVolume() const { return volume_; }
    void setVolumeHook(std::function<void(double)> hook);

private:
    void flushStore();

    Runtime& runtime_;
    bool active_ = true;
    bool keepAwake_ = false;
    double volume_ = 1;
    std::function<void(bool)> keepAwakeHook_;
    std::function<void(double)> volumeHook_;
};

}  // namespace rt
