#pragma once
// The background music and its on/off switch. The music plays 50 passes from the start;
// the switch (frame 1 on, frame 2 off) stops it and, switched on again, resumes it where it
// stopped, plays that pass out once and then starts over with 50 passes. The switch also
// sets the volume of every voice and effect (_vol of VarClass).
#include <memory>
#include <string>

#include "runtime/Clip.h"
#include "runtime/sound/Sound.h"

namespace reusables {

class ButtonClass;

class playSoundB : public rt::EventTarget {
public:
    static constexpr int kPasses = 50;

    // The music by linkage name (of the calling module) and the switch clip.
    playSoundB(const std::string& kind, rt::ClipPtr mcB);
    ~playSoundB() override;

    rt::Sound _soundB;
    rt::SoundChannelPtr _myChannel;
    double lastPosition = 0;  // ms into the pass where the music was switched off
    bool _playBol = true;
    rt::ClipPtr _mcB;

private:
    void toggle(rt::Event& e);
    void resumedPassDone(rt::Event& e);

    std::shared_ptr<ButtonClass> switch_;
};

}  // namespace reusables
