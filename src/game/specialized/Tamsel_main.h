#pragma once
// The level chooser (frame 3 of the main module's root). A level button loads that
// level's module into a fresh holder inside mcLoad on frame 4, with a back button; the
// level's "finGame" brings back the chooser (level 1) or the final screen (level 2).
// A new chooser serves each visit; it takes the one before it off the root.
#include <memory>
#include <string>
#include <vector>

#include "game/reusables/Controller.h"
#include "runtime/Module.h"

namespace reusables {
class ButtonClass;
}

namespace specialized {

class Tamsel_main : public reusables::Controller {
public:
    Tamsel_main();

    void addStage() override;
    void updateStage() override;
    void startGame();
    void pornesteAnimatie(rt::Event& e);
    void backMeniu(rt::Event& e);
    void finLevel(rt::Event& e);
    void exitInter(rt::Event& e);
    void moreGames(rt::Event& e);
    void closeMoreGames(rt::Event& e);
    // Loads a level module; its content goes into the holder, and the holder into mcLoad.
    void loadObject(const std::string& path, const rt::ClipPtr& holder);

    using Controller::_root;
    std::vector<rt::ClipPtr> _arrButMain;
    std::shared_ptr<reusables::ButtonClass> bt_s1, bt_s2, btM, btBack;
    rt::ClipPtr _mcBut;
    rt::ClipPtr _main;
    rt::ModuleLoaderPtr loader;
    rt::ClipPtr _paramTarget;
    rt::DisplayPtr _currTarget;

private:
    void arrived(rt::Event& e);
    void loadFailed(rt::Event& e);
    void unloadLevel();
    void showChooser();
    void waitingSign(bool on);
    void retireEarlierChoosers();
    // Detaches everything this chooser wired, so nothing keeps it once it leaves the root.
    void letGo();

    bool failed_ = false;  // the level module could not be loaded
};

}  // namespace specialized
