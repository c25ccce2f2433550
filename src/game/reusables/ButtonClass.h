#pragma once
// Turns a clip drawn in a module into a button that acts on press, with hover feedback:
// frame 2 while the pointer is over it (_butBol) and the yellow glow (_glowBol).
//
//     _btnPlay = rt::make<ButtonClass>(clip, [this](rt::Event& e) { playGame(e); });
//
// The handler gets the pointer-down event; its currentTarget is the pressed clip. The same
// handler (see HandlerIdentity) given to two buttons on one clip is one registration: a
// press runs it once, and removeAll on either button detaches it.
#include <functional>
#include <memory>

#include "game/reusables/HandlerIdentity.h"
#include "runtime/Clip.h"
#include "runtime/Event.h"

namespace reusables {

class ButtonClass : public rt::EventTarget {
public:
    using Handler = std::function<void(rt::Event&)>;

    template <class F>
    ButtonClass(rt::ClipPtr clip, F fct, bool butBol = true, bool glowBol = true)
        : ButtonClass(Wire{}, std::move(clip), Handler(fct), HandlerIdentity::of(fct), butBol, glowBol) {}
    ~ButtonClass() override;

    // Stops listening for hover and press and hides the hand cursor; the clip keeps its
    // current frame and filters.
    void removeAll();

    rt::ClipPtr _mcButton;
    Handler fct;
    bool _butBol = true;
    bool _glowBol = true;

    // The shared press registration of one handler on one clip (ButtonClass.cpp).
    class Press;

private:
    struct Wire {};
    ButtonClass(Wire, rt::ClipPtr clip, Handler fct, HandlerIdentity id, bool butBol, bool glowBol);
    void over(rt::Event& e);
    void out(rt::Event& e);

    std::shared_ptr<Press> press_;
};

}  // namespace reusables
