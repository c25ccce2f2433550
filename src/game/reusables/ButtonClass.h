#pragma once
// Turns a clip drawn in a module into a button that acts on press, with hover feedback:
// frame 2 while the pointer is over it (_butBol) and the yellow glow (_glowBol).
//
//     bt = rt::make<ButtonClass>(rt::need(_root, "btn_next"), this, &Tamsel_sc2::pornesteAnimatie);
//
// The handler is a member of its owner and gets the pointer-down event; its currentTarget is
// the pressed clip. It is registered on the clip as any listener is, by (owner, method): the
// same owner and method given to two buttons on one clip is one registration, so a press runs
// it once and removeAll on either button detaches it. The listener keeps the owner alive.
// A plain function (a lambda) may be given where nothing needs to tell handlers apart: each
// such button is a registration of its own.
#include <functional>
#include <memory>
#include <type_traits>

#include "runtime/Clip.h"
#include "runtime/Event.h"

namespace reusables {

class ButtonClass : public rt::EventTarget {
public:
    using Handler = std::function<void(rt::Event&)>;

    template <class T, class Base>
    ButtonClass(rt::ClipPtr clip, T* owner, void (Base::*method)(rt::Event&), bool butBol = true,
                bool glowBol = true)
        : ButtonClass(std::move(clip), butBol, glowBol) {
        static_assert(std::is_base_of_v<Base, T>);
        fct = [owner, method](rt::Event& e) { (owner->*method)(e); };
        if (!_mcButton) return;
        _mcButton->on(rt::ev::MOUSE_DOWN, owner, method);
        std::weak_ptr<rt::Clip> weakClip = _mcButton;
        detach_ = [weakClip, owner, method] {
            if (auto c = weakClip.lock()) c->off(rt::ev::MOUSE_DOWN, owner, method);
        };
    }
    ButtonClass(rt::ClipPtr clip, Handler handler, bool butBol = true, bool glowBol = true);
    ~ButtonClass() override;

    // Stops listening for hover and press and hides the hand cursor; the clip keeps its
    // current frame and filters.
    void removeAll();

    rt::ClipPtr _mcButton;
    Handler fct;
    bool _butBol = true;
    bool _glowBol = true;

private:
    ButtonClass(rt::ClipPtr clip, bool butBol, bool glowBol);
    void over(rt::Event& e);
    void out(rt::Event& e);

    std::function<void()> detach_;
};

}  // namespace reusables
