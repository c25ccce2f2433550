#pragma once
// The shell: the application's entry object. It prepares the stage, keeps the device
// awake, silences the game in the background, loads the main module and the exit dialog,
// and turns the back key into the exit dialog.
#include <map>
#include <vector>

#include "runtime/Clip.h"
#include "runtime/Module.h"

class Main : public rt::Clip {
public:
    Main();

    void init();
    // Loads a module; when it has arrived its content goes into the holder, and the holder
    // onto the shell (without a holder, the content goes onto the shell itself).
    void loadObject(const std::string& path, const rt::ClipPtr& holder = nullptr);
    void activate();
    void deactivate();
    void handleKeys(rt::Event& e);
    void closeFer(rt::Event& e);
    void exitApp(rt::Event& e);

    rt::ClipPtr _main;
    rt::ModuleLoaderPtr loaderFer;
    bool _exitBol = false;

private:
    void addedToStage(rt::Event& e);
    void onActivate(rt::Event& e) { activate(); }
    void onDeactivate(rt::Event& e) { deactivate(); }
    void contentArrived(rt::Event& e);

    bool initDone_ = false;
    std::vector<rt::ModuleLoaderPtr> loaders_;
    std::map<const rt::ModuleLoader*, rt::ClipPtr> holders_;
};
