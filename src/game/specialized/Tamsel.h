#pragma once
// The main menu (frame 2 of the main module's root): Play, More games, Credits and the
// credits' close button. Play leads to the level chooser.
#include <memory>

#include "game/reusables/Controller.h"

namespace reusables {
class ButtonClass;
}

namespace specialized {

class Tamsel : public reusables::Controller {
public:
    Tamsel();

    void updateStage() override;
    void pornesteAnimatie(rt::Event& e);
    void moreGames(rt::Event& e);
    void closeMoreGames(rt::Event& e);
    void openCredits(rt::Event& e);
    void closeCredits(rt::Event& e);

    // A full-screen panel of our own opens over the game: the banner gives way to it.
    static void openPanel(rt::DisplayObject& panel);
    // The panel closes and the banner comes back.
    static void closePanel(rt::DisplayObject& panel);

    using Controller::_root;
    std::shared_ptr<reusables::ButtonClass> bt, btM, btC, btI;
};

}  // namespace specialized
