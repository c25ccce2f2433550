#pragma once
// The points counter of one action, for level 2 and the minigames: the points pop-up
// (PointsPopup) 50 px left of the pointer. Mode 0 adds the amount, any other subtracts it
// (never below 0). The counter lives as long as its pop-up rises.
#include <memory>

#include "runtime/Graphic.h"

namespace reusables {

class punctajClass : public rt::Object {
public:
    punctajClass(std::shared_ptr<rt::TextField> txtP, std::shared_ptr<rt::TextField> txtS, int amount, int mode);

    std::shared_ptr<rt::TextField> _txtP;
    std::shared_ptr<rt::TextField> _txtS;

    // punctaj after the change (the floor at 0 included).
    static int changed(int score, int amount, int mode);
};

}  // namespace reusables
