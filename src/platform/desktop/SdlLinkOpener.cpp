/*
 * Passes a link to SDL and reports failure as false, with SDL's reason in the trace.
 */
#include "platform/desktop/SdlLinkOpener.h"

#include <SDL.h>

#include "runtime/Trace.h"

namespace plat {

bool SdlLinkOpener::openSystem(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        rt::tracef("link opener: ", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace plat
