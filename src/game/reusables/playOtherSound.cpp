/*
 * Starts a sound and its mouth clip, then follows them with two listeners, one on itself for the
 * volume and one on the channel for the end. The completion handler removes both before it closes
 * the mouth and hands over to the callback.
 */
#include "game/reusables/playOtherSound.h"

#include "game/reusables/VarClass.h"

namespace reusables {

playOtherSound::playOtherSound(const std::string& kind, rt::ClipPtr mcB, std::function<void()> fct)
    : _mcB(std::move(mcB)), _fct(std::move(fct)) {
    _soundB = rt::Sound::library(kind);
    if (_mcB) _mcB->play();
    _myChannel = _soundB.play(0, 1, VarClass::_vol);
    // Listening on itself keeps the player alive until the line has ended.
    on(rt::ev::ENTER_FRAME, this, &playOtherSound::followVolume);
    _myChannel->on(rt::ev::SOUND_COMPLETE, this, &playOtherSound::soundCompleteHandler);
}

playOtherSound::~playOtherSound() = default;

void playOtherSound::followVolume(rt::Event&) { _myChannel->setVolume(VarClass::_vol); }

void playOtherSound::soundCompleteHandler(rt::Event&) {
    off(rt::ev::ENTER_FRAME, this, &playOtherSound::followVolume);
    _myChannel->off(rt::ev::SOUND_COMPLETE, this, &playOtherSound::soundCompleteHandler);
    if (_mcB) _mcB->gotoAndStop(1);
    if (_fct) {
        // Moved out first, so _fct is already empty while the callback runs and cannot run twice.
        auto fct = std::move(_fct);
        _fct = nullptr;
        fct();
    }
}

}  // namespace reusables
