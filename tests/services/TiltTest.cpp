// Arrow keys tilt the desktop's accelerometer while they are held.
#include <gtest/gtest.h>

#include "platform/desktop/DesktopTilt.h"

namespace {

TEST(DesktopTiltKeys, HeldArrowsGiveReadingsAndReleaseLevels) {
    constexpr double k = plat::DesktopTilt::kKeyTilt;
    struct Step {
        rt::Key key;
        bool down;
        double x, y;
    } steps[] = {
        {rt::Key::Left, true, -k, 0},  {rt::Key::Up, true, -k, k},    {rt::Key::Right, true, 0, k},
        {rt::Key::Left, false, k, k},  {rt::Key::Other, true, k, k},  {rt::Key::Up, false, k, 0},
        {rt::Key::Down, true, k, -k},  {rt::Key::Right, false, 0, -k}, {rt::Key::Down, false, 0, 0},
    };
    auto accel = std::make_shared<rt::Accelerometer>();
    plat::DesktopTilt tilt(accel);
    // One tilt object lives through all rows, so each row expects the result of every key still
    // held. After Left and Up, pressing Right cancels Left and x becomes 0; releasing Left then
    // leaves x at k. Reordering rows changes the expected values.
    for (const auto& s : steps) {
        tilt.onKey(s.key, s.down);
        // The pointer difference prints the index of the failing row.
        EXPECT_DOUBLE_EQ(accel->x(), s.x) << &s - steps;
        EXPECT_DOUBLE_EQ(accel->y(), s.y) << &s - steps;
    }
}

}  // namespace
