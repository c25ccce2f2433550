/*
 * Takes the sound from the clip's own module, or through the plain library lookup when the clip
 * has none, and returns its channel.
 */
#include "game/specialized/Niv1/Efect.h"

#include "game/reusables/VarClass.h"
#include "runtime/Module.h"

namespace specialized::Niv1 {

rt::SoundChannelPtr Efect::play(const rt::Clip& from, const std::string& linkageName) {
    double volume = reusables::VarClass::_vol;
    if (from.module()) return rt::Sound::library(*from.module(), linkageName).play(0, 0, volume);
    return rt::Sound::library(linkageName).play(0, 0, volume);
}

}  // namespace specialized::Niv1
