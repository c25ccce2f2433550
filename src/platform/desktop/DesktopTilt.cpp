/*
 * Turns held arrow keys or a hardware sensor into readings on one shared accelerometer object. Key
 * events write a reading at once, while the sensor is read only when poll() runs. Once
 * openSensor() succeeds, key changes are still recorded but no longer reach the accelerometer.
 */
#include "platform/desktop/DesktopTilt.h"

#include <SDL.h>

#include "runtime/Trace.h"

namespace plat {

DesktopTilt::DesktopTilt(std::shared_ptr<rt::Accelerometer> accel) : accel_(std::move(accel)) {}

DesktopTilt::~DesktopTilt() {
    if (sensor_) SDL_SensorClose(sensor_);
}

void DesktopTilt::onKey(rt::Key key, bool down) {
    switch (key) {
        case rt::Key::Left: left_ = down; break;
        case rt::Key::Right: right_ = down; break;
        case rt::Key::Up: up_ = down; break;
        case rt::Key::Down: down_ = down; break;
        default: return;
    }
    if (!sensor_) applyKeys();
}

void DesktopTilt::applyKeys() {
    // Opposite keys cancel: Right alone gives 0.5, Right with Left gives 0.5 - 0.5 = 0.
    double x = (right_ ? kKeyTilt : 0) - (left_ ? kKeyTilt : 0);
    double y = (up_ ? kKeyTilt : 0) - (down_ ? kKeyTilt : 0);
    accel_->setReading(x, y);
}

bool DesktopTilt::openSensor() {
    if (sensor_) return true;
    if (!SDL_WasInit(SDL_INIT_SENSOR) && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return false;
    // The first accelerometer that opens wins; one that fails to open is passed over for the next.
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        sensor_ = SDL_SensorOpen(i);
        if (sensor_) {
            rt::tracef("tilt: using sensor ", SDL_SensorGetDeviceName(i));
            return true;
        }
    }
    return false;
}

void DesktopTilt::poll() {
    if (!sensor_) return;
    float data[3] = {0, 0, 0};
    // A failed read leaves the previous reading in place.
    if (SDL_SensorGetData(sensor_, data, 3) != 0) return;
    // SDL reports m/s^2 along the device's axes; the game reads units of gravity.
    accel_->setReading(data[0] / SDL_STANDARD_GRAVITY, data[1] / SDL_STANDARD_GRAVITY);
}

}  // namespace plat
