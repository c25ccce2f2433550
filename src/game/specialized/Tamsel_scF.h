#pragma once
// The final screen (frame 5 of the main module's root), after level 2: records the score
// in the ten-entry history, shows it with the best of the ten, fades in two tiles of other
// games (they open their store pages) and offers Replay, back to the main menu.
#include <memory>
#include <vector>

#include "game/reusables/Controller.h"
#include "runtime/Tween.h"

namespace reusables {
class ButtonClass;
}

namespace specialized {

class Tamsel_scF : public reusables::Controller {
public:
    static constexpr size_t kHistory = 10;

    Tamsel_scF();

    void updateStage() override;
    void addEvents();
    void moreGamesJ(rt::Event& e);
    void pornesteAnimatie(rt::Event& e);

    // The history with the new score as its newest entry, the oldest dropped.
    static std::vector<int> shiftHistory(std::vector<int> history, int score);

    using Controller::_root;
    std::shared_ptr<reusables::ButtonClass> btJ1, btJ2, bt;
    rt::TweenPtr tw1, tw2;

};

}  // namespace specialized
