/*
 * Decides whether a lock is due and starts its sound and animation; otherwise the returned
 * SceneLock is empty and tests false.
 */
#include "game/reusables/SceneLock.h"

#include "game/reusables/EffectSound.h"
#include "game/reusables/VarClass.h"
#include "runtime/Lookup.h"

namespace reusables {

SceneLock SceneLock::start(const rt::ClipPtr& button, const std::string& flag, bool open) {
    SceneLock lock;
    // A closed scene leaves the flag up for a later visit.
    if (!open || !VarClass::_level.boolOr(flag, false)) return lock;
    lock.lacat = rt::need(*button, "lacat");
    lock.channel = EffectSound::play(*lock.lacat, "lacat");
    VarClass::_level.setBool(flag, false);
    lock.lacat->play();
    return lock;
}

}  // namespace reusables
