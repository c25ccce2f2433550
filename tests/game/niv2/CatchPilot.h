#pragma once
// A player of the catch game who reads the board: where to put the basket this frame to
// catch the lowest falling flake of the wanted kind (or, aiming wrong, of another kind),
// keeping clear of the others, or where to wait when there is nothing to catch.
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "game/reusables/minigames/catchGame.h"
#include "runtime/Clip.h"

namespace niv2test {

inline bool catchFlakeFalling(const rt::ClipPtr& ob) {
    auto whole = std::dynamic_pointer_cast<rt::Clip>(ob->childAt(0));
    return ob->alpha() == 1.0 && whole && whole->currentFrame() == 1;
}

inline std::pair<double, double> catchTarget(const std::vector<rt::ClipPtr>& flakes, const rt::ClipPtr& cos, int wanted,
                                             bool wantWrong) {
    using reusables::minigames::catchGame;
    // Would the catch zone, with the basket at (x, y), meet the flake? (A flake's glow is 76 across.)
    auto meets = [](const rt::ClipPtr& ob, double x, double y) {
        return std::abs(ob->x() - x) < 88 && ob->y() + 50 > y - 12 && ob->y() - 50 < y + 8;
    };
    auto safe = [&](double x, double y, const rt::ClipPtr& except) {
        for (auto& ob : flakes)
            if (ob != except && catchFlakeFalling(ob) && (wantWrong || ob->currentFrame() != wanted) && meets(ob, x, y))
                return false;
        return true;
    };
    rt::ClipPtr best;
    for (auto& ob : flakes) {
        if (!catchFlakeFalling(ob) || (ob->currentFrame() == wanted) == wantWrong) continue;
        if (ob->y() < catchGame::kMinY || ob->y() > catchGame::kMaxY - 10) continue;
        if (ob->x() < catchGame::kMinX || ob->x() > catchGame::kMaxX) continue;
        if (!wantWrong && !safe(ob->x(), ob->y(), ob)) continue;
        if (!best || ob->y() > best->y()) best = ob;
    }
    if (best) return {best->x(), best->y()};
    std::pair<double, double> park{cos->x(), cos->y()};
    if (safe(park.first, park.second, nullptr)) return park;
    double bestD = std::numeric_limits<double>::max();
    for (double y : {catchGame::kMinY, catchGame::kMaxY})
        for (double x = catchGame::kMinX; x <= catchGame::kMaxX; x += 20) {
            double d = std::hypot(x - cos->x(), y - cos->y());
            if (safe(x, y, nullptr) && d < bestD) bestD = d, park = {x, y};
        }
    return park;
}

// The tilt readings that bring the basket from where it is to (x, y) in one frame.
inline std::pair<double, double> catchTilt(const rt::ClipPtr& cos, std::pair<double, double> to) {
    using reusables::minigames::catchGame;
    return {(to.first - cos->x()) / catchGame::kTiltSpeed, (cos->y() - to.second) / catchGame::kTiltSpeed};
}

}  // namespace niv2test
