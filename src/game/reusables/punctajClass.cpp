#include "game/reusables/punctajClass.h"

#include "game/reusables/PointsPopup.h"

namespace reusables {

int punctajClass::changed(int score, int amount, int mode) {
    return PointsPopup::changed(score, mode == 0 ? amount : -amount);
}

punctajClass::punctajClass(std::shared_ptr<rt::TextField> txtP, std::shared_ptr<rt::TextField> txtS, int amount,
                           int mode)
    : _txtP(std::move(txtP)), _txtS(std::move(txtS)) {
    // The rise holds this counter (through its callback) until it is over; a newer pop-up
    // on the same field takes the properties over and stops this one.
    auto keep = selfAs<punctajClass>();
    PointsPopup::show(_txtP, _txtS, mode == 0 ? amount : -amount, PointsPopup::pointer(), PointsPopup::kLeftOfPointer,
                      [keep] {});
}

}  // namespace reusables
