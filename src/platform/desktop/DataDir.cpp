/*
 * Settles where saved data goes, with the per-user folder as a separate call so that callers
 * decide whether to fall back on it.
 */
#include "platform/desktop/DataDir.h"

#include <SDL.h>

#include <cstdlib>

#include "runtime/services/BuildSettings.h"

namespace plat {

std::optional<std::string> chosenDataDir(const std::string& fromSwitch) {
    if (!fromSwitch.empty()) return fromSwitch;
    const char* env = std::getenv(kDataDirEnv);
    // A variable set to nothing counts as unset.
    if (env && *env) return std::string(env);
    return std::nullopt;
}

std::optional<std::string> userDataDir() {
    char* path = SDL_GetPrefPath("vessa", rt::build::kAppId);
    if (!path) return std::nullopt;
    std::string out = path;
    SDL_free(path);
    return out;
}

}  // namespace plat
