#pragma once
// Document class of level 1 (module Orlavine): the root clip itself. It sets the level's
// store defaults, restarts the level's score and puts the hub on the root.
#include "runtime/Clip.h"

namespace specialized::Niv1 {

class Tamsel : public rt::Clip {
public:
    Tamsel();

    // The level's progress keys, written only where they were never written.
    static void storeDefaults();
};

}  // namespace specialized::Niv1
