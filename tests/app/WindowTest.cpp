/*
 * Tests the program's window from two sides. The clock and pointer-mapping tests call FixedStep
 * and StageFit directly with tables of cases. The window tests start the whole program as a child
 * process on a private X server, which lives as long as the test's Xvfb object, and they skip when
 * that server did not come up. The pixel test needs its steps in order: a headless run saves the
 * reference picture, the windowed game starts, its window is dumped while it still runs, and the
 * two pictures are compared.
 */
#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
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
    // Each elapsed time gives the ticks due at that call, and what is left over is carried on: two
    // halves of a step give 0, then 1. At most five ticks come from one call, so 1000 ms, worth 60
    // steps, gives 5.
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
        // Less than one step may stay pending, even after a stall; a larger remainder would come
        // out as extra ticks on the next call.
        EXPECT_LT(clock.pending(), step);
    }
}

TEST(AppWindowClock, StageStretchesToTheWindowOnEachAxis) {
    struct Case {
        int w, h;
        double wx, wy, sx, sy;
    };
    // Each axis scales on its own to the 800 by 480 stage: in a 400 by 960 window, x 100 becomes
    // 100 * 800 / 400 = 200 and y 480 becomes 480 * 480 / 960 = 240.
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

// Xvfb on a free display number, stopped with the test. The server picks the number
// itself (-displayfd), so tests that start one at the same moment never share a display.
class Xvfb {
public:
    Xvfb() {
        // An early return leaves pid_ at 0, so running() is false and the tests skip instead of
        // failing.
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        std::vector<std::string> args{"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // The child gets the pipe's write end as descriptor 3, the number passed after -displayfd.
        posix_spawn_file_actions_adddup2(&fa, fds[1], 3);
        pid_t pid = 0;
        bool spawned = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&fa);
        // The parent must drop its own write end: with it open, a server that dies early would
        // never give end of file, and the read loop would sit out its timeout.
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        // The number, then a line break, once the server is ready; nothing within 5 s: none.
        while (spawned && poll(&p, 1, 5000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        // Only a line break proves that the number arrived whole. "99" and a line break give the
        // display ":99"; a timeout or an end of file leaves another character in c, and the child
        // is stopped and reaped below.
        if (spawned && c == '\n' && !number.empty()) {
            pid_ = pid;
            display_ = ":" + number;
        } else if (spawned) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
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

// Starts a program with stdout and stderr into files; 0 when it could not be started.
pid_t spawnLogged(std::vector<std::string> args, const std::vector<std::string>& env, const std::string& log) {
    // argv and cenv hold pointers into the strings of args and envs, so those vectors must not
    // change before the spawn. Both lists end in a null pointer, as posix_spawn requires.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) envs.emplace_back(*e);
    envs.insert(envs.end(), env.begin(), env.end());
    std::vector<char*> cenv;
    for (auto& e : envs) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // Standard output is discarded; only standard error reaches the log, which is emptied first.
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // After a failed spawn the value of pid is unspecified, so it is set to 0 for the callers'
    // check. The program is found by its path alone, without a search through PATH.
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), cenv.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

int waitExit(pid_t pid) {
    int st = 0;
    // Blocks until the child ends and reaps it. A child killed by a signal has no exit code and
    // gives -1, which cannot pass for success.
    return waitpid(pid, &st, 0) == pid && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// The pixels of an X window dump as 0xRRGGBB words; empty when the file is not one xwd
// writes for a true-colour screen.
std::vector<uint32_t> readXwd(const std::string& path, int& w, int& h) {
    std::string d = apptest::slurp(path);
    // The fixed part of the header is 25 words of four bytes; a shorter file is refused before any
    // field is read.
    if (d.size() < 100) return {};
    // Header words are stored high byte first, so they are put together byte by byte, whatever the
    // byte order of the machine.
    auto field = [&](int i) {
        const auto* b = reinterpret_cast<const unsigned char*>(d.data()) + i * 4;
        return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    };
    w = int(field(4));
    h = int(field(5));
    uint32_t bigEndian = field(7), bitsPerPixel = field(11), stride = field(12), colours = field(19);
    // The pixels follow the header, whose length is field 0, and a colour table of 12 bytes an
    // entry: a 100-byte header with 256 entries would put them at 3172.
    size_t bytes = bitsPerPixel / 8, start = field(0) + size_t(colours) * 12;
    if ((bytes != 3 && bytes != 4) || d.size() < start + size_t(stride) * size_t(h)) return {};
    std::vector<uint32_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stride bytes apart, which can be more than w * bytes when they are padded.
            const auto* p = reinterpret_cast<const unsigned char*>(d.data()) + start + size_t(y) * stride + size_t(x) * bytes;
            uint32_t v = 0;
            // With four bytes a pixel, 33 22 11 00 read low byte first and 00 11 22 33 read high
            // byte first both give 0x112233.
            for (size_t i = 0; i < bytes; ++i) v |= uint32_t(p[i]) << (8 * (bigEndian ? bytes - 1 - i : i));
            px.push_back(v & 0xFFFFFF);
        }
    return px;
}

// What a player sees in the window is what the renderer drew: the frames reach the
// screen unscaled, unconverted and whole, however SDL is asked to show them.
TEST(AppWindow, ShowsThePixelsTheRendererDrew) {
    Xvfb x;
    if (!x.running()) GTEST_SKIP() << "Xvfb is not available";
    if (access("/usr/bin/xwd", X_OK) != 0) GTEST_SKIP() << "xwd is not available";
    apptest::FixtureAssets assets;
    std::string drawn = assets.file("drawn.png"), shown = assets.file("shown.xwd"), log = assets.file("window.log");
    // The reference is taken after one second and the window is dumped at another moment; they can
    // be compared because the fixture's picture stands still by then.
    auto h = apptest::runVessa({"--headless", "--assets", assets.dir(), "--module", "Fix", "--seconds", "1",
                                "--screenshot", drawn});
    ASSERT_EQ(h.status, 0) << h.err;

    std::vector<std::string> env{"DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy"};
    pid_t game = spawnLogged({VESSA_BIN, "--trace", "--assets", assets.dir(), "--module", "Fix", "--seconds", "3"},
                             env, log);
    ASSERT_NE(game, 0);
    // Waits up to 5 s (200 times 25 ms) for the log line. Running out of time does not fail here;
    // the dump and the comparison judge the result.
    for (int i = 0; i < 200 && apptest::slurp(log).find("window: first frame shown") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // The fixture stops on its third frame; by now it has.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // The dump has to happen within the game's three seconds, as xwd finds the window by its
    // title.
    pid_t dump = spawnLogged({"/usr/bin/xwd", "-name", "Vessa", "-silent", "-out", shown}, env, log + ".xwd");
    ASSERT_NE(dump, 0);
    // The dump must have ended before its file is read. Waiting for the game as well reaps it and
    // checks that it closed normally.
    EXPECT_EQ(waitExit(dump), 0) << apptest::slurp(log + ".xwd");
    EXPECT_EQ(waitExit(game), 0) << apptest::slurp(log);

    int w = 0, ht = 0;
    std::vector<uint32_t> screen = readXwd(shown, w, ht);
    ASSERT_EQ(w, 800);
    ASSERT_EQ(ht, 480);
    ASSERT_FALSE(screen.empty());
    cairo_surface_t* png = cairo_image_surface_create_from_png(drawn.c_str());
    // Cairo reports a missing or broken file through the status of the surface, not through a null
    // pointer.
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    const auto* data = cairo_image_surface_get_data(png);
    int stride = cairo_image_surface_get_stride(png);
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < ht; ++y)
        for (int x0 = 0; x0 < w; ++x0) {
            uint32_t want;
            // Cairo keeps each pixel as a 32-bit word in the machine's byte order. The top byte is
            // not colour, so the comparison masks it off.
            std::memcpy(&want, data + size_t(y) * size_t(stride) + size_t(x0) * 4, 4);
            // differ counts every mismatch, but only the first one sets the position shown in the
            // failure message.
            if ((want & 0xFFFFFF) != screen[size_t(y) * size_t(w) + size_t(x0)] && differ++ == 0) {
                firstX = x0;
                firstY = y;
            }
        }
    cairo_surface_destroy(png);
    EXPECT_EQ(differ, 0) << "first at " << firstX << "," << firstY;
}

}  // namespace
