#include "game/specialized/Niv1/Tamsel.h"

#include "game/reusables/VarClass.h"
#include "game/specialized/Niv1/Tamsel_main.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"

namespace specialized::Niv1 {

using reusables::VarClass;

Tamsel::Tamsel() {
    rt::need(*this, "tabelaScor")->setVisible(false);
    storeDefaults();
    // The level's score restarts with every load of the module, not between its scenes.
    VarClass::_level.setInt("punctaj", 0);
    addChild(rt::make<Tamsel_main>());
}

void Tamsel::storeDefaults() {
    const auto& store = VarClass::_level;
    store.sceneDefaults();
}

RT_REGISTER_CLASS(Tamsel, "specialized::Niv1::Tamsel");

}  // namespace specialized::Niv1
