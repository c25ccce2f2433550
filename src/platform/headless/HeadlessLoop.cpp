#include "platform/headless/HeadlessLoop.h"

#include <chrono>
#include <cmath>

#include "platform/render/Renderer.h"
#include "runtime/Trace.h"

namespace plat {

HeadlessLoop::HeadlessLoop(rt::Runtime& runtime) : rt_(runtime) {}
HeadlessLoop::~HeadlessLoop() = default;

void HeadlessLoop::tickOnce() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point begun;
    if (costObserver_) begun = Clock::now();
    rt_.tick();
    if (everyTick_) render();
    if (costObserver_) costObserver_(std::chrono::duration<double, std::micro>(Clock::now() - begun).count());
}

int HeadlessLoop::runTicks(int n) {
    int done = 0;
    for (; done < n && !rt_.exitRequested(); ++done) tickOnce();
    return done;
}

int HeadlessLoop::ticksFor(double ms) {
    if (!(ms > 0)) return 0;
    // A hair of slack so 1000 ms is 60 ticks, not 61 from rounding.
    return int(std::ceil(ms / rt::Runtime::kTickMs - 1e-9));
}

int HeadlessLoop::advanceMs(double ms) { return runTicks(ticksFor(ms)); }

Renderer& HeadlessLoop::render() {
    bool first = !renderer_;
    if (first) renderer_ = std::make_unique<Renderer>();
    renderer_->render(*rt_.stage());
    if (first) rt::tracef("headless: first frame drawn");  // start-up is measured up to this line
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
