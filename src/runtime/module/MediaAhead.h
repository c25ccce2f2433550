#pragma once
// Which drawings a module shows first, screen by screen, and at what scale: what a renderer
// may draw ahead once the module is read.
#include <vector>

#include "runtime/Graphic.h"

namespace rt {

class ModuleDef;

struct DrawingUse {
    GraphicAssetPtr graphic;
    double scale = 1;  // the largest scale on either axis it is shown at on the stage
    int screen = 0;    // the root's frame it is first shown on (after the last: made by code)
    // Only on a frame code may pick (of a clip that stops on its first), not one shown first.
    bool whenPicked = false;
};

// The drawings of each frame of the root in turn, with the first frame of every clip placed
// there (as it is built), then the first frames of the library clips code creates by name
// (at scale 1). A clip that stops on its first frame has its other frames given too, after
// its first (whenPicked). A clip placed at scale 0 is given at scale 1, the size code grows
// it to, after the rest of its screen (it shows later). A drawing shown at one scale on
// several screens is given once, at its first.
std::vector<DrawingUse> drawingsByScreen(const ModuleDef& def);

// The fonts a module's texts are drawn in: one style for each font, size and weight among
// its symbols' text fields (colour, alignment and box left as they come).
std::vector<TextStyle> textFontsOf(const ModuleDef& def);

}  // namespace rt
