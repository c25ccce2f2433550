/*
 * Drives the runtime by hand, one tick at a time. Requests in milliseconds become a tick count,
 * and each tick goes through tickOnce(), which may also draw and time it. The renderer is made at
 * the first draw and kept, so runs that never draw do not pay for one.
 */
#include "platform/headless/HeadlessLoop.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/render/Renderer.h"
#include "runtime/Trace.h"

namespace plat {

HeadlessLoop::HeadlessLoop(rt::Runtime& runtime) : rt_(runtime) {}
HeadlessLoop::~HeadlessLoop() = default;

void HeadlessLoop::tickOnce() {
    if (!costObserver_) {
        rt_.tick();
        if (everyTick_) render();
        return;
    }
    auto cpuNow = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
    };
    using Clock = std::chrono::steady_clock;
    Clock::time_point begun = Clock::now();
    double cpuBegun = cpuNow();
    rt_.tick();
    if (everyTick_) render();
    costObserver_(std::chrono::duration<double, std::micro>(Clock::now() - begun).count(), cpuNow() - cpuBegun);
}

int HeadlessLoop::runTicks(int n) {
    int done = 0;
    // Exit is checked before each tick, so the tick that asks for it still counts; n of zero or
    // less runs none.
    for (; done < n && !rt_.exitRequested(); ++done) tickOnce();
    return done;
}

int HeadlessLoop::ticksFor(double ms) {
    // Written this way round so that NaN also gives 0.
    if (!(ms > 0)) return 0;
    // A hair of slack so 1000 ms is 60 ticks, not 61 from rounding.
    return int(std::ceil(ms / rt::Runtime::kTickMs - 1e-9));
}

int HeadlessLoop::advanceMs(double ms) { return runTicks(ticksFor(ms)); }

Renderer& HeadlessLoop::render() {
    if (!renderer_) renderer_ = std::make_unique<Renderer>();
    renderer_->render(*rt_.stage());
    // Start-up is measured up to this line: the first frame with anything drawn on it.
    const auto& st = renderer_->stats();
    // Frames with no blits leave the flag unset, so the trace line waits for a later one and
    // appears once.
    if (!firstDrawn_ && st.straightBlits + st.resampledBlits > 0) {
        firstDrawn_ = true;
        rt::tracef("headless: first frame drawn");
    }
    return *renderer_;
}

bool HeadlessLoop::screenshot(const std::string& path, std::string& error) {
    if (!render().writePng(path)) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

}  // namespace plat
