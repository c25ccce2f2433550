#pragma once
// Two renderers fed the same frames: one repaints only what changed, the other draws every
// frame whole. Their pixels must agree on every frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/render/Renderer.h"
#include "runtime/Runtime.h"

namespace rendertest {

struct TwinRenderers {
    plat::Renderer partial, whole;
    TwinRenderers() { whole.setIncremental(false); }

    // Renders a frame with both; on a mismatch names the first differing pixel, how many
    // differ and the boxes that were repainted.
    ::testing::AssertionResult frame(const rt::Stage& stage) {
        partial.render(stage);
        whole.render(stage);
        int differ = 0, fx = -1, fy = -1;
        uint32_t pa = 0, pw = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                uint32_t a = partial.pixel(x, y), b = whole.pixel(x, y);
                if (a == b) continue;
                if (differ++ == 0) fx = x, fy = y, pa = a, pw = b;
            }
        if (differ == 0) return ::testing::AssertionSuccess();
        auto hex = [](uint32_t v) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%08X", v);
            return std::string(buf);
        };
        std::string boxes;
        for (const auto& b : partial.repainted())
            boxes += " [" + std::to_string(b.x0) + "," + std::to_string(b.y0) + " - " +
                     std::to_string(b.x1) + "," + std::to_string(b.y1) + ")";
        return ::testing::AssertionFailure()
               << differ << " pixels differ, first at " << fx << "," << fy << ": " << hex(pa)
               << " repainted vs " << hex(pw) << " whole; repainted:" << boxes;
    }
};

}  // namespace rendertest
