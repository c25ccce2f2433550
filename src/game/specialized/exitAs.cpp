#include "game/specialized/exitAs.h"

#include "runtime/Lookup.h"
#include "runtime/Module.h"

namespace specialized {

exitAs::exitAs() {
    // Starts with the module load at start-up, long before the dialog is shown.
    startTiles({"vessa/promoExit.xml", "promo/promoExit.xml", "vessa/promo", "promo/promo"});
    rt::need<rt::Clip>(*this, "bt_da")->on(rt::ev::CLICK, this, &exitAs::answer);
    rt::need<rt::Clip>(*this, "bt_nu")->on(rt::ev::CLICK, this, &exitAs::answer);
}

void exitAs::answer(rt::Event& e) {
    auto* clicked = e.currentDisplay();
    dispatchEvent(clicked && clicked->name() == "bt_da" ? "DA" : "NU", true);
}

}  // namespace specialized

RT_REGISTER_CLASS(specialized::exitAs, "specialized::exitAs");
