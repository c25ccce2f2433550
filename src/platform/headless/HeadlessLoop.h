#pragma once
// Runs the runtime without a window: the clock moves only when asked, by ticks or by
// milliseconds, as fast as the machine goes. Frames are drawn only for screenshots,
// or after every tick when asked. Nothing here reads real time (but the optional cost
// record of benchmarks), so two runs with the same seed and input are the same to the byte.
#include <memory>
#include <string>
#include <functional>

#include "runtime/Runtime.h"

namespace plat {

class Renderer;

class HeadlessLoop {
public:
    explicit HeadlessLoop(rt::Runtime& runtime);
    ~HeadlessLoop();
    HeadlessLoop(const HeadlessLoop&) = delete;
    HeadlessLoop& operator=(const HeadlessLoop&) = delete;

    rt::Runtime& runtime() { return rt_; }

    // Draw after every tick (to measure or to watch pixels); off by default.
    void setRenderEveryTick(bool on) { everyTick_ = on; }
    // Benchmarks: told the cost of every tick (update, and drawing when on) in microseconds,
    // right after it: wall-clock time, and the game thread's own CPU time (which leaves out
    // other programs taking the core, and waits); unset: nothing is timed.
    void onTickCost(std::function<void(double wallUs, double cpuUs)> f) { costObserver_ = std::move(f); }

    // Both stop early once the game asked to exit. They return the ticks run.
    int runTicks(int n);
    // Ticks until at least ms of game time have passed since the call.
    int advanceMs(double ms);
    static int ticksFor(double ms);

    // Draws the current frame and writes it as PNG.
    bool screenshot(const std::string& path, std::string& error);
    // Draws the current frame (made on first use).
    Renderer& render();

private:
    void tickOnce();

    rt::Runtime& rt_;
    std::unique_ptr<Renderer> renderer_;
    bool everyTick_ = false;
    bool firstDrawn_ = false;
    std::function<void(double, double)> costObserver_;
};

}  // namespace plat
