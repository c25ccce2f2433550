/*
 * Looks btn_next up on the root by name in each call, so revealing and putting it away share no
 * state but the wrapper the scene passes back to putAway.
 */
#include "game/reusables/NextButton.h"

namespace reusables {

rt::ClipPtr NextButton::reveal(const rt::ClipPtr& root) {
    auto next = rt::need(root, "btn_next");
    next->setVisible(true);
    next->setAlpha(1);
    return next;
}

void NextButton::reset(const rt::ClipPtr& root) {
    auto next = rt::need(root, "btn_next");
    next->setFilters({});
    next->gotoAndStop(1);
}

void NextButton::putAway(const rt::ClipPtr& root, const std::shared_ptr<ButtonClass>& bt) {
    if (bt) bt->removeAll();
    reset(root);
    rt::need(root, "btn_next")->setVisible(false);
}

}  // namespace reusables
