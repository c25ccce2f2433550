/*
 * Measures a drawing's cost by scanning its raw text, without building a document tree or drawing
 * anything. Size is checked first; then one pass over the tags counts elements, filter steps and
 * text elements, and refuses too strong a blur on the spot. The counts are compared with their
 * limits only after that pass. The first limit found broken decides the reason handed back, and a
 * drawing that passes leaves the reason string untouched.
 */
#include "runtime/SvgLimits.h"

#include <cctype>
#include <cstdlib>

namespace rt {

namespace {

// Running off the end of s counts as no match. With name "text", "textPath" is refused because a P
// follows, so each tag matches at most one of the text names.
bool startsName(const std::string& s, size_t at, const char* name) {
    size_t i = 0;
    for (; name[i]; ++i)
        if (at + i >= s.size() || s[at + i] != name[i]) return false;
    // The whole name, not a prefix of a longer one.
    return at + i >= s.size() || !std::isalnum(static_cast<unsigned char>(s[at + i]));
}

// The largest number in a stdDeviation="..." attribute of the element starting at `at`.
double blurOf(const std::string& s, size_t at) {
    size_t end = s.find('>', at);
    size_t attr = s.find("stdDeviation", at);
    if (attr == std::string::npos || attr > end) return 0;
    size_t q = s.find_first_of("\"'", attr);
    if (q == std::string::npos || q > end) return 0;
    double most = 0;
    const char* p = s.c_str() + q + 1;
    // The attribute may hold one number or two: "3 70" gives 70. When strtod reads nothing it
    // leaves next at p, which ends the loop.
    for (int n = 0; n < 2; ++n) {
        char* next = nullptr;
        double v = std::strtod(p, &next);
        if (next == p) break;
        if (v > most) most = v;
        p = next;
        while (*p == ' ' || *p == ',') ++p;
    }
    return most;
}

}  // namespace

bool svgWithinLimits(const std::string& svg, std::string& why, const SvgLimits& lim) {
    if (svg.size() > lim.maxBytes) {
        why = std::to_string(svg.size()) + " bytes, more than the " + std::to_string(lim.maxBytes) + " allowed";
        return false;
    }
    size_t elements = 0, filters = 0, texts = 0;
    for (size_t i = svg.find('<'); i != std::string::npos; i = svg.find('<', i + 1)) {
        // Closing tags, comments and declarations have no letter after the '<', so they are not
        // counted.
        if (i + 1 >= svg.size() || !std::isalpha(static_cast<unsigned char>(svg[i + 1]))) continue;
        ++elements;
        size_t name = i + 1;
        if (svg.compare(name, 4, "svg:") == 0) name += 4;
        if (svg.compare(name, 2, "fe") == 0 && name + 2 < svg.size() &&
            std::isupper(static_cast<unsigned char>(svg[name + 2]))) {
            ++filters;
            double blur = blurOf(svg, i);
            if (blur > lim.maxBlur) {
                why = "a blur of " + std::to_string(int(blur)) + ", more than the " + std::to_string(int(lim.maxBlur)) +
                      " allowed";
                return false;
            }
        }
        if (startsName(svg, name, "text") || startsName(svg, name, "tspan") || startsName(svg, name, "textPath"))
            ++texts;
    }
    auto over = [&](size_t n, size_t max, const char* what) {
        why = std::to_string(n) + " " + what + ", more than the " + std::to_string(max) + " allowed";
        return false;
    };
    if (elements > lim.maxElements) return over(elements, lim.maxElements, "elements");
    if (filters > lim.maxFilterSteps) return over(filters, lim.maxFilterSteps, "filter steps");
    if (texts > lim.maxTexts) return over(texts, lim.maxTexts, "text elements");
    return true;
}

}  // namespace rt
