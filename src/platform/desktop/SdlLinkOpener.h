#pragma once
// Hands links to the system browser or store through SDL_OpenURL (no shell involved).
#include "runtime/services/LinkOpener.h"

namespace plat {

class SdlLinkOpener : public rt::LinkOpener {
protected:
    bool openSystem(const std::string& url) override;
};

}  // namespace plat
