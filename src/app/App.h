#pragma once
// The application's composition: the runtime on the assets folder with the SVG drawings,
// the services attached to it, and what starts on the stage.
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Recording.h"
#include "app/Services.h"
#include "platform/desktop/Services.h"
#include "runtime/Module.h"
#include "runtime/Runtime.h"

namespace app {

class App {
public:
    // Seed: the option's, else defaultSeed (fixed headless, so runs replay).
    App(const Options& options, uint64_t defaultSeed);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    rt::Runtime& runtime() { return *runtime_; }
    const std::shared_ptr<rt::Stage>& stage() const { return runtime_->stage(); }
    Services& services() { return services_; }
    // The runtime services as attached (store, lifecycle, tilt, ...).
    plat::AttachedServices& attached() { return attached_; }
    const Options& options() const { return options_; }

    // What the player gets: the module of --module; else the registered class "Main"
    // (the game's shell) on the stage; else the module "Demo".
    void start();
    // A loader for the module, added on top of the stage, loading.
    rt::ModuleLoaderPtr loadModule(const std::string& name);

    // A key press as the device makes it: a back key that no listener cancels asks the
    // application to end, as on a phone. True when the game cancelled it.
    bool pressKey(rt::Key key);
    // The window came to the foreground or went to the background.
    void setActive(bool active);
    // The game's random numbers seeded again (a script's seed), kept by a recording.
    void reseed(uint64_t n);
    // Writes what must survive the process (the progress store).
    void flush();

    // Keeps every input of the run from now on in a recording file (see Recording.h).
    // False when the file cannot be written.
    bool startRecording(const std::string& path);
    Recorder* recorder() { return recorder_.get(); }
    uint64_t seed() const { return seed_; }

private:
    Options options_;
    std::unique_ptr<rt::Runtime> runtime_;
    Services services_;
    plat::AttachedServices attached_;
    friend void attachServices(App& app);
    std::unique_ptr<Recorder> recorder_;
    uint64_t seed_ = 0;
    bool tracing_ = false;
    bool wasStrict_ = false;
};

// Attaches the services (progress store, lifecycle, tilt, network, ...) to a new
// application: the desktop's for a window, the headless ones otherwise.
void attachServices(App& app);

}  // namespace app
