#pragma once
// A player of the catch game who reads the board each frame: where to put the basket to
// catch the lowest reachable flake of the wanted kind (Right) or of another kind (Wrong),
// keeping clear of the flakes it must not catch, or, with nothing to catch (and always with
// Dodge), where to wait clear of them; and the tilt that takes the basket there in a frame.
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "game/reusables/minigames/catchGame.h"
#include "runtime/Clip.h"

namespace minigamestest {

enum class Aim { Right, Wrong, Dodge };

// Still falling and not caught yet.
inline bool flakeFalling(const rt::ClipPtr& ob) {
    auto whole = std::dynamic_pointer_cast<rt::Clip>(ob->childAt(0));
    return ob->alpha() == 1.0 && whole && whole->currentFrame() == 1;
}

// Would the catch zone, with the basket at (x, y) of the board, meet this flake? A flake's
// glow is 76 across, the zone 76 by 20 just below the basket's origin.
inline bool zoneMeets(const rt::ClipPtr& ob, double x, double y, double margin) {
    const double half = 38 + margin;
    return std::abs(ob->x() - x) < 38 + half && ob->y() + half > y - 12 && ob->y() - half < y + 8;
}

inline std::pair<double, double> basketTarget(const std::vector<rt::ClipPtr>& flakes, const rt::ClipPtr& cos, Aim aim) {
    using reusables::minigames::catchGame;
    const int wanted = cos->currentFrame();
    auto safe = [&](double x, double y, const rt::ClipPtr& except) {
        for (auto& ob : flakes) {
            if (ob == except || !flakeFalling(ob)) continue;
            if (aim == Aim::Right && ob->currentFrame() == wanted) continue;
            if (zoneMeets(ob, x, y, 12)) return false;
        }
        return true;
    };
    rt::ClipPtr best;
    if (aim != Aim::Dodge)
        for (auto& ob : flakes) {
            if (!flakeFalling(ob) || (ob->currentFrame() == wanted) != (aim == Aim::Right)) continue;
            if (ob->y() < catchGame::kMinY || ob->y() > catchGame::kMaxY - 10) continue;
            if (ob->x() < catchGame::kMinX || ob->x() > catchGame::kMaxX) continue;
            if (aim == Aim::Right && !safe(ob->x(), ob->y(), ob)) continue;
            if (!best || ob->y() > best->y()) best = ob;
        }
    if (best) return {best->x(), best->y()};
    std::pair<double, double> park{cos->x(), cos->y()};
    if (safe(park.first, park.second, nullptr)) return park;
    double bestDistance = std::numeric_limits<double>::max();
    for (double y : {catchGame::kMinY, catchGame::kMaxY})
        for (double x = catchGame::kMinX; x <= catchGame::kMaxX; x += 20) {
            if (!safe(x, y, nullptr)) continue;
            double d = std::hypot(x - cos->x(), y - cos->y());
            if (d < bestDistance) bestDistance = d, park = {x, y};
        }
    return park;
}

// The tilt readings that bring the basket from where it is to (x, y) in one frame.
inline std::pair<double, double> tiltTowards(const rt::ClipPtr& cos, std::pair<double, double> to) {
    using reusables::minigames::catchGame;
    return {(to.first - cos->x()) / catchGame::kTiltSpeed, (cos->y() - to.second) / catchGame::kTiltSpeed};
}

}  // namespace minigamestest
