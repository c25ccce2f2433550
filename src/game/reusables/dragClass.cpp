#include "game/reusables/dragClass.h"

#include <algorithm>

#include "runtime/Runtime.h"

namespace reusables {

dragClass::dragClass(rt::ClipPtr mcDrag, rt::ClipPtr mcDrop, std::shared_ptr<rt::Container> root,
                     std::function<void()> fct, rt::ClipPtr mcHandDrag, rt::ClipPtr mcHandDrop, bool visibleBol,
                     bool sendBack, std::string, double iteratie, double frame)
    : _visibleBol(visibleBol),
      _sendBack(sendBack),
      _iteratie(iteratie),
      _frame(frame),
      _root(std::move(root)),
      _mcDrop(std::move(mcDrop)),
      nextFunct(std::move(fct)),
      _mcHandDrag(std::move(mcHandDrag)),
      _mcHandDrop(std::move(mcHandDrop)),
      _mcDrag(std::move(mcDrag)) {
    _mcDrag->on(rt::ev::MOUSE_DOWN, this, &dragClass::mouseDOWN);
    _mcDrag->setButtonMode(true);
}

bool dragClass::holding() const { return rt::Runtime::get().dragged() == _mcDrag.get(); }

// Any release ends the drag: one over another clip (the back arrow, a panel) or over a
// hole of the piece's drawing would otherwise leave it on the pointer. The release handler
// sits on the stage, where every release arrives, while the piece is held.
void dragClass::listenForRelease(bool on) {
    auto stage = rt::Runtime::get().stage();
    if (on) stage->on(rt::ev::MOUSE_UP, this, &dragClass::mouseUP);
    else stage->off(rt::ev::MOUSE_UP, this, &dragClass::mouseUP);
}

void dragClass::removeAll() {
    _mcDrag->off(rt::ev::MOUSE_DOWN, this, &dragClass::mouseDOWN);
    listenForRelease(false);
    _mcDrag->setButtonMode(false);
    // Without its release handler a held piece would follow the pointer for good.
    if (holding()) rt::Runtime::get().stopDrag();
}

void dragClass::mouseDOWN(rt::Event&) {
    // Pressed again while held: the place it was picked up from stays its home.
    if (holding()) return;
    if (_mcHandDrag) _mcHandDrag->setAlpha(0);
    if (_mcHandDrop) _mcHandDrop->setAlpha(1);
    _currInd = _root->getChildIndex(_mcDrag.get());
    _mcDrag->gotoAndStop(static_cast<int>(_frame));
    _pointC = {_mcDrag->x(), _mcDrag->y()};
    if (_mcDrag->parent() == _root.get()) _root->setChildIndex(_mcDrag.get(), _root->numChildren() - 1);
    rt::Runtime::get().startDrag(_mcDrag, true);
    if (_mcHandDrop) {
        if (std::isnan(_iteratie))
            _mcHandDrop->gotoAndStop(_mcHandDrop->currentFrame() + 1);
        else
            _mcHandDrop->gotoAndStop(static_cast<int>(_iteratie));
    }
    listenForRelease(true);
}

void dragClass::goHome() {
    // The container may have lost children meanwhile: the old index is kept within range.
    if (_mcDrag->parent() == _root.get() && _currInd >= 0) {
        int last = _root->numChildren() - 1;
        _root->setChildIndex(_mcDrag.get(), std::min(static_cast<int>(_currInd), last));
    }
    _mcDrag->setX(_pointC.x);
    _mcDrag->setY(_pointC.y);
}

void dragClass::mouseUP(rt::Event&) {
    rt::Runtime& runtime = rt::Runtime::get();
    listenForRelease(false);
    if (!holding()) return;  // the drag was ended elsewhere (its level left, say)
    runtime.stopDrag();
    if (_mcDrag->hitTestObject(*_mcDrop)) {
        _mcDrag->off(rt::ev::MOUSE_DOWN, this, &dragClass::mouseDOWN);
        _mcDrop->gotoAndStop(_mcDrop->currentFrame() + 1);
        if (!_visibleBol) _mcDrag->setVisible(false);
        if (_sendBack) goHome();
        _mcDrag->setButtonMode(false);
        if (_mcHandDrop) _mcHandDrop->setAlpha(0);
        if (nextFunct) nextFunct();
        runtime.showPointer();
        return;
    }
    goHome();
    _mcDrag->gotoAndStop(1);
    if (_mcHandDrag) _mcHandDrag->setAlpha(1);
    if (_mcHandDrop) _mcHandDrop->setAlpha(0);
    runtime.showPointer();
}

}  // namespace reusables
