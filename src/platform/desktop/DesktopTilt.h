#pragma once
// Feeds the accelerometer on the desktop: held arrow keys tilt by a fixed amount, and an
// accelerometer that SDL reports (a laptop or tablet sensor) overrides them while open.
#include <memory>

#include "runtime/Event.h"
#include "runtime/services/Accelerometer.h"

struct _SDL_Sensor;

namespace plat {

class DesktopTilt {
public:
    // Reading while an arrow key is held, in units of gravity.
    static constexpr double kKeyTilt = 0.5;

    explicit DesktopTilt(std::shared_ptr<rt::Accelerometer> accel);
    ~DesktopTilt();
    DesktopTilt(const DesktopTilt&) = delete;
    DesktopTilt& operator=(const DesktopTilt&) = delete;

    // The SDL backend reports arrow keys going down and up.
    void onKey(rt::Key key, bool down);
    // Looks for a real accelerometer (SDL must be initialised with the sensor subsystem,
    // or this initialises it). True when one was opened.
    bool openSensor();
    // Once per frame: reads the sensor when there is one.
    void poll();
    bool hasSensor() const { return sensor_ != nullptr; }

private:
    void applyKeys();

    std::shared_ptr<rt::Accelerometer> accel_;
    _SDL_Sensor* sensor_ = nullptr;
    bool left_ = false, right_ = false, up_ = false, down_ = false;
};

}  // namespace plat
