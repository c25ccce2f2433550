#pragma once
// The command line of the vessa program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class Mode { Window, Headless, Check, Storyboard, Help };

struct Options {
    Mode mode = Mode::Window;
    bool fullscreen = false;
    std::optional<double> seconds;       // game time to run before exiting
    std::string script;                  // headless input script
    std::string screenshot;              // PNG of the last frame
    bool drawEveryFrame = false;         // headless: draw each frame as a window would
    std::string dataDir;                 // where the progress store lives
    std::optional<uint64_t> seed;
    std::string module;                  // start this module instead of the shell
    bool trace = false;
    bool strict = false;
    std::string assets;                  // assets root folder
    std::string record;                  // keep every input of the run in this file
    std::string replay;                  // play a recording back (headless)
    std::string promoBase;               // promotion server for this run (http or https)
    std::string storyboardModule, storyboardSymbol, out;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
    bool ok() const { return error.empty(); }
};

// args excludes the program name. defaultAssets is used when neither --assets nor the
// VESSA_ASSETS environment variable (envAssets, may be null) names a folder.
ParseResult parseOptions(const std::vector<std::string>& args, const std::string& defaultAssets,
                         const char* envAssets);

// Module names become folder names: letters, digits, '_' and '-' only, at most 64.
bool isModuleName(const std::string& name);

std::string helpText();

}  // namespace app
