#pragma once
// What a drawing of a module may cost. A drawing is outside input: a huge file, tens of
// thousands of elements, stacks of filters or a page of text would take seconds (or
// gigabytes) to rasterise on the game thread. Drawings past these limits are refused when a
// module loads: traced, shown as nothing, and reported by `vessa --check`.
#include <cstddef>
#include <string>

namespace rt {

struct SvgLimits {
    size_t maxBytes = 1u << 20;     // the file
    size_t maxElements = 5000;      // every element, groups included
    size_t maxFilterSteps = 16;     // filter primitives (<feGaussianBlur>, <feMorphology>, ...)
    double maxBlur = 64;            // a blur's stdDeviation, in the drawing's own units
    size_t maxTexts = 64;           // <text>, <tspan> and <textPath> elements
};

// True when the drawing's text stays within the limits; otherwise why not.
bool svgWithinLimits(const std::string& svg, std::string& why, const SvgLimits& limits = {});

}  // namespace rt
