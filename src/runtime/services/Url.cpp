/*
 * Extracts and tests link schemes, joins base addresses with paths, and keeps the process-wide
 * promotion base that promoUrl joins onto.
 */
#include "runtime/services/Url.h"

#include <cctype>

#include "runtime/services/BuildSettings.h"

namespace rt {

std::string urlScheme(const std::string& url) {
    auto colon = url.find(':');
    // Besides ruling out "c:", this guarantees that url[0] exists for the test below.
    if (colon == std::string::npos || colon < 2) return {};
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        // A colon further along a path gives no scheme: "a/b:c" stops at the '/'.
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool isHttpUrl(const std::string& url) {
    auto s = urlScheme(url);
    return s == "http" || s == "https";
}

std::string joinUrl(const std::string& base, const std::string& path) {
    if (!urlScheme(path).empty()) return path;
    std::string out = base;
    // With the loop below this leaves one slash at the join: "h/x" and "//a" give "h/x/a". An
    // empty base adds none.
    if (!out.empty() && out.back() != '/') out += '/';
    size_t start = 0;
    while (start < path.size() && path[start] == '/') ++start;
    return out + path.substr(start);
}

namespace {
std::string& promoBase() {
    static std::string base = build::kPromoBase;
    return base;
}
}  // namespace

std::string promoUrl(const std::string& path) { return joinUrl(promoBase(), path); }

void setPromoBase(const std::string& base) { promoBase() = base.empty() ? build::kPromoBase : base; }

}  // namespace rt
