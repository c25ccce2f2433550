#pragma once
// The points pop-up of one action, for every level and minigame: punctaj changes by an
// amount (adding, or taking away but never below 0), the pop-up text shows "+N" or "-N"
// at a point of the stage moved by offsetX, rises to y = -10 and fades over 2 s (quadratic
// ease-out), and the score text shows the new punctaj. A newer pop-up on the same text
// takes over from a running one.
//
// Level 1's scenes place it at the pointer (offset 0); punctajClass, used by level 2 and
// the minigames, 50 px left of it:
//
//     PointsPopup::show(txtPunctaj, txtPT, +30, {e.stageX, e.stageY});
//     PointsPopup::show(txtPunctaj, txtPT, -20, pointer, PointsPopup::kLeftOfPointer);
#include <functional>
#include <memory>

#include "runtime/Geometry.h"
#include "runtime/Graphic.h"
#include "runtime/Tween.h"

namespace reusables {

class PointsPopup {
public:
    static constexpr double kRiseSeconds = 2;
    static constexpr double kTopY = -10;
    static constexpr double kLeftOfPointer = -50;

    // change > 0 adds, change < 0 takes away; either text may be null. Returns the rise
    // (null without a pop-up text); `done` runs when it has ended.
    static rt::TweenPtr show(const std::shared_ptr<rt::TextField>& txtP, const std::shared_ptr<rt::TextField>& txtS,
                             int change, rt::Point stageAt, double offsetX = 0, std::function<void()> done = nullptr);
    // The stored score after a change: never below 0.
    static int changed(int score, int change);
    // The pointer's stage position now.
    static rt::Point pointer();
};

}  // namespace reusables
