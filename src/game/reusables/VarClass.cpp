/*
 * Defines the process-wide game state and gives it its start-up values through reset(), which runs
 * once during static initialisation and can be called again later.
 */
#include "game/reusables/VarClass.h"

#include "game/reusables/AdMobAs.h"
#include "game/reusables/GAnalyticsAs.h"

namespace reusables {

LevelStore VarClass::_level;
std::string VarClass::_appID;
std::shared_ptr<AdMobAs> VarClass::adMobEv;
std::shared_ptr<GAnalyticsAs> VarClass::analyticsEv;
int VarClass::_vol;
std::optional<int> VarClass::_levelLoad;
bool VarClass::_interBol;
bool VarClass::_interFirst;
int VarClass::_nivDif;
std::vector<std::string> VarClass::_arrImg;
std::vector<rt::ClipPtr> VarClass::_arrMC;
int VarClass::_incarcate;
bool VarClass::_firstBolS2;
const Glows VarClass::GLOWS{};

// The start-up values live in reset() alone.
void VarClass::reset() {
    _appID.clear();
    adMobEv.reset();
    analyticsEv.reset();
    _vol = 1;
    _levelLoad.reset();
    _interBol = false;
    _interFirst = true;
    _nivDif = 0;
    _arrImg.clear();
    _arrMC.clear();
    _incarcate = 0;
    _firstBolS2 = true;
}

namespace {
// Must stay below the field definitions: statics in one source file are initialised from top to
// bottom, and reset() needs the strings, vectors and pointers already constructed.
[[maybe_unused]] const bool initialised = (VarClass::reset(), true);
}

}  // namespace reusables
