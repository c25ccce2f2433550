/*
 * Shows which scenes of level 2 can be played and takes the player into one. Each showing first
 * tries to break one lock; if none breaks, the buttons are set to their scenes' states and the
 * open ones start to react. A press looks its button up in a route table, moves the root to the
 * scene's frame, fills the picture holders and starts the controller. comeBack leads the other way
 * and ends by adding a new chooser.
 */
#include "game/specialized/Niv2/Tamsel_main.h"

#include <string>

#include "game/reusables/GAnalyticsAs.h"
#include "game/reusables/NextButton.h"
#include "game/reusables/ScoreText.h"
#include "game/reusables/VarClass.h"
#include "runtime/Graphic.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Trace.h"

namespace specialized::Niv2 {

using reusables::ButtonClass;
using reusables::VarClass;

Tamsel_main::Tamsel_main() = default;

// The keys carry the level's suffix, so scene 2 is read from l2_1.
int Tamsel_main::sceneState(int n) { return VarClass::_level.intOr("l" + std::to_string(n) + "_1", 0); }

void Tamsel_main::placePicture(const rt::ClipPtr& root, int n, const std::string& holderPath) {
    auto holder = rt::need(root, holderPath);
    // Pictures count from 1 but the array from 0: picture 4 is entry 3. The range is tested first,
    // so an entry is read only when it exists; an empty entry is traced and skipped like a number
    // out of range.
    if (n < 1 || n > static_cast<int>(VarClass::_arrMC.size()) || !VarClass::_arrMC[n - 1]) {
        rt::trace("Skarvelle: picture " + std::to_string(n) + " is not there for " + holderPath);
        return;
    }
    // A holder has one parent at a time: adding it here takes it from where it was.
    holder->addChild(VarClass::_arrMC[n - 1]);
}

reusables::LevelHub Tamsel_main::level() {
    return {"_1", 1, [] { return rt::DisplayPtr(rt::make<Tamsel_main>()); }};
}

void Tamsel_main::comeBack(const rt::ClipPtr& root, const std::vector<const char*>& sceneClips) {
    rt::need(root, "cursor")->gotoAndStop(1);
    reusables::NextButton::reset(root);
    for (const char* name : sceneClips)
        if (auto c = rt::findPath(*root, name); c && c->parent() == root.get()) root->removeChild(c);
    const reusables::LevelHub hub = level();
    root->gotoAndStop(hub.frame);
    placePicture(root, 3, "main/mc");
    reusables::showPunctaj(root, "txtPT");
    root->addChild(hub.make());
}

void Tamsel_main::addStage() {
    rt::need(_root, "tabelaScor")->setVisible(false);
    findButtons(kScenes);
    reusables::showPunctaj(_root, "txtPT");
}

void Tamsel_main::updateStage() {
    for (int n = 1; n <= kScenes; ++n) {
        // A broken lock ends the pass here, before the later buttons are set and before any is
        // made to react. activateButtons sets all the frames again, so it does not rely on this
        // loop having finished.
        if (breakLock(n)) return;
        // State 0 shows frame 1, state 1 frame 2, state 2 frame 3.
        _arrButMain[n - 1]->gotoAndStop(sceneState(n) + 1);
    }
    activateButtons();
}

bool Tamsel_main::breakLock(int n) {
    // Scene 1's lock breaks while its flag is up whatever its state; the others once open.
    return SceneChooser::breakLock(n, "f" + std::to_string(n) + "_1", n == 1 || sceneState(n) > 0);
}

void Tamsel_main::activateButtons() {
    _arrBut.clear();
    for (int n = 1; n <= kScenes; ++n) {
        _arrButMain[n - 1]->gotoAndStop(sceneState(n) + 1);
        if (sceneState(n) > 0)
            _arrBut.push_back(rt::make<ButtonClass>(_arrButMain[n - 1], this, &Tamsel_main::startScene, false, false));
    }
}

namespace {
// Where each scene button leads: the root's frame, the pictures placed there and the mouths
// put back to closed, the screen view and the controller.
struct Route {
    const char* button;
    int frame;
    // Unused slots have a null holder, which startScene skips.
    struct Picture {
        int n;
        const char* holder;
    } pictures[3];
    const char* mouth;
    // Raises _firstBolS2 before the controller starts; Tamsel_sc1 reads it to decide whether its
    // opening pictures play. When false, the flag stays as it was.
    bool firstVisit;
    const char* screen;
    const char* controller;
};
const Route kRoutes[] = {
    {"scena_1", 2, {{4, "cadru1/mc"}, {5, "cadru2/mc"}, {7, "sc_1/p11/mc"}}, nullptr, true, "level 1 Winter",
     "specialized::Niv2::Tamsel_sc1"},
    {"scena_2", 8, {{8, "sc_2/p12/mc"}, {0, nullptr}, {0, nullptr}}, "sc_2/mcVessa/gura", true, "level 2 Winter",
     "specialized::Niv2::Tamsel_sc2"},
    {"scena_3", 12, {{9, "sc_3/p13/mc"}, {0, nullptr}, {0, nullptr}}, "sc_3/mcVessa/gura", false, "level 3 Winter",
     "specialized::Niv2::Tamsel_sc3"},
};
}  // namespace

void Tamsel_main::startScene(rt::Event& e) {
    if (!pressedButton(e)) return;
    for (auto& bt : _arrBut) bt->removeAll();
    if (auto panel = rt::need(_root, "main"); panel->parent() == _root.get()) _root->removeChild(panel);

    for (const Route& r : kRoutes) {
        if (_mcBut->name() != r.button) continue;
        const rt::ClassRegistry::Factory* make = rt::ClassRegistry::find(r.controller);
        if (r.firstVisit) VarClass::_firstBolS2 = true;
        // The root moves first because the holders and mouths below are looked up among the clips
        // of the scene's frame.
        _root->gotoAndStop(r.frame);
        // Scenes still to be built have no clips of their own on their frame yet.
        if (make) {
            if (r.mouth) rt::need(_root, r.mouth)->gotoAndStop(1);
            for (const auto& p : r.pictures)
                if (p.holder) placePicture(_root, p.n, p.holder);
        }
        rt::need(_root, "fer_wait")->setVisible(false);
        if (VarClass::analyticsEv) VarClass::analyticsEv->trackScreenView(r.screen);
        startController("Skarvelle", r.controller);
        return;
    }
}

RT_REGISTER_CLASS(Tamsel_main, "specialized::Niv2::Tamsel_main");

}  // namespace specialized::Niv2
