#pragma once
// A found object of a wide scene shown to the player: brought to the front of its scene, it
// flies over 0.5 s to the point `locElemM` of the root, enlarged; meanwhile, with the sound
// on, Vessa praises the find with one of the four compliment lines. The scene hides it
// afterwards.
#include <array>
#include <functional>
#include <string>

#include "runtime/Clip.h"

namespace reusables {

void showFound(const rt::ClipPtr& root, const rt::ClipPtr& scene, const rt::ClipPtr& found, double scale,
               const std::array<std::string, 4>& praiseLines, const rt::ClipPtr& mouth, std::function<void()> flown);

}  // namespace reusables
