#pragma once
// Plays a library sound of the module a clip belongs to, once, at the game's voice and
// effect volume (_vol of VarClass).
#include <string>

#include "runtime/Clip.h"
#include "runtime/sound/Sound.h"

namespace specialized::Niv1 {

class Efect {
public:
    static rt::SoundChannelPtr play(const rt::Clip& from, const std::string& linkageName);
};

}  // namespace specialized::Niv1
