/*
 * Keeps the music on one current channel and lets a button stop and resume it. toggle changes the
 * switch frame, the shared volume and _playBol together, and resumedPassDone replaces the resumed
 * pass by a fresh run.
 */
#include "game/reusables/playSoundB.h"

#include "game/reusables/ButtonClass.h"
#include "game/reusables/VarClass.h"

namespace reusables {

playSoundB::playSoundB(const std::string& kind, rt::ClipPtr mcB) : _mcB(std::move(mcB)) {
    _soundB = rt::Sound::library(kind);
    // 50 passes, not endless; only a resume restarts the music when it ends.
    _myChannel = _soundB.play(0, kPasses);
    if (_mcB) switch_ = rt::make<ButtonClass>(_mcB, this, &playSoundB::toggle, false, true);
    VarClass::_vol = 1;
}

playSoundB::~playSoundB() = default;

void playSoundB::toggle(rt::Event&) {
    if (_playBol) {
        _mcB->gotoAndStop(2);
        _playBol = false;
        // Read before stop(), since the resume below starts from this position; without a channel
        // it is 0.
        lastPosition = _myChannel ? _myChannel->position() : 0;
        if (_myChannel) _myChannel->stop();
        VarClass::_vol = 0;
    } else {
        _mcB->gotoAndStop(1);
        _playBol = true;
        _myChannel = _soundB.play(lastPosition, 1);
        _myChannel->on(rt::ev::SOUND_COMPLETE, this, &playSoundB::resumedPassDone);
        VarClass::_vol = 1;
    }
}

void playSoundB::resumedPassDone(rt::Event&) {
    // The listener belongs to the resumed channel, so it goes before _myChannel is replaced.
    _myChannel->off(rt::ev::SOUND_COMPLETE, this, &playSoundB::resumedPassDone);
    _myChannel->stop();
    _myChannel = _soundB.play(0, kPasses);
}

}  // namespace reusables
