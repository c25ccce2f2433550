#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "FixtureModule.h"
#include "RunBinary.h"
#include "platform/sdl/FixedStep.h"
#include "platform/sdl/StageFit.h"

extern char** environ;

namespace {

TEST(AppWindowClock, CatchesUpWithinABoundAndNeverStretchesATick) {
    struct Case {
        std::vector<double> elapsed;
        std::vector<int> ticks;
    };
    const double step = 1000.0 / 60;
    const Case cases[] = {
        {{step, step, step}, {1, 1, 1}},
        {{step / 2, step / 2, step / 2}, {0, 1, 0}},
        {{3 * step + 1}, {3}},
        {{1000}, {5}},                   // a stalled second: five ticks, the rest dropped
        {{1000, step}, {5, 1}},          // ... and no rush afterwards
        {{0, -5, step}, {0, 0, 1}},      // a clock going backwards adds nothing
    };
    for (const auto& c : cases) {
        plat::FixedStep clock(step, 5);
        std::vector<int> got;
        for (double e : c.elapsed) got.push_back(clock.advance(e));
        EXPECT_EQ(got, c.ticks) << c.elapsed.front();
        EXPECT_LT(clock.pending(), step);
    }
}

TEST(AppWindowClock, StageStretchesToTheWindowOnEachAxis) {
    struct Case {
        int w, h;
        double wx, wy, sx, sy;
    };
    const Case cases[] = {
        {800, 480, 400, 240, 400, 240},
        {1600, 480, 1600, 480, 800, 480},
        {400, 960, 100, 480, 200, 240},
        {1024, 768, 512, 384, 400, 240},
    };
    for (const auto& c : cases) {
        plat::StageFit fit{c.w, c.h};
        rt::Point p = fit.toStage(c.wx, c.wy);
        EXPECT_DOUBLE_EQ(p.x, c.sx) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(p.y, c.sy) << c.w << "x" << c.h;
    }
}

// Xvfb on a free display number, stopped with the test.
class Xvfb {
public:
    Xvfb() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        for (int n = 90; n < 110 && !pid_; ++n) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
            display_ = ":" + std::to_string(n);
            std::vector<std::string> args{"/usr/bin/Xvfb", display_, "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            pid_t pid = 0;
            if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) continue;
            for (int i = 0; i < 100; ++i) {
                if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                    pid_ = pid;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (!pid_) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
    }
    ~Xvfb() {
        if (!pid_) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool running() const { return pid_ != 0; }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

TEST(AppWindow, OpensUnderXvfbAndClosesAfterItsGameTime) {
    Xvfb x;
    if (!x.running()) GTEST_SKIP() << "Xvfb is not available";
    apptest::FixtureAssets assets;
    auto r = apptest::runVessa({"--assets", assets.dir(), "--module", "Fix", "--seconds", "1"},
                               {"DISPLAY=" + x.display(), "WAYLAND_DISPLAY", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
