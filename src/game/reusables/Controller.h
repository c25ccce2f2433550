#pragma once
// Base of every screen and scene controller: the menu, the level chooser, the final screen,
// the level hubs and the scenes. A controller is added to its module's root; as soon as it
// is on the stage (at once, or when the root arrives there) it takes the root as _root and
// runs addStage, then updateStage, once. Being moved or added again starts nothing anew.
//
//     class Tamsel_sc2 : public reusables::Controller {
//     protected:
//         void addStage() override;     // find clips, hide what waits
//         void updateStage() override;  // start the scene
//     };
//     _root->addChild(rt::make<Tamsel_sc2>());
//
// A scene's dialogue is a table of LineStep rows run by sayStep; its end is finishScene
// (keys, score table, back to the hub; see SceneEnd.h).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "game/reusables/Delay.h"
#include "game/reusables/LineStep.h"
#include "game/reusables/SceneEnd.h"
#include "runtime/Clip.h"

namespace reusables {

class playOtherSound;
class scorClass;

class Controller : public rt::Clip {
public:
    Controller();
    ~Controller() override;

protected:
    virtual void addStage() {}
    virtual void updateStage() {}

    // Runs method once after ms milliseconds of game time, unless this controller has gone
    // or its module has been unloaded by then. Keep the timer only to stop it early.
    template <class T>
    rt::TimerPtr after(double ms, void (T::*method)()) {
        static_assert(std::is_base_of_v<Controller, T>);
        return Delay::after(static_cast<T*>(this), ms, method);
    }

    // One row of the scene's table of lines: the bubble goes to the row's frame and grows,
    // the row's line plays with its mouth (found under `speakers`), or the bubble stays for
    // the row's wait when it has no line; the bubble shrinks, and the row's next step runs.
    template <class T>
    void sayStep(const LineStep<T>& row, const rt::ClipPtr& mcBula, const rt::ClipPtr& speakers) {
        static_assert(std::is_base_of_v<Controller, T>);
        T* me = static_cast<T*>(this);
        sayStepWith(row.bubbleFrame, row.line ? row.line : "", row.mouth ? row.mouth : "", row.waitMs, mcBula,
                    speakers, [me, next = row.next] { (me->*next)(); });
    }

    // The end of a scene of `level`: scene n's progress keys, the score table on
    // tabelaScor, then `beforeHub` (if given) and back to the level's hub, the scene clip
    // taken off the root first. See SceneEnd.h for the pieces.
    template <class T>
    void finishScene(const LevelHub& level, int scene, rt::DisplayPtr sceneClip, void (T::*beforeHub)() = nullptr) {
        static_assert(std::is_base_of_v<Controller, T>);
        T* me = static_cast<T*>(this);
        std::function<void()> hook;
        if (beforeHub) hook = [me, beforeHub] { (me->*beforeHub)(); };
        finishSceneWith(level, scene, std::move(sceneClip), std::move(hook));
    }

    rt::ClipPtr _root;

private:
    void onStage(rt::Event& e);
    void sayStepWith(int bubbleFrame, std::string line, std::string mouth, double waitMs, rt::ClipPtr mcBula,
                     rt::ClipPtr speakers, std::function<void()> next);
    void finishSceneWith(const LevelHub& level, int scene, rt::DisplayPtr sceneClip, std::function<void()> beforeHub);
    // Runs fn while this controller lives; never keeps it alive.
    std::function<void()> whileAlive(std::function<void()> fn) const;

    bool started_ = false;
    std::shared_ptr<playOtherSound> line_;
    rt::TimerPtr wait_;
    std::shared_ptr<scorClass> table_;
};

}  // namespace reusables
