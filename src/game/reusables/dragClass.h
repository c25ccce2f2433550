#pragma once
// One draggable piece with one drop target. Pressing the piece picks it up (it jumps
// under the pointer, above its siblings, and the hints swap); releasing it, wherever the
// pointer is, tests the bounding boxes against the target: a hit moves the target one frame
// on, hides the piece (unless _visibleBol), puts it home (if _sendBack) and runs nextFunct;
// a miss puts it back where and at the stacking place it was picked up. The press handler
// on the piece keeps the instance alive; keep a reference only to call removeAll.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "runtime/Clip.h"
#include "runtime/Geometry.h"

namespace reusables {

class dragClass : public rt::Object {
public:
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

    dragClass(rt::ClipPtr mcDrag, rt::ClipPtr mcDrop, std::shared_ptr<rt::Container> root,
              std::function<void()> nextFunct, rt::ClipPtr mcHandDrag = nullptr, rt::ClipPtr mcHandDrop = nullptr,
              bool visibleBol = false, bool sendBack = true, std::string hoverFilter = "glow",
              double iteratie = kNone, double frame = 1);

    // Detaches the piece (no handlers, no hand cursor); changes nothing on the screen.
    void removeAll();

    double _currInd = 0;
    rt::Point _pointC;
    bool _visibleBol = false;
    bool _sendBack = true;
    double _iteratie = kNone;  // NaN: the drop hint advances one frame per press
    double _frame = 1;
    std::shared_ptr<rt::Container> _root;
    rt::ClipPtr _mcDrop;
    std::function<void()> nextFunct;
    rt::ClipPtr _mcHandDrag;
    rt::ClipPtr _mcHandDrop;
    rt::ClipPtr _mcDrag;

private:
    void mouseDOWN(rt::Event& e);
    void mouseUP(rt::Event& e);
    void listenForRelease(bool on);
    void goHome();
    bool holding() const;
};

}  // namespace reusables
