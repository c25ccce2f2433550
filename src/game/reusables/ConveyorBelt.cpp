/*
 * Moves a list of clips to the right frame by frame and sends those past the edge back to the left
 * end. start and stop switch the belt animation and the frame listener together, with
 * _listenersAdded as their shared state, while moveOnce does the moving and keeps lastElement
 * current.
 */
#include "game/reusables/ConveyorBelt.h"

#include "runtime/Event.h"
#include "runtime/Lookup.h"

namespace reusables {

ConveyorBelt::ConveyorBelt(rt::ClipPtr banda, double step, double rightEdge, double gap)
    : banda_(std::move(banda)), step_(step), rightEdge_(rightEdge), gap_(gap) {}

ConveyorBelt::~ConveyorBelt() = default;

void ConveyorBelt::setItems(std::vector<rt::ClipPtr> list, rt::ClipPtr leftEnd) {
    items = std::move(list);
    lastElement = std::move(leftEnd);
}

void ConveyorBelt::start() {
    if (_listenersAdded) return;
    if (banda_) rt::need(*banda_, "mc")->play();
    _listenersAdded = true;
    on(rt::ev::ENTER_FRAME, this, &ConveyorBelt::onFrame);
}

void ConveyorBelt::stop() {
    if (!_listenersAdded) return;
    if (banda_) rt::need(*banda_, "mc")->stop();
    _listenersAdded = false;
    off(rt::ev::ENTER_FRAME, this, &ConveyorBelt::onFrame);
}

void ConveyorBelt::onFrame(rt::Event&) { moveOnce(); }

void ConveyorBelt::moveOnce() {
    for (auto& item : items) {
        item->setX(item->x() + step_);
        if (item->x() <= rightEdge_ + item->width() / 2) continue;
        // With rightEdge 410, an 80 wide item jumps once x exceeds 450. If the left end is 60 wide
        // at x 10 and the gap is 20, it lands at 10 - (30 + 20 + 40) = -80.
        if (lastElement && lastElement != item)
            item->setX(lastElement->x() - (lastElement->width() / 2 + gap_ + item->width() / 2));
        lastElement = item;
    }
}

}  // namespace reusables
