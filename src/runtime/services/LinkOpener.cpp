#include "runtime/services/LinkOpener.h"

#include "runtime/Trace.h"
#include "runtime/services/Url.h"

namespace rt {

namespace {
// Longer links are not store or web pages we publish; refusing them bounds what we pass on.
constexpr size_t kMaxLinkLength = 2048;

bool hasControlChars(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}
}  // namespace

bool isOpenableLink(const std::string& url) {
    if (url.size() > kMaxLinkLength || hasControlChars(url)) return false;
    auto scheme = urlScheme(url);
    if (scheme != "market" && scheme != "http" && scheme != "https") return false;
    // Something must follow the scheme.
    return url.size() > scheme.size() + 1;
}

bool LinkOpener::open(const std::string& url) {
    if (!isOpenableLink(url)) {
        tracef("link refused: ", url.substr(0, 200));
        return false;
    }
    if (!openSystem(url)) {
        tracef("link could not be opened: ", url);
        return false;
    }
    return true;
}

bool TracingLinkOpener::openSystem(const std::string& url) {
    tracef("link opened: ", url);
    return true;
}

}  // namespace rt
