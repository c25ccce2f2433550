#pragma once
// The lock of a level hub's scene button (`lacat` in the button's frame 1): it breaks once,
// the first time the hub finds its scene open, with the sound "lacat"; the scene's flag is
// cleared when the animation starts, so leaving the hub mid-animation never shows it twice.
//
//     lock_ = SceneLock::breakIfDue(button, "f2", sceneOpen, this, &Tamsel_main::lockBroken);
//     ...
//     void Tamsel_main::lockBroken(rt::Event&) { lock_.stopWaiting(this, &Tamsel_main::lockBroken); ... }
#include <string>
#include <type_traits>

#include "runtime/Clip.h"
#include "runtime/sound/Sound.h"

namespace reusables {

class SceneLock {
public:
    rt::ClipPtr lacat;              // the lock clip that breaks; null when none does
    rt::SoundChannelPtr channel;    // its sound

    explicit operator bool() const { return lacat != nullptr; }

    // Breaks the button's lock when `flag` is up in the store and the scene is open, and has
    // owner's `done` hear the lock's "gataLacat".
    template <class T, class Base>
    static SceneLock breakIfDue(const rt::ClipPtr& button, const std::string& flag, bool open, T* owner,
                                void (Base::*done)(rt::Event&)) {
        static_assert(std::is_base_of_v<Base, T>);
        SceneLock lock = start(button, flag, open);
        if (lock) lock.lacat->on("gataLacat", owner, done);
        return lock;
    }
    // The owner no longer waits for the lock.
    template <class T, class Base>
    void stopWaiting(T* owner, void (Base::*done)(rt::Event&)) const {
        if (lacat) lacat->off("gataLacat", owner, done);
    }

private:
    static SceneLock start(const rt::ClipPtr& button, const std::string& flag, bool open);
};

}  // namespace reusables
