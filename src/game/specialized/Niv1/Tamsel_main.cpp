#include "game/specialized/Niv1/Tamsel_main.h"

#include <string>

#include "game/reusables/GAnalyticsAs.h"
#include "game/reusables/VarClass.h"
#include "game/reusables/EffectSound.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Trace.h"

namespace specialized::Niv1 {

using reusables::ButtonClass;
using reusables::VarClass;

namespace {
int sceneKey(int n) { return VarClass::_level.intOr("l" + std::to_string(n), 0); }
}  // namespace

Tamsel_main::Tamsel_main() = default;

void Tamsel_main::addStage() {
    rt::need(_root, "tabelaScor")->setVisible(false);
    _arrButMain.clear();
    for (int n = 1; n <= 4; ++n) _arrButMain.push_back(rt::need(_root, "scena_" + std::to_string(n)));
}

void Tamsel_main::updateStage() {
    // Scene 1's lock breaks on the first visit whatever its key says.
    if (breakLock(1, true)) return;
    _arrButMain[0]->gotoAndStop(sceneKey(1) + 1);
    for (int n = 2; n <= 4; ++n) {
        if (breakLock(n, sceneKey(n) > 0)) return;
        _arrButMain[n - 1]->gotoAndStop(sceneKey(n) + 1);
    }
    activateButtons();
}

bool Tamsel_main::breakLock(int n, bool keyOpen) {
    std::string flag = "f" + std::to_string(n);
    if (!VarClass::_level.boolOr(flag, false) || !keyOpen) return false;
    lacat_ = rt::need(*_arrButMain[n - 1], "lacat");
    _myChannel = reusables::EffectSound::play(*lacat_, "lacat");
    // Cleared when the animation starts, so leaving mid-animation never shows it twice.
    VarClass::_level.setBool(flag, false);
    lacat_->on("gataLacat", this, &Tamsel_main::lockBroken);
    lacat_->play();
    return true;
}

void Tamsel_main::lockBroken(rt::Event&) {
    if (lacat_) lacat_->off("gataLacat", this, &Tamsel_main::lockBroken);
    activateButtons();
}

void Tamsel_main::activateButtons() {
    for (int n = 1; n <= 4; ++n) _arrButMain[n - 1]->gotoAndStop(sceneKey(n) + 1);
    auto handler = [this](rt::Event& e) { startScene(e); };
    bt_s1 = rt::make<ButtonClass>(_arrButMain[0], handler, false, false);
    if (sceneKey(2) > 0) bt_s2 = rt::make<ButtonClass>(_arrButMain[1], handler, false, false);
    if (sceneKey(3) > 0) bt_s3 = rt::make<ButtonClass>(_arrButMain[2], handler, false, false);
    if (sceneKey(4) > 0) bt_s4 = rt::make<ButtonClass>(_arrButMain[3], handler, false, false);
}

void Tamsel_main::startScene(rt::Event& e) {
    _mcBut.reset();
    for (auto& b : _arrButMain)
        if (b.get() == e.currentTarget) _mcBut = b;
    if (!_mcBut) return;
    for (auto* bt : {&bt_s1, &bt_s2, &bt_s3, &bt_s4})
        if (*bt) (*bt)->removeAll();

    struct Route {
        const char* button;
        int frame;
        const char* screen;
        const char* controller;
    };
    static const Route routes[] = {
        {"scena_1", 2, "level 1 Party", "specialized::Niv1::Tamsel_sc1"},
        {"scena_2", 4, "level 2 Party", "specialized::Niv1::Tamsel_sc2"},
        {"scena_3", 8, "level 3 Party", "specialized::Niv1::Tamsel_sc3"},
        {"scena_4", 12, "level 4 Party", "specialized::Niv1::Tamsel_sc4"},
    };
    for (const Route& r : routes) {
        if (_mcBut->name() != r.button) continue;
        _root->gotoAndStop(r.frame);
        bool built = rt::ClassRegistry::find(r.controller) != nullptr;
        // The mouths of a scene's opening belong to its art; scenes not built yet have none.
        if (r.frame == 2) {
            rt::need(_root, "c1/mc1/gura")->stop();
        } else if (built && r.frame == 8) {
            rt::need(_root, "c5/gura")->gotoAndStop(1);
        } else if (built && r.frame == 12) {
            rt::need(_root, "gura")->gotoAndStop(1);
            rt::need(_root, "mc/gura")->gotoAndStop(1);
        }
        if (VarClass::analyticsEv) VarClass::analyticsEv->trackScreenView(r.screen);
        startController(r.controller);
        return;
    }
}

void Tamsel_main::startController(const std::string& className) {
    const rt::ClassRegistry::Factory* make = rt::ClassRegistry::find(className);
    if (!make) {
        rt::trace("Orlavine: " + className + " is not built yet; the root waits on its frame");
        return;
    }
    _root->addChild((*make)());
}

RT_REGISTER_CLASS(Tamsel_main, "specialized::Niv1::Tamsel_main");

}  // namespace specialized::Niv1
