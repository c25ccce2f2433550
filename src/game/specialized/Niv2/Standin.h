#pragma once
// Level 2 until the winter level exists: a winter screen with a looping tune, a counter
// ticking once a second and a Finish button that ends the level ("finGame").
#include <memory>

#include "runtime/Clip.h"
#include "runtime/Timer.h"
#include "runtime/sound/Sound.h"

namespace specialized::Niv2 {

class Standin : public rt::Clip {
public:
    Standin();

    rt::SoundChannelPtr _tune;
    rt::TimerPtr _timer;
    int seconds = 0;

private:
    void tick(rt::Event& e);
    void finish(rt::Event& e);
};

}  // namespace specialized::Niv2
