#pragma once
// Hands store and web links to the system. Only market:, http: and https: links are
// passed on; anything else (file:, javascript:, intent:, a bare path) is traced and
// dropped, as is a link the system refuses.
#include <string>

namespace rt {

// True for the schemes the game may hand on.
bool isOpenableLink(const std::string& url);

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // True when the system took the link.
    bool open(const std::string& url);

protected:
    // Called only with links that passed the filter.
    virtual bool openSystem(const std::string& url) = 0;
};

// Opens nothing: for runs without a system to hand links to (headless).
class TracingLinkOpener : public LinkOpener {
protected:
    bool openSystem(const std::string& url) override;
};

}  // namespace rt
