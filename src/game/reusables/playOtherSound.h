#pragma once
// Plays one voiced line (or any one-shot sound): the mouth clip talks while it plays, the
// line follows _vol of VarClass on every frame, and at its natural end the mouth closes
// (frame 1) and the callback runs. The player keeps itself alive until the line ends.
//
//     rt::make<playOtherSound>("j1", gura, [this] { mergeMaiDeparte(); });
#include <functional>
#include <string>

#include "runtime/Clip.h"
#include "runtime/sound/Sound.h"

namespace reusables {

class playOtherSound : public rt::EventTarget {
public:
    // The line by linkage name (of the calling module); mouth clip and callback optional.
    explicit playOtherSound(const std::string& kind, rt::ClipPtr mcB = nullptr, std::function<void()> fct = nullptr);
    ~playOtherSound() override;

    rt::Sound _soundB;
    rt::SoundChannelPtr _myChannel;
    rt::ClipPtr _mcB;
    std::function<void()> _fct;

private:
    void followVolume(rt::Event& e);
    void soundCompleteHandler(rt::Event& e);
};

}  // namespace reusables
