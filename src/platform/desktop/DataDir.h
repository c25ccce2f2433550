#pragma once
// Where the progress store lives: the --data-dir switch, else the VESSA_DATA_DIR
// environment variable, else (desktop) the user's data folder for the application.
#include <optional>
#include <string>

namespace plat {

inline constexpr const char* kDataDirEnv = "VESSA_DATA_DIR";

// The folder chosen by the switch or the environment, or nothing.
std::optional<std::string> chosenDataDir(const std::string& fromSwitch);
// The user's data folder for the application (SDL_GetPrefPath), or nothing.
std::optional<std::string> userDataDir();

}  // namespace plat
