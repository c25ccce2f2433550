/*
 * Counts seconds with a timer and turns the count into a score when the button is clicked.
 */
#include "game/specialized/Niv2/Standin.h"

#include <string>

#include "game/reusables/VarClass.h"
#include "runtime/Graphic.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"

namespace specialized::Niv2 {

Standin::Standin() {
    reusables::VarClass::_level.setInt("punctaj", 0);
    auto fin = rt::need(*this, "btn_fin");
    fin->setButtonMode(true);
    fin->on(rt::ev::CLICK, this, &Standin::finish);

    // The volume set in VarClass scales the tune, which at full setting plays at 0.6.
    if (module()) _tune = rt::Sound::library(*module(), "iarna").play(0, 1000, 0.6 * reusables::VarClass::_vol);
    _timer = rt::make<rt::Timer>(1000);
    _timer->on(rt::ev::TIMER, this, &Standin::tick);
    _timer->start();
}

void Standin::tick(rt::Event&) {
    ++seconds;
    rt::need<rt::TextField>(*this, "txtTimp")->setText(std::to_string(seconds) + " s");
}

void Standin::finish(rt::Event&) {
    // Every finished run earns something, so the final screen has a score to show.
    reusables::VarClass::_level.setInt("punctaj", 10 * (1 + seconds % 10));
    dispatchEvent("finGame", true);
}

RT_REGISTER_CLASS(Standin, "specialized::Niv2::Standin");

}  // namespace specialized::Niv2
