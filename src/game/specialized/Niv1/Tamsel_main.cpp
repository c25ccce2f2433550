#include "game/specialized/Niv1/Tamsel_main.h"

#include <string>

#include "game/reusables/GAnalyticsAs.h"
#include "game/reusables/VarClass.h"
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
    findButtons(4);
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
    return SceneChooser::breakLock(n, "f" + std::to_string(n), keyOpen);
}

void Tamsel_main::activateButtons() {
    for (int n = 1; n <= 4; ++n) _arrButMain[n - 1]->gotoAndStop(sceneKey(n) + 1);
    bt_s1 = rt::make<ButtonClass>(_arrButMain[0], this, &Tamsel_main::startScene, false, false);
    if (sceneKey(2) > 0) bt_s2 = rt::make<ButtonClass>(_arrButMain[1], this, &Tamsel_main::startScene, false, false);
    if (sceneKey(3) > 0) bt_s3 = rt::make<ButtonClass>(_arrButMain[2], this, &Tamsel_main::startScene, false, false);
    if (sceneKey(4) > 0) bt_s4 = rt::make<ButtonClass>(_arrButMain[3], this, &Tamsel_main::startScene, false, false);
}

namespace {
// Where each scene button leads. The mouths of a scene's opening are put back first: the
// first scene's is stopped where it is, the others' go to their closed frame.
struct Route {
    const char* button;
    int frame;
    const char* mouths[2];
    bool stopOnly;
    const char* screen;
    const char* controller;
};
const Route kRoutes[] = {
    // button    frame  mouths reset there         stop only  screen view      controller
    {"scena_1",  2,     {"c1/mc1/gura", nullptr},  true,      "level 1 Party", "specialized::Niv1::Tamsel_sc1"},
    {"scena_2",  4,     {nullptr, nullptr},        false,     "level 2 Party", "specialized::Niv1::Tamsel_sc2"},
    {"scena_3",  8,     {"c5/gura", nullptr},      false,     "level 3 Party", "specialized::Niv1::Tamsel_sc3"},
    {"scena_4",  12,    {"gura", "mc/gura"},       false,     "level 4 Party", "specialized::Niv1::Tamsel_sc4"},
};
}  // namespace

void Tamsel_main::startScene(rt::Event& e) {
    if (!pressedButton(e)) return;
    for (auto* bt : {&bt_s1, &bt_s2, &bt_s3, &bt_s4})
        if (*bt) (*bt)->removeAll();

    for (const Route& r : kRoutes) {
        if (_mcBut->name() != r.button) continue;
        _root->gotoAndStop(r.frame);
        // A scene that is not built yet has no opening art to put back.
        if (rt::ClassRegistry::find(r.controller)) {
            for (const char* mouth : r.mouths) {
                if (!mouth) continue;
                if (r.stopOnly) rt::need(_root, mouth)->stop();
                else rt::need(_root, mouth)->gotoAndStop(1);
            }
        }
        if (VarClass::analyticsEv) VarClass::analyticsEv->trackScreenView(r.screen);
        // Nothing would answer the room's next arrow.
        if (!startController("Orlavine", r.controller))
            if (auto next = _root->getChildByName("btn_next")) next->setVisible(false);
        return;
    }
}

reusables::LevelHub Tamsel_main::level() {
    return {"", 1, [] { return rt::DisplayPtr(rt::make<Tamsel_main>()); }};
}

RT_REGISTER_CLASS(Tamsel_main, "specialized::Niv1::Tamsel_main");

}  // namespace specialized::Niv1
