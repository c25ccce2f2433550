/*
 * Moves the stored score into the ten-entry history, shows it, and wires the buttons once the
 * tiles have faded in. updateStage() runs first: it reads and writes the shared store
 * VarClass::_level, fills the text fields and starts both tweens, whose end calls addEvents().
 * Until then neither the tiles nor Replay react through this class. Replay leads to
 * pornesteAnimatie(), which turns the root back to frame 2 and adds a new Tamsel there.
 */
#include "game/specialized/Tamsel_scF.h"

#include <algorithm>
#include <string>

#include "game/reusables/ButtonClass.h"
#include "game/reusables/VarClass.h"
#include "runtime/Graphic.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Runtime.h"
#include "runtime/Trace.h"
#include "runtime/services/BuildSettings.h"
#include "runtime/services/LinkOpener.h"
#include "game/specialized/Tamsel.h"

using reusables::ButtonClass;
using reusables::VarClass;

namespace specialized {

Tamsel_scF::Tamsel_scF() = default;

std::vector<int> Tamsel_scF::shiftHistory(std::vector<int> history, int score) {
    // A history of another length (an older or damaged store) is brought to ten entries,
    // keeping the newest ones.
    if (history.size() < kHistory) history.insert(history.begin(), kHistory - history.size(), 0);
    history.erase(history.begin(), history.end() - kHistory);
    // The length stays ten: 1..10 with a score of 11 loses the 1 and becomes 2..11.
    history.erase(history.begin());
    history.push_back(score);
    return history;
}

void Tamsel_scF::updateStage() {
    auto& store = VarClass::_level;
    int score = store.intOr("punctaj", 0);
    auto history = shiftHistory(store.intsOr("arrPunctaj", std::vector<int>(kHistory, 0)), score);
    store.setInts("arrPunctaj", history);
    // Sorting a copy keeps the stored history in order of play, which shiftHistory() needs to drop
    // the oldest. The last sorted entry exists even on a first run and may be this very score.
    auto sorted = history;
    std::sort(sorted.begin(), sorted.end());

    rt::need<rt::TextField>(_root, "txtPG")->setText(std::to_string(score));
    rt::need<rt::TextField>(_root, "txtPH")->setText(std::to_string(sorted.back()));

    // The tween's callback holds only a weak pointer, so a fade that ends after the screen is gone
    // does nothing.
    std::weak_ptr<Tamsel_scF> weak = selfAs<Tamsel_scF>();
    rt::TweenOptions opts;
    opts.ease = rt::Ease::QuadOut;
    opts.onComplete = [weak] {
        if (auto me = weak.lock()) me->addEvents();
    };
    rt::TweenProps fade;
    fade.alpha = 1.0;
    tw1 = rt::Tween::to(rt::need(_root, "joc1"), 3, fade, opts);
    tw2 = rt::Tween::to(rt::need(_root, "joc2"), 3, fade, opts);
}

void Tamsel_scF::addEvents() {
    // Each fade's end comes here; the second wiring adds nothing (same handler, same clip).
    btJ1 = rt::make<ButtonClass>(rt::need(_root, "joc1"), this, &Tamsel_scF::moreGamesJ);
    btJ2 = rt::make<ButtonClass>(rt::need(_root, "joc2"), this, &Tamsel_scF::moreGamesJ);
    bt = rt::make<ButtonClass>(rt::need(_root, "btn_replay"), this, &Tamsel_scF::pornesteAnimatie, false);
}

void Tamsel_scF::moreGamesJ(rt::Event& e) {
    auto* tile = e.currentDisplay();
    if (!tile) return;
    // Both tiles share this handler, so the clip's name picks the page; another name opens
    // nothing.
    const char* link = tile->name() == "joc1" ? rt::build::kStoreLink1
                       : tile->name() == "joc2" ? rt::build::kStoreLink2
                                                : nullptr;
    if (!link) return;
    auto opener = rt::Runtime::get().service<rt::LinkOpener>();
    if (!opener) {
        rt::trace(std::string("no link opener for ") + link);
        return;
    }
    opener->open(link);
}

void Tamsel_scF::pornesteAnimatie(rt::Event&) {
    bt->removeAll();
    // The frame must change before the lookups below, which want the clips of frame 2.
    _root->gotoAndStop(2);
    rt::need(_root, "creditsMc")->setVisible(false);
    // Frame 2 comes back with a fresh overlay, which must let presses through as at start.
    rt::need(_root, "mcPeste")->setMouseEnabled(false);
    _root->addChild(rt::make<Tamsel>());
}

RT_REGISTER_CLASS(Tamsel_scF, "specialized::Tamsel_scF");

}  // namespace specialized
