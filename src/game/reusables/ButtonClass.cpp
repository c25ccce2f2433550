/*
 * Puts hover and press listeners on a clip and can take them off again. The public constructors
 * share the private one for the hover part, then leave in detach_ a closure that removes just
 * their own press listener, so removeAll need not know how it was registered.
 */
#include "game/reusables/ButtonClass.h"

#include "game/reusables/VarClass.h"

namespace reusables {

ButtonClass::ButtonClass(rt::ClipPtr clip, bool butBol, bool glowBol)
    : _mcButton(std::move(clip)), _butBol(butBol), _glowBol(glowBol) {
    if (!_mcButton) return;
    _mcButton->on(rt::ev::MOUSE_OVER, this, &ButtonClass::over);
    _mcButton->on(rt::ev::MOUSE_OUT, this, &ButtonClass::out);
    _mcButton->setButtonMode(true);
}

ButtonClass::ButtonClass(rt::ClipPtr clip, Handler handler, bool butBol, bool glowBol)
    : ButtonClass(std::move(clip), butBol, glowBol) {
    fct = std::move(handler);
    if (!_mcButton) return;
    // The id is kept because a std::function cannot be compared, so the listener could not be
    // found again by its handler.
    rt::ListenerId id = _mcButton->on(rt::ev::MOUSE_DOWN, fct);
    std::weak_ptr<rt::Clip> weakClip = _mcButton;
    detach_ = [weakClip, id] {
        if (auto c = weakClip.lock()) c->off(id);
    };
}

ButtonClass::~ButtonClass() = default;

void ButtonClass::removeAll() {
    if (!_mcButton) return;
    _mcButton->off(rt::ev::MOUSE_OVER, this, &ButtonClass::over);
    _mcButton->off(rt::ev::MOUSE_OUT, this, &ButtonClass::out);
    if (detach_) detach_();
    _mcButton->setButtonMode(false);
}

void ButtonClass::over(rt::Event&) {
    if (_butBol) _mcButton->gotoAndStop(2);
    if (_glowBol) _mcButton->setFilters({VarClass::GLOWS.glowsSelect});
}

void ButtonClass::out(rt::Event&) {
    if (_butBol) _mcButton->gotoAndStop(1);
    if (_glowBol) _mcButton->setFilters({});
}

}  // namespace reusables
