#include "game/reusables/ButtonClass.h"

#include <algorithm>
#include <vector>

#include "game/reusables/VarClass.h"

namespace reusables {

// One handler registered for pointer-down on one clip. Buttons built on the same clip with
// the same handler share it, so a press runs the handler once.
class ButtonClass::Press : public rt::Object {
public:
    Press(rt::ClipPtr clip, Handler fct, HandlerIdentity id)
        : clip_(clip), fct_(std::move(fct)), id_(std::move(id)) {
        clip->on(rt::ev::MOUSE_DOWN, this, &Press::down);
    }

    static std::shared_ptr<Press> find(const rt::ClipPtr& clip, const HandlerIdentity& id) {
        auto& all = live();
        std::erase_if(all, [](auto& w) { return !w.lock() || !w.lock()->attached(); });
        for (auto& w : all) {
            auto p = w.lock();
            if (p->clip_.lock() == clip && p->id_.sameAs(id)) return p;
        }
        return nullptr;
    }
    static void note(const std::shared_ptr<Press>& p) { live().push_back(p); }

    // False once detached, also when the module that made it has been unloaded.
    bool attached() const {
        auto clip = clip_.lock();
        return clip && clip->has(rt::ev::MOUSE_DOWN, this, &Press::down);
    }
    void detach() {
        if (auto clip = clip_.lock()) clip->off(rt::ev::MOUSE_DOWN, this, &Press::down);
    }

private:
    static std::vector<std::weak_ptr<Press>>& live() {
        static std::vector<std::weak_ptr<Press>> all;
        return all;
    }
    void down(rt::Event& e) {
        if (fct_) fct_(e);
    }

    std::weak_ptr<rt::Clip> clip_;
    Handler fct_;
    HandlerIdentity id_;
};

ButtonClass::ButtonClass(Wire, rt::ClipPtr clip, Handler handler, HandlerIdentity id, bool butBol, bool glowBol)
    : _mcButton(std::move(clip)), fct(std::move(handler)), _butBol(butBol), _glowBol(glowBol) {
    if (!_mcButton) return;
    _mcButton->on(rt::ev::MOUSE_OVER, this, &ButtonClass::over);
    _mcButton->on(rt::ev::MOUSE_OUT, this, &ButtonClass::out);
    press_ = Press::find(_mcButton, id);
    if (!press_) {
        press_ = rt::make<Press>(_mcButton, fct, std::move(id));
        Press::note(press_);
    }
    _mcButton->setButtonMode(true);
}

ButtonClass::~ButtonClass() = default;

void ButtonClass::removeAll() {
    if (!_mcButton) return;
    _mcButton->off(rt::ev::MOUSE_OVER, this, &ButtonClass::over);
    _mcButton->off(rt::ev::MOUSE_OUT, this, &ButtonClass::out);
    if (press_) press_->detach();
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
