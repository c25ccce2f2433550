#pragma once
// A contact sheet of every frame of a symbol, for reviewing art and animation.
#include <string>

#include "runtime/Module.h"

namespace plat {

// Frames drawn on one sheet at most; longer timelines are cut and the sheet says so.
constexpr int kStoryboardMaxFrames = 600;

// Draws every frame of a symbol (empty name: the module's root) side by side into one PNG,
// each marked with its frame number, label and script. Needs a live rt::Runtime. Each frame
// is a fresh instance sent to that frame, so spans look as they do when the frame is
// entered. Returns false with a message in error.
bool writeStoryboard(const rt::ModuleDef& def, const std::string& symbolName,
                     const std::string& pngPath, std::string& error);

}  // namespace plat
