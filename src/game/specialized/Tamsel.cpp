/*
 * Wires the menu's buttons and, each time the menu is set up, puts the stored scene values back to
 * their defaults and the score to 0. Panels open and close through openPanel and closePanel, which
 * hide and show the ad banner; the level chooser uses the same pair. Play unhooks the buttons,
 * moves the root to frame 3 and hands over to a new Tamsel_main.
 */
#include "game/specialized/Tamsel.h"

#include "game/reusables/AdMobAs.h"
#include "game/reusables/ButtonClass.h"
#include "game/reusables/VarClass.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "game/specialized/Tamsel_main.h"

using reusables::ButtonClass;
using reusables::VarClass;

namespace specialized {

Tamsel::Tamsel() = default;

void Tamsel::updateStage() {
    bt = rt::make<ButtonClass>(rt::need(_root, "btn_playGame"), this, &Tamsel::pornesteAnimatie);
    btM = rt::make<ButtonClass>(rt::need(_root, "btn_more"), this, &Tamsel::moreGames);
    btC = rt::make<ButtonClass>(rt::need(_root, "bt_credits"), this, &Tamsel::openCredits, false);
    btI = rt::make<ButtonClass>(rt::need(_root, "creditsMc/bt_inchide"), this, &Tamsel::closeCredits, false);

    auto& store = VarClass::_level;
    store.sceneDefaults();
    // After sceneDefaults, so that the score is 0 whatever the defaults set.
    store.setInt("punctaj", 0);
}

void Tamsel::openPanel(rt::DisplayObject& panel) {
    if (VarClass::adMobEv) VarClass::adMobEv->hideBanner();
    panel.setVisible(true);
}

void Tamsel::closePanel(rt::DisplayObject& panel) {
    if (VarClass::adMobEv) VarClass::adMobEv->showBanner();
    panel.setVisible(false);
}

void Tamsel::openCredits(rt::Event&) { openPanel(*rt::need(_root, "creditsMc")); }

void Tamsel::closeCredits(rt::Event&) { closePanel(*rt::need(_root, "creditsMc")); }

void Tamsel::moreGames(rt::Event&) {
    auto holder = rt::need(_root, "moregames");
    openPanel(*holder);
    // Listens for one closing only: closeMoreGames unhooks it, and the next opening adds it again.
    holder->on("DA", this, &Tamsel::closeMoreGames);
}

void Tamsel::closeMoreGames(rt::Event&) {
    auto holder = rt::need(_root, "moregames");
    holder->off("DA", this, &Tamsel::closeMoreGames);
    closePanel(*holder);
}

void Tamsel::pornesteAnimatie(rt::Event&) {
    for (auto* b : {&bt, &btM, &btC, &btI})
        if (*b) (*b)->removeAll();
    _root->gotoAndStop(3);
    _root->addChild(rt::make<Tamsel_main>());
}

RT_REGISTER_CLASS(Tamsel, "specialized::Tamsel");

}  // namespace specialized
