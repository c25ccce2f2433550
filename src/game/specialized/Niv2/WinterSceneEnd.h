#pragma once
// The end of a winter scene: the scene is marked done and the next one opened, the score
// table shows the score, the interstitial ad follows, and then the next button; pressing it
// takes the scene's own clips off the root and returns to the scene chooser.
//
//     end_ = WinterSceneEnd::start(_root, 1, {"banner_1", "st", "dr", "sc_1"});
//
// The scene keeps the returned object until the chooser is back.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/reusables/ButtonClass.h"
#include "game/reusables/scorClass.h"
#include "runtime/Clip.h"

namespace specialized::Niv2 {

class WinterSceneEnd : public rt::EventTarget {
public:
    static std::shared_ptr<WinterSceneEnd> start(const rt::ClipPtr& root, int scene,
                                                 std::initializer_list<const char*> sceneClips);

private:
    void tableClosed();
    void showNext();
    void nextPressed(rt::Event&);

    rt::ClipPtr root_;
    std::vector<const char*> sceneClips_;
    std::shared_ptr<reusables::scorClass> table_;
    std::shared_ptr<reusables::ButtonClass> nextButton_;
};

}  // namespace specialized::Niv2
