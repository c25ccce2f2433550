#include "game/reusables/punctajClass.h"

#include <string>

#include "game/reusables/VarClass.h"
#include "runtime/Runtime.h"
#include "runtime/Tween.h"

namespace reusables {

int punctajClass::changed(int score, int amount, int mode) {
    if (mode == 0) return score + amount;
    return score > amount ? score - amount : 0;
}

punctajClass::punctajClass(std::shared_ptr<rt::TextField> txtP, std::shared_ptr<rt::TextField> txtS, int amount,
                           int mode)
    : _txtP(std::move(txtP)), _txtS(std::move(txtS)) {
    rt::Runtime& runtime = rt::Runtime::get();
    if (_txtP) {
        _txtP->setAlpha(1);
        _txtP->setText((mode == 0 ? "+" : "-") + std::to_string(amount));
        _txtP->setX(runtime.mouseX() - 50);
        _txtP->setY(runtime.mouseY());
    }
    int score = changed(VarClass::_level.intOr("punctaj", 0), amount, mode);
    VarClass::_level.setInt("punctaj", score);
    if (_txtS) _txtS->setText(std::to_string(score));
    // The tween holds this counter (through its callback) until the rise is over; a newer
    // pop-up on the same field takes the properties over and stops this one.
    if (_txtP) {
        auto keep = selfAs<punctajClass>();
        rt::Tween::to(_txtP, kRiseSeconds, rt::TweenProps{.y = -10, .alpha = 0},
                      rt::TweenOptions{.ease = rt::Ease::QuadOut, .onComplete = [keep] {}});
    }
}

}  // namespace reusables
