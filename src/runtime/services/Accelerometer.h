#pragma once
// Tilt readings in units of gravity: x > 0 when the device tips to the right, y > 0 when
// its top tips away from the player. Reach it with Runtime::service<rt::Accelerometer>().
// Backends (or tests) feed readings; the game only reads them.
namespace rt {

class Accelerometer {
public:
    double x() const { return x_; }
    double y() const { return y_; }
    void setReading(double x, double y) { x_ = x, y_ = y; }
    // A real sensor or a stand-in (arrow keys) feeds the readings.
    bool available() const { return available_; }
    void setAvailable(bool on) { available_ = on; }

private:
    double x_ = 0, y_ = 0;
    bool available_ = true;
};

}  // namespace rt
