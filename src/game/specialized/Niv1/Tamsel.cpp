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
    if (!store.has("l1")) {
        store.setInt("l1", 1);
        store.setInt("l2", 0);
        store.setInt("l3", 0);
        store.setInt("l4", 0);
    }
    if (!store.has("f1")) {
        for (const char* f : {"f1", "f2", "f3", "f4"}) store.setBool(f, true);
    }
}

RT_REGISTER_CLASS(Tamsel, "specialized::Niv1::Tamsel");

}  // namespace specialized::Niv1
