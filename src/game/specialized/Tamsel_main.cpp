/*
 * Shows the level chooser, loads the chosen level's module and takes it away again. A press moves
 * the root to frame 4 and starts the loader; arrived hangs the content in a holder clip under
 * mcLoad and waits for its finGame. Back from a loaded level and finGame both go through
 * unloadLevel and end with a new chooser or, when level 2 is finished, with frame 5 and
 * Tamsel_scF. _currTarget and failed_ tell the three states of a load apart: pending, arrived,
 * failed.
 */
#include "game/specialized/Tamsel_main.h"

#include "game/reusables/ButtonClass.h"
#include "game/reusables/VarClass.h"
#include "runtime/Lookup.h"
#include "runtime/Trace.h"
#include "game/specialized/Tamsel.h"
#include "game/specialized/Tamsel_scF.h"

using reusables::ButtonClass;
using reusables::VarClass;

namespace specialized {

namespace {
constexpr const char* kLevel1Module = "Orlavine";
constexpr const char* kLevel2Module = "Skarvelle";
}  // namespace

Tamsel_main::Tamsel_main() = default;

void Tamsel_main::addStage() { retireEarlierChoosers(); }

// A chooser serves one visit: the one before it lets go of its buttons (whose listeners
// would otherwise keep it alive through the clips it wired) and leaves the root.
void Tamsel_main::retireEarlierChoosers() {
    // Collected before anything is removed, since removeChild changes the children being walked.
    // The shared pointers also keep each chooser alive until it has let go.
    std::vector<std::shared_ptr<Tamsel_main>> earlier;
    for (auto& child : _root->children())
        if (auto chooser = std::dynamic_pointer_cast<Tamsel_main>(child); chooser && chooser.get() != this)
            earlier.push_back(std::move(chooser));
    for (auto& chooser : earlier) {
        chooser->letGo();
        _root->removeChild(chooser.get());
    }
}

void Tamsel_main::letGo() {
    for (auto* b : {&bt_s1, &bt_s2, &btM, &btBack}) {
        if (*b) (*b)->removeAll();
        b->reset();
    }
    // Looked up without rt::need: the root may stand on a frame that has no such clip.
    if (auto holder = _root->getChildByName("mcInter")) holder->off("EXIT", this, &Tamsel_main::exitInter);
    if (auto holder = _root->getChildByName("moregames")) holder->off("DA", this, &Tamsel_main::closeMoreGames);
    if (_paramTarget) _paramTarget->off("finGame", this, &Tamsel_main::finLevel);
    // A load that ends after this chooser has gone finds no listener here.
    if (loader) {
        loader->off(rt::ev::COMPLETE, this, &Tamsel_main::arrived);
        loader->off(rt::ev::IO_ERROR, this, &Tamsel_main::loadFailed);
    }
}

void Tamsel_main::updateStage() {
    _arrButMain = {rt::need(_root, "niv1"), rt::need(_root, "niv2")};
    btM = rt::make<ButtonClass>(rt::need(_root, "btn_more1"), this, &Tamsel_main::moreGames);
    startGame();

    if (VarClass::_interBol && VarClass::_interFirst) {
        // Cleared at once, so the next chooser does not open the panel again.
        VarClass::_interFirst = false;
        auto holder = rt::need(_root, "mcInter");
        Tamsel::openPanel(*holder);
        holder->on("EXIT", this, &Tamsel_main::exitInter);
    }
}

void Tamsel_main::startGame() {
    int level1 = VarClass::_level.intOr("level1", 1);
    int level2 = VarClass::_level.intOr("level2", 0);
    // Frames are the stored value plus one: with nothing stored, level 1 goes to frame 2 and level
    // 2 to frame 1, and at 0 level 2 gets no button.
    _arrButMain[0]->gotoAndStop(level1 + 1);
    _arrButMain[1]->gotoAndStop(level2 + 1);
    bt_s1 = rt::make<ButtonClass>(_arrButMain[0], this, &Tamsel_main::pornesteAnimatie, false, false);
    if (level2 > 0) bt_s2 = rt::make<ButtonClass>(_arrButMain[1], this, &Tamsel_main::pornesteAnimatie, false, false);
}

void Tamsel_main::exitInter(rt::Event&) {
    auto holder = rt::need(_root, "mcInter");
    holder->off("EXIT", this, &Tamsel_main::exitInter);
    Tamsel::closePanel(*holder);
}

void Tamsel_main::moreGames(rt::Event&) {
    auto holder = rt::need(_root, "moregames");
    Tamsel::openPanel(*holder);
    holder->on("DA", this, &Tamsel_main::closeMoreGames);
}

void Tamsel_main::closeMoreGames(rt::Event&) {
    auto holder = rt::need(_root, "moregames");
    holder->off("DA", this, &Tamsel_main::closeMoreGames);
    Tamsel::closePanel(*holder);
}

void Tamsel_main::pornesteAnimatie(rt::Event& e) {
    auto* pressed = e.currentDisplay();
    // The pressed clip and its name are taken first, as the buttons are dropped below and the root
    // leaves the chooser's frame.
    _mcBut = pressed ? std::dynamic_pointer_cast<rt::Clip>(pressed->self()) : nullptr;
    const std::string name = _mcBut ? _mcBut->name() : std::string();
    for (auto* b : {&bt_s1, &bt_s2}) {
        if (*b) (*b)->removeAll();
        b->reset();
    }
    _root->gotoAndStop(4);
    btBack = rt::make<ButtonClass>(rt::need(_root, "btn_back"), this, &Tamsel_main::backMeniu);
    _main = rt::make<rt::Clip>();
    _main->setName("_main");  // so scripts and tests can name the level's clips by path
    if (name == "niv1") {
        VarClass::_levelLoad = 1;
        loadObject(kLevel1Module, _main);
    } else if (name == "niv2") {
        VarClass::_levelLoad = 2;
        loadObject(kLevel2Module, _main);
    }
}

void Tamsel_main::loadObject(const std::string& path, const rt::ClipPtr& holder) {
    _paramTarget = holder;
    loader = rt::make<rt::ModuleLoader>();
    loader->on(rt::ev::COMPLETE, this, &Tamsel_main::arrived);
    loader->on(rt::ev::IO_ERROR, this, &Tamsel_main::loadFailed);
    loader->load(path);
}

void Tamsel_main::arrived(rt::Event&) {
    // From here _currTarget is set, which lets backMeniu unload the level.
    _currTarget = loader->content();
    waitingSign(false);
    _paramTarget->addChild(_currTarget);
    rt::need(_root, "mcLoad")->addChild(_paramTarget);
    _paramTarget->on("finGame", this, &Tamsel_main::finLevel);
}

// A level that cannot be loaded must not leave the child stuck on an empty frame: the
// waiting sign goes and back returns to the chooser.
void Tamsel_main::loadFailed(rt::Event& e) {
    rt::trace("level module " + (loader ? loader->moduleName() : std::string("?")) + " failed: " + e.text);
    // Without this flag backMeniu would take the failed load for a pending one and ignore every
    // press.
    failed_ = true;
    waitingSign(false);
}

void Tamsel_main::waitingSign(bool on) {
    if (auto sign = std::dynamic_pointer_cast<rt::Clip>(_root->getChildByName("mcAsteapta"))) {
        sign->setVisible(on);
        if (!on) sign->stop();
    }
}

// Needs a level that has arrived. finGame is unhooked and the content taken out of the display
// list before the module is unloaded; _currTarget goes back to null.
void Tamsel_main::unloadLevel() {
    _paramTarget->off("finGame", this, &Tamsel_main::finLevel);
    if (_currTarget) _paramTarget->removeChild(_currTarget);
    auto mcLoad = rt::need(_root, "mcLoad");
    mcLoad->removeChild(_paramTarget.get());
    loader->unload();
    _currTarget = nullptr;
    // The next visit of frame 4 starts with a fresh, empty mcLoad.
    _root->removeChild(mcLoad.get());
}

void Tamsel_main::showChooser() {
    _root->gotoAndStop(3);
    // The new chooser retires this one through addStage, so callers do this last.
    _root->addChild(rt::make<Tamsel_main>());
}

void Tamsel_main::backMeniu(rt::Event&) {
    // Before the module has arrived there is nothing to take away yet; back waits for it.
    if (!_currTarget && !failed_) return;
    // After a failed load just the mcLoad clip is left to remove.
    if (_currTarget) unloadLevel();
    else _root->removeChild(rt::need(_root, "mcLoad").get());
    showChooser();
}

void Tamsel_main::finLevel(rt::Event&) {
    unloadLevel();
    // An unset _levelLoad counts as level 1 and leads to the chooser.
    if (VarClass::_levelLoad.value_or(1) == 1) {
        showChooser();
    } else {
        _root->gotoAndStop(5);
        _root->addChild(rt::make<Tamsel_scF>());
    }
}

RT_REGISTER_CLASS(Tamsel_main, "specialized::Tamsel_main");

}  // namespace specialized
