/*
 * Looks the sound up in the clip's own module, or without naming a module when the clip has none,
 * and plays it.
 */
#include "game/reusables/EffectSound.h"

#include "game/reusables/VarClass.h"
#include "runtime/Module.h"

namespace reusables {

rt::SoundChannelPtr EffectSound::play(const rt::Clip& from, const std::string& linkageName) {
    double volume = VarClass::_vol;
    if (from.module()) return rt::Sound::library(*from.module(), linkageName).play(0, 0, volume);
    return rt::Sound::library(linkageName).play(0, 0, volume);
}

}  // namespace reusables
