/*
 * Gathers a hub's scene buttons, holds back their activation while a lock breaks, and starts the
 * chosen scene's controller. findButtons has to fill _arrButMain before breakLock indexes it.
 */
#include "game/reusables/SceneChooser.h"

#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Trace.h"

namespace reusables {

void SceneChooser::findButtons(int count) {
    _arrButMain.clear();
    for (int n = 1; n <= count; ++n) _arrButMain.push_back(rt::need(_root, "scena_" + std::to_string(n)));
}

bool SceneChooser::breakLock(int n, const std::string& flag, bool open) {
    // Scenes count from 1 and the list from 0, so scene 2 is _arrButMain[1].
    lock_ = SceneLock::breakIfDue(_arrButMain[n - 1], flag, open, this, &SceneChooser::lockBroken);
    if (lock_) _myChannel = lock_.channel;
    return bool(lock_);
}

void SceneChooser::lockBroken(rt::Event&) {
    lock_.stopWaiting(this, &SceneChooser::lockBroken);
    activateButtons();
}

rt::ClipPtr SceneChooser::pressedButton(const rt::Event& e) {
    // Cleared first, so a press from elsewhere gives null rather than the button of an earlier
    // press.
    _mcBut.reset();
    for (auto& b : _arrButMain)
        if (b.get() == e.currentTarget) _mcBut = b;
    return _mcBut;
}

bool SceneChooser::startController(const std::string& module, const std::string& className) {
    const rt::ClassRegistry::Factory* make = rt::ClassRegistry::find(className);
    if (!make) {
        rt::trace(module + ": " + className + " is not built yet; the root waits on its frame");
        return false;
    }
    _root->addChild((*make)());
    return true;
}

}  // namespace reusables
