#pragma once
// The level's next button (btn_next on the module root) as a scene shows it when its work is
// done, and puts it away again when it is pressed, so the next scene finds it as drawn.
//
//     bt = NextButton::show(_root, this, &Tamsel_sc4::finalGame);
//     ...
//     NextButton::putAway(_root, bt);
#include <memory>

#include "game/reusables/ButtonClass.h"
#include "runtime/Clip.h"
#include "runtime/Lookup.h"

namespace reusables {

class NextButton {
public:
    // btn_next visible at alpha 1; returned so a scene that wraps it once can keep its button.
    static rt::ClipPtr reveal(const rt::ClipPtr& root);

    // reveal, and wrap it in a ButtonClass (hover frame and glow) whose press runs the method.
    template <class T, class Base>
    static std::shared_ptr<ButtonClass> show(const rt::ClipPtr& root, T* owner, void (Base::*method)(rt::Event&)) {
        return rt::make<ButtonClass>(reveal(root), owner, method);
    }

    // The wrapper's press and hover taken away (if there is one), then btn_next without its
    // glow, on frame 1 and hidden.
    static void putAway(const rt::ClipPtr& root, const std::shared_ptr<ButtonClass>& bt);

    // Only the look put back: no glow, frame 1 (the button may stay visible).
    static void reset(const rt::ClipPtr& root);
};

}  // namespace reusables
