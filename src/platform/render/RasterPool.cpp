#include "platform/render/RasterPool.h"

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <hb.h>

#include <algorithm>
#include <cstdlib>

#include "platform/render/SvgGraphic.h"

namespace plat {

namespace {
std::atomic<size_t> gQueued{0}, gDrawnAhead{0}, gTakenFinished{0}, gDrawnOnGameThread{0};
std::atomic<long long> gWaitedNs{0};

// Cores this process may run on (an affinity mask, as taskset sets, counts).
int usableCores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1, int(std::thread::hardware_concurrency()));
}
}  // namespace

// Not lower: the game thread sometimes waits for a worker, and a worker far down waits behind
// every other busy thread (the sound decoder) then. (On Linux a thread's nice value is its
// own.)
void lowerThisThread() {
#if defined(__linux__)
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 5);
#endif
}

RasterPool& RasterPool::shared() {
    // One core stays the game thread's; with only one, the worker still draws between its ticks.
    // Never destroyed: a process that ends mid-drawing does not wait for the queue.
    static RasterPool* pool = [] {
        // HarfBuzz frees its list of languages when the process exits, and librsvg shapes
        // the text of a drawing through it: met here first, HarfBuzz's exit handler is
        // registered before the pool's, so it runs after the drawings in progress are done.
        hb_language_get_default();
        auto* p = new RasterPool(std::clamp(usableCores() - 1, 1, 2));
        std::atexit([] { shared().stopAtExit(); });
        return p;
    }();
    return *pool;
}

void RasterPool::stopAtExit() {
    std::unique_lock<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
    later_.clear();
    wake_.notify_all();
    // Only the drawings begun: the libraries they use are let go after this.
    idle_.wait(lock, [&] { return busy_ == 0; });
}

RasterPool::RasterPool(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

RasterPool::~RasterPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void RasterPool::submit(std::weak_ptr<const SvgGraphic> graphic, double scale, bool later) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        (later ? later_ : jobs_).push_back({std::move(graphic), scale});
    }
    ++gQueued;
    wake_.notify_one();
}

void RasterPool::drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [&] { return (!anyJob() || stopping_) && busy_ == 0; });
}

void RasterPool::work() {
    lowerThisThread();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || anyJob(); });
        if (stopping_) return;
        auto& from = jobs_.empty() ? later_ : jobs_;
        Job job = std::move(from.front());
        from.pop_front();
        ++busy_;
        lock.unlock();
        if (auto g = job.graphic.lock())
            if (g->drawQueued(job.scale)) ++gDrawnAhead;
        // The last owner may be this thread: the drawing is freed here, outside the lock.
        job.graphic.reset();
        lock.lock();
        --busy_;
        if ((!anyJob() || stopping_) && busy_ == 0) idle_.notify_all();
    }
}

RasterPool::Stats RasterPool::stats() {
    Stats s;
    s.queued = gQueued;
    s.drawnAhead = gDrawnAhead;
    s.takenFinished = gTakenFinished;
    s.drawnOnGameThread = gDrawnOnGameThread;
    s.waitedMs = double(gWaitedNs.load()) / 1e6;
    return s;
}

void RasterPool::resetStats() {
    gQueued = gDrawnAhead = gTakenFinished = gDrawnOnGameThread = 0;
    gWaitedNs = 0;
}

void RasterPool::noteTaken(bool finished) { ++(finished ? gTakenFinished : gDrawnOnGameThread); }

void RasterPool::noteWait(double us) { gWaitedNs += (long long)(us * 1000); }

}  // namespace plat
