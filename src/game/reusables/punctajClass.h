#pragma once
// The points counter of one action: changes punctaj by an amount (mode 0 adds, any other
// subtracts, never below 0), shows "+N" / "-N" 50 px left of the pointer, lets it rise to
// the top edge and fade over 2 s, and shows the new score in the score field. A new
// pop-up on the same field takes over from a running one.
#include <memory>

#include "runtime/Graphic.h"

namespace reusables {

class punctajClass : public rt::Object {
public:
    static constexpr double kRiseSeconds = 2;

    punctajClass(std::shared_ptr<rt::TextField> txtP, std::shared_ptr<rt::TextField> txtS, int amount, int mode);

    std::shared_ptr<rt::TextField> _txtP;
    std::shared_ptr<rt::TextField> _txtS;

    // punctaj after the change (the floor at 0 included).
    static int changed(int score, int amount, int mode);
};

}  // namespace reusables
