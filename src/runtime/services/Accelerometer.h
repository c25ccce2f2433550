#pragma once
// Tilt readings in units of gravity: x > 0 when the device tips to the right, y > 0 when
// its top tips away from the player. Reach it with Runtime::service<rt::Accelerometer>().
// Backends (or tests) feed readings; the game only reads them.
#include <functional>
#include <utility>

namespace rt {

class Accelerometer {
public:
    double x() const { return x_; }
    double y() const { return y_; }
    void setReading(double x, double y) {
        if (x == x_ && y == y_) return;
        x_ = x, y_ = y;
        if (observer_) observer_(x, y);
    }
    // Told of each change of the readings (a recording of the run keeps them).
    void setObserver(std::function<void(double, double)> fn) { observer_ = std::move(fn); }
    // A real sensor or a stand-in (arrow keys) feeds the readings.
    bool available() const { return available_; }
    void setAvailable(bool on) { available_ = on; }

private:
    double x_ = 0, y_ = 0;
    bool available_ = true;
    std::function<void(double, double)> observer_;
};

}  // namespace rt
