#pragma once
// The running score (punctaj of the store) written into one of the root's text fields.
#include <string>

#include "game/reusables/VarClass.h"
#include "runtime/Graphic.h"
#include "runtime/Lookup.h"

namespace reusables {

inline void showPunctaj(const rt::ClipPtr& root, const std::string& field) {
    rt::need<rt::TextField>(root, field)->setText(std::to_string(VarClass::_level.intOr("punctaj", 0)));
}

}  // namespace reusables
