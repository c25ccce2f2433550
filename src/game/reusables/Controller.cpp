/*
 * Starts a controller when it reaches the stage and chains its timed steps: bubble, line or wait,
 * next step, and at the end score table and hub. The callbacks handed to these steps go through
 * whileAlive, so the chain simply stops once the controller has gone. line_, wait_ and table_ hold
 * the latest step of their kind until another replaces it.
 */
#include "game/reusables/Controller.h"

#include "game/reusables/SpeechBubble.h"
#include "game/reusables/playOtherSound.h"
#include "game/reusables/scorClass.h"
#include "runtime/Event.h"
#include "runtime/Lookup.h"
#include "runtime/Trace.h"

namespace reusables {

Controller::Controller() { on(rt::ev::ADDED_TO_STAGE, this, &Controller::onStage); }

Controller::~Controller() = default;

void Controller::onStage(rt::Event&) {
    off(rt::ev::ADDED_TO_STAGE, this, &Controller::onStage);
    if (started_) return;
    started_ = true;
    // Controllers sit directly on their module's root.
    _root = std::dynamic_pointer_cast<rt::Clip>(parentPtr());
    if (!_root) {
        rt::contentFault("a controller was put on the stage outside a module root");
        // An empty clip stands in, so addStage and updateStage still find a non-null _root.
        _root = rt::make<rt::Clip>();
    }
    addStage();
    updateStage();
}

std::function<void()> Controller::whileAlive(std::function<void()> fn) const {
    std::weak_ptr<rt::Object> alive = weakSelf();
    return [alive, fn = std::move(fn)] {
        // keep also holds the controller while fn runs, so fn may take it off the stage without
        // destroying it mid-call.
        if (auto keep = alive.lock()) fn();
    };
}

void Controller::sayStepWith(int bubbleFrame, std::string line, std::string mouth, double waitMs, rt::ClipPtr mcBula,
                             rt::ClipPtr speakers, std::function<void()> next) {
    // Built last step first, since speak captures hide and hide captures next; they run as show,
    // speak, hide, next.
    auto hide = whileAlive([this, mcBula, next] { SpeechBubble::hide(mcBula, whileAlive(next)); });
    auto speak = whileAlive([this, line, mouth, waitMs, speakers, hide] {
        // waitMs counts only for a row without a line; otherwise the end of the sound calls hide.
        if (line.empty()) {
            wait_ = rt::make<rt::Timer>(waitMs, 1);
            wait_->on(rt::ev::TIMER, [hide](rt::Event&) { hide(); });
            wait_->start();
            return;
        }
        rt::ClipPtr gura = mouth.empty() ? nullptr : rt::need(speakers, mouth);
        line_ = rt::make<playOtherSound>(line, gura, hide);
    });
    mcBula->gotoAndStop(bubbleFrame);
    SpeechBubble::show(mcBula, speak);
}

void Controller::finishSceneWith(const LevelHub& level, int scene, rt::DisplayPtr sceneClip,
                                 std::function<void()> beforeHub) {
    // Written before the table shows, so the keys do not depend on the player closing it.
    SceneEnd::writeKeys(level, scene);
    table_ = SceneEnd::showTable(_root, whileAlive([this, level, sceneClip, beforeHub] {
        if (beforeHub) beforeHub();
        SceneEnd::backToHub(level, _root, sceneClip);
    }));
}

}  // namespace reusables
