/*
 * Brings the main module from its title to the menu. The constructor creates the ad and analytics
 * objects, then addStage builds both panels and listens to the promotion panel. Its "TRUE" or
 * "FALSE" leads to goGame, and _firstBolInter lets only the first answer through, because the
 * panel can send "FALSE" more than once.
 */
#include "game/StartTamsel.h"

#include "game/interstitialaAs.h"
#include "game/moregamesAs.h"
#include "game/reusables/AdMobAs.h"
#include "game/reusables/GAnalyticsAs.h"
#include "game/reusables/VarClass.h"
#include "game/reusables/playSoundB.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "game/specialized/Tamsel.h"

using reusables::VarClass;

namespace {
rt::ClipPtr createPanel(const rt::Clip& root, const std::string& linkage) {
    auto def = root.module() ? root.module() : rt::currentModule();
    if (!def) {
        rt::contentFault("no module to create " + linkage + " from");
        // An empty clip stands in, so addStage can add it and attach listeners without a null
        // check.
        return rt::make<rt::Clip>();
    }
    return def->create(linkage);
}
}  // namespace

StartTamsel::StartTamsel() {
    // Title and menu wait for the code that moves the root on.
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] { stop(); });
    VarClass::adMobEv = rt::make<reusables::AdMobAs>();
    VarClass::analyticsEv = rt::make<reusables::GAnalyticsAs>();
    addStage();
}

void StartTamsel::addStage() {
    _root = this;
    VarClass::adMobEv->showSmartBanner();
    auto mcInter = rt::need(*_root, "mcInter");
    auto moregames = rt::need(*_root, "moregames");
    mcInter->setVisible(false);
    moregames->setVisible(false);

    interClip_ = createPanel(*this, "interstitialaAs");
    // The cast gives null when the clip is of another class; events therefore go through
    // interClip_, and _inter is checked before use.
    _inter = std::dynamic_pointer_cast<interstitialaAs>(interClip_);
    mcInter->addChild(interClip_);
    interClip_->on("FALSE", this, &StartTamsel::exitInter);
    interClip_->on("TRUE", this, &StartTamsel::incarcaIterstitiala);

    auto moreClip = createPanel(*this, "moregamesAs");
    _moregames = std::dynamic_pointer_cast<moregamesAs>(moreClip);
    moregames->addChild(moreClip);
}

void StartTamsel::incarcaIterstitiala(rt::Event& e) {
    interClip_->off("TRUE", this, &StartTamsel::incarcaIterstitiala);
    interClip_->off("FALSE", this, &StartTamsel::exitInter);
    VarClass::_interBol = true;
    // verifyAppID answers false when the feed advertises this game's own id; exitInter then sets
    // _interBol back to false and still opens the menu.
    if (_inter && !_inter->verifyAppID(VarClass::_appID)) {
        exitInter(e);
        return;
    }
    if (_firstBolInter) {
        _firstBolInter = false;
        goGame();
    }
}

void StartTamsel::exitInter(rt::Event&) {
    VarClass::_interBol = false;
    // A later "FALSE", such as the panel's timer after a picture error, only clears _interBol
    // again and does not rebuild the menu.
    if (_firstBolInter) {
        _firstBolInter = false;
        goGame();
    }
}

void StartTamsel::goGame() {
    // The jump comes first because the clips looked up below are needed as they stand on frame 2.
    _root->gotoAndStop(2);
    // The overlay is decoration: presses go through it to the buttons.
    rt::need(*_root, "mcPeste")->setMouseEnabled(false);
    rt::need(*_root, "creditsMc")->setVisible(false);
    goStartGame();

    auto& store = VarClass::_level;
    if (!store.has("level1")) {
        store.setInt("level1", 1);
        store.setInt("level2", 0);
    }
    // Ten zeros are written only when the key is absent, so stored values survive a restart,
    // whereas punctaj goes back to 0 each time.
    if (!store.has("arrPunctaj")) store.setInts("arrPunctaj", std::vector<int>(10, 0));
    store.setInt("punctaj", 0);
    store.setInt("level2", 1);  // level 2 is always open
    _root->addChild(rt::make<specialized::Tamsel>());
}

void StartTamsel::goStartGame() {
    _snd = rt::make<reusables::playSoundB>("soundB", rt::need(*_root, "btn_sound"));
}

RT_REGISTER_CLASS(StartTamsel, "StartTamsel");
