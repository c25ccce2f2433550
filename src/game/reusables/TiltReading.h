#pragma once
// The device's tilt as the tilt-steered games read it: the runtime reads x > 0 when the
// device tips right and y > 0 when its top tips away; the games' readings are the other way
// round (the figure moves by -x and +y), so tipping right moves it right and tipping the
// top away moves it up. Empty without a sensor.
#include <optional>
#include <utility>

#include "runtime/Runtime.h"
#include "runtime/services/Accelerometer.h"

namespace reusables {

inline std::optional<std::pair<double, double>> gameTilt() {
    auto sensor = rt::Runtime::get().service<rt::Accelerometer>();
    if (!sensor || !sensor->available()) return std::nullopt;
    return std::make_pair(-sensor->x(), -sensor->y());
}

}  // namespace reusables
