/*
 * Raises the found clip, starts its flight and, when the volume is above zero, a praise line
 * beside it. The two run independently: only the end of the flight calls flown.
 */
#include "game/reusables/FoundObject.h"

#include <cmath>

#include "game/reusables/VarClass.h"
#include "game/reusables/playOtherSound.h"
#include "runtime/Lookup.h"
#include "runtime/Random.h"
#include "runtime/Tween.h"

namespace reusables {

namespace {
constexpr double kFlySeconds = 0.5;
}  // namespace

void showFound(const rt::ClipPtr& root, const rt::ClipPtr& scene, const rt::ClipPtr& found, double scale,
               const std::array<std::string, 4>& praiseLines, const rt::ClipPtr& mouth, std::function<void()> flown) {
    scene->setChildIndex(found.get(), scene->numChildren() - 1);
    auto spot = rt::need(root, "locElemM");
    // The tween sets x and y inside the scene, so the root's spot is converted through global
    // coordinates. With an unscaled scene shifted to x -300, a spot at global x 400 becomes 700.
    rt::Point to = scene->globalToLocal(spot->localToGlobal({0, 0}));
    rt::TweenOptions opts;
    opts.onComplete = std::move(flown);
    rt::Tween::to(found, kFlySeconds, rt::TweenProps{.x = to.x, .y = to.y, .scaleX = scale, .scaleY = scale}, opts);
    if (VarClass::_vol > 0) {
        // round(r x 3): the end lines are drawn half as often as the inner ones.
        const std::string& praise = praiseLines[static_cast<size_t>(std::lround(rt::random() * 3))];
        rt::make<playOtherSound>(praise, mouth);
    }
}

}  // namespace reusables
