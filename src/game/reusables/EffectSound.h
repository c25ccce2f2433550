#pragma once
// Plays a library sound of the module a clip belongs to, once, at the game's voice and
// effect volume (_vol of VarClass). For effects nobody waits for; a line that something
// follows goes through playOtherSound.
//
//     EffectSound::play(*lacat, "lacat");
#include <string>

#include "runtime/Clip.h"
#include "runtime/sound/Sound.h"

namespace reusables {

class EffectSound {
public:
    static rt::SoundChannelPtr play(const rt::Clip& from, const std::string& linkageName);
};

}  // namespace reusables
