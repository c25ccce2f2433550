#pragma once
// A conveyor belt that never stops by itself: while it runs, every item moves `step` pixels
// to the right each frame (in its parent's coordinates), and an item whose centre has gone
// past rightEdge + half its width jumps to the left end of the chain, `gap` pixels left of
// the item that went there last (lastElement), and becomes the new left end. Widths are the
// items' current widths, so items of any size keep their spacing. The belt clip's child
// `mc` (its running animation) plays while the belt runs.
//
//     belt_ = rt::make<reusables::ConveyorBelt>(banda, 4, 410, 20);
//     belt_->setItems(slots, slots[0]);
//     belt_->start();
//
// start and stop do nothing when the belt already runs or already stands.
#include <memory>
#include <vector>

#include "runtime/Clip.h"
#include "runtime/EventTarget.h"

namespace reusables {

class ConveyorBelt : public rt::EventTarget {
public:
    ConveyorBelt(rt::ClipPtr banda, double step, double rightEdge, double gap);
    ~ConveyorBelt() override;

    // The items that ride (in the order they move each frame) and the chain's left end.
    // Changing them while the belt runs is fine: the next frame moves the new items.
    void setItems(std::vector<rt::ClipPtr> items, rt::ClipPtr leftEnd);
    void start();
    void stop();
    // One frame of movement (the per-frame handler runs it while the belt runs).
    void moveOnce();

    bool _listenersAdded = false;  // true while the belt runs
    rt::ClipPtr lastElement;       // the item at the left end of the chain
    std::vector<rt::ClipPtr> items;

private:
    void onFrame(rt::Event& e);

    rt::ClipPtr banda_;
    double step_;
    double rightEdge_;
    double gap_;
};

}  // namespace reusables
