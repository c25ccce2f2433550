#pragma once
// Base of level 1's screen and scene controllers: added to the module root, it takes the
// root as _root once it is on the stage (at once, or when the root arrives there) and then
// runs addStage and updateStage, once.
#include <memory>

#include "runtime/Clip.h"

namespace specialized::Niv1 {

class SceneController : public rt::Clip {
public:
    SceneController();

protected:
    virtual void addStage() = 0;
    virtual void updateStage() = 0;

    rt::ClipPtr _root;

private:
    void onStage(rt::Event& e);
    bool started_ = false;
};

}  // namespace specialized::Niv1
