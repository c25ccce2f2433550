/*
 * Runs the end of a scene as a chain of callbacks, each step starting the next: score table,
 * interstitial wait, next button, chooser. start is the only way in. It stores root_ and
 * sceneClips_ first because nextPressed needs them at the far end of the chain.
 */
#include "game/specialized/Niv2/WinterSceneEnd.h"

#include "game/reusables/InterstitialWait.h"
#include "game/reusables/NextButton.h"
#include "game/reusables/SceneEnd.h"
#include "game/specialized/Niv2/Tamsel_main.h"

namespace specialized::Niv2 {

std::shared_ptr<WinterSceneEnd> WinterSceneEnd::start(const rt::ClipPtr& root, int scene,
                                                      std::initializer_list<const char*> sceneClips) {
    auto end = rt::make<WinterSceneEnd>();
    end->root_ = root;
    // The pointers are stored, not the text, so the names must outlive this object; string
    // literals do.
    end->sceneClips_.assign(sceneClips.begin(), sceneClips.end());
    reusables::SceneEnd::writeKeys(Tamsel_main::level(), scene);
    end->table_ = reusables::SceneEnd::showTable(root, rt::callback(end.get(), &WinterSceneEnd::tableClosed));
    return end;
}

void WinterSceneEnd::tableClosed() {
    reusables::InterstitialWait::start(root_, rt::callback(this, &WinterSceneEnd::showNext));
}

void WinterSceneEnd::showNext() {
    // Level 2's next button changes neither its frame nor its glow under the pointer.
    nextButton_ = rt::make<reusables::ButtonClass>(reusables::NextButton::reveal(root_), this,
                                                   &WinterSceneEnd::nextPressed, false, false);
}

void WinterSceneEnd::nextPressed(rt::Event&) {
    if (nextButton_) nextButton_->removeAll();
    Tamsel_main::comeBack(root_, sceneClips_);
}

}  // namespace specialized::Niv2
