#pragma once
// A few worker threads that draw SVG bitmaps ahead of their first use, so a screen's first
// frame takes them finished instead of waiting for librsvg. Work is done in the order asked,
// jobs for later after the others; a drawing gone before a worker reaches it is skipped.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

class SvgGraphic;

// Puts the calling worker a little below the game thread, so where the two meet on one core
// the frame mostly goes first.
void lowerThisThread();

class RasterPool {
public:
    // What the game thread met, for benchmarks: bitmaps taken finished, planned ones it drew
    // itself because no worker had begun them, and the time it waited for a worker.
    struct Stats {
        size_t queued = 0, drawnAhead = 0, takenFinished = 0, drawnOnGameThread = 0;
        double waitedMs = 0;
    };

    // The process's pool, started on first use with one worker per spare core (at most 2).
    static RasterPool& shared();

    // A job asked for later than now (the shell's last screen, while a level plays) waits
    // behind every other.
    void submit(std::weak_ptr<const SvgGraphic> graphic, double scale, bool later = false);
    // Blocks until every job asked for so far is done or skipped.
    void drain();
    size_t workers() const { return threads_.size(); }

    static Stats stats();
    static void resetStats();
    static void noteTaken(bool finished);
    static void noteWait(double us);

    ~RasterPool();
    RasterPool(const RasterPool&) = delete;
    RasterPool& operator=(const RasterPool&) = delete;

private:
    explicit RasterPool(int threads);
    void work();
    // At exit: no more jobs, and the drawings in progress finished.
    void stopAtExit();

    struct Job {
        std::weak_ptr<const SvgGraphic> graphic;
        double scale;
    };
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_, later_;
    bool anyJob() const { return !jobs_.empty() || !later_.empty(); }
    size_t busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace plat
