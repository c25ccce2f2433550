/*
 * Applies a score change and animates the points text that announces it. The new score goes into
 * the store before the tween starts, so it does not depend on the animation running to its end.
 */
#include "game/reusables/PointsPopup.h"

#include <string>

#include "game/reusables/VarClass.h"
#include "runtime/Filters.h"
#include "runtime/Runtime.h"

namespace reusables {

int PointsPopup::changed(int score, int change) {
    if (change >= 0) return score + change;
    int amount = -change;
    // A loss as large as the score or larger ends at 0: 50 with -20 gives 30, but 10 with -20
    // gives 0.
    return score > amount ? score - amount : 0;
}

rt::Point PointsPopup::pointer() {
    rt::Runtime& runtime = rt::Runtime::get();
    return {runtime.mouseX(), runtime.mouseY()};
}

rt::TweenPtr PointsPopup::show(const std::shared_ptr<rt::TextField>& txtP, const std::shared_ptr<rt::TextField>& txtS,
                               int change, rt::Point stageAt, double offsetX, std::function<void()> done) {
    if (txtP) {
        // A white rim, so the points read over any art (an orange "-20" over a yellow bin).
        if (txtP->filters().empty()) txtP->setFilters({rt::GlowFilter{0xFFFFFF, 1, 4, 4, 6}});
        txtP->setAlpha(1);
        txtP->setText((change >= 0 ? "+" : "-") + std::to_string(change >= 0 ? change : -change));
        rt::Point at{stageAt.x + offsetX, stageAt.y};
        // x and y are relative to the parent, so the stage point is converted, after the offset
        // has been added in stage pixels.
        if (auto* parent = txtP->parent()) at = parent->globalToLocal(at);
        txtP->setX(at.x);
        txtP->setY(at.y);
    }
    int score = changed(VarClass::_level.intOr("punctaj", 0), change);
    VarClass::_level.setInt("punctaj", score);
    if (txtS) txtS->setText(std::to_string(score));
    // Without a pop-up text there is no tween and done is not called, though the score is already
    // stored.
    if (!txtP) return nullptr;
    rt::TweenProps rise;
    rise.y = kTopY;
    rise.alpha = 0.0;
    rt::TweenOptions opts;
    opts.ease = rt::Ease::QuadOut;
    opts.onComplete = std::move(done);
    return rt::Tween::to(txtP, kRiseSeconds, rise, opts);
}

}  // namespace reusables
