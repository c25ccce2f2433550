#include "runtime/module/ParseAhead.h"

#include <algorithm>
#include <system_error>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace rt::modread {

namespace {
// Cores this process may run on (a process pinned to two cores has two, whatever the
// machine has).
int usableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1, int(std::thread::hardware_concurrency()));
}

// A level's description parses in two or three large pieces; more workers find nothing.
constexpr int kMaxWorkers = 2;
}  // namespace

struct ParseAhead::Job {
    enum State { Waiting, Running, Done };
    std::string path;
    std::string text;  // until parsed
    size_t bytes = 0;
    State state = Waiting;
    Parsed result;
};

struct ParseAhead::Shared {
    std::mutex m;
    std::condition_variable changed;
    std::vector<std::shared_ptr<Job>> jobs;  // in the order queued
    int running = 0;                          // jobs a worker is parsing
    int workers = 0;                          // live worker threads
    bool closed = false;

    // The next job for a worker: the largest waiting one, since the reader comes to the
    // small early ones soon itself. Called with m held.
    std::shared_ptr<Job> largestWaiting() {
        std::shared_ptr<Job> best;
        for (auto& j : jobs)
            if (j->state == Job::Waiting && (!best || j->bytes > best->bytes)) best = j;
        return best;
    }
    // For the reader while a worker has the file it wants: the waiting job it will come to
    // first. Called with m held.
    std::shared_ptr<Job> firstWaiting() {
        for (auto& j : jobs)
            if (j->state == Job::Waiting) return j;
        return nullptr;
    }
    // Parses a job claimed with m held (state Running); m is released meanwhile.
    void run(const std::shared_ptr<Job>& job, std::unique_lock<std::mutex>& lock) {
        std::string text = std::move(job->text);
        lock.unlock();
        Parsed p = parse(std::move(text));
        lock.lock();
        job->result = std::move(p);
        job->state = Job::Done;
        changed.notify_all();
    }
};

ParseAhead::ParseAhead() : shared_(std::make_shared<Shared>()) {}

ParseAhead::~ParseAhead() {
    std::unique_lock<std::mutex> lock(shared_->m);
    shared_->closed = true;
    shared_->changed.wait(lock, [&] { return shared_->running == 0; });
    shared_->jobs.clear();
}

ParseAhead::Parsed ParseAhead::parse(std::string text) {
    Parsed p;
    try {
        p.doc = YAML::Load(text);
    } catch (...) {
        p.error = std::current_exception();
    }
    p.text = std::move(text);
    return p;
}

void ParseAhead::add(const std::string& path, std::string text) {
    auto job = std::make_shared<Job>();
    job->path = path;
    job->bytes = text.size();
    job->text = std::move(text);
    pendingBytes_ += job->bytes;
    std::lock_guard<std::mutex> lock(shared_->m);
    shared_->jobs.push_back(std::move(job));
}

bool ParseAhead::has(const std::string& path) const {
    std::lock_guard<std::mutex> lock(shared_->m);
    return std::any_of(shared_->jobs.begin(), shared_->jobs.end(),
                       [&](const std::shared_ptr<Job>& j) { return j->path == path; });
}

// The reader parses one waiting file itself, so a worker is started for each one more, up
// to the cores there are. Workers are detached: the reader never joins one that may not
// have started yet (a browser starts threads only between frames), and only waits for
// jobs a worker has begun.
void ParseAhead::start() {
    static const int cores = usableCores();
    const int wanted = std::min(kMaxWorkers, cores - 1);
    std::lock_guard<std::mutex> lock(shared_->m);
    int waiting = 0;
    for (auto& j : shared_->jobs) waiting += j->state == Job::Waiting;
    while (shared_->workers < wanted && waiting > shared_->workers + 1) {
        std::shared_ptr<Shared> shared = shared_;
        try {
            std::thread([shared] {
                std::unique_lock<std::mutex> lock(shared->m);
                while (!shared->closed) {
                    std::shared_ptr<Job> job = shared->largestWaiting();
                    if (!job) break;
                    job->state = Job::Running;
                    ++shared->running;
                    shared->run(job, lock);
                    --shared->running;
                    shared->changed.notify_all();
                }
                --shared->workers;
            }).detach();
        } catch (const std::system_error&) {
            return;  // no thread to be had: the reader parses everything itself
        }
        ++shared_->workers;
    }
}

std::optional<ParseAhead::Parsed> ParseAhead::take(const std::string& path) {
    std::unique_lock<std::mutex> lock(shared_->m);
    auto& jobs = shared_->jobs;
    auto it = std::find_if(jobs.begin(), jobs.end(), [&](const std::shared_ptr<Job>& j) { return j->path == path; });
    if (it == jobs.end()) return std::nullopt;
    std::shared_ptr<Job> job = *it;
    if (job->state == Job::Waiting) {
        job->state = Job::Running;
        shared_->run(job, lock);
    }
    while (job->state != Job::Done) {
        // A worker has it: parse what comes next meanwhile, or wait.
        if (std::shared_ptr<Job> other = shared_->firstWaiting()) {
            other->state = Job::Running;
            shared_->run(other, lock);
        } else {
            shared_->changed.wait(lock);
        }
    }
    jobs.erase(std::find(jobs.begin(), jobs.end(), job));
    pendingBytes_ -= job->bytes;
    return std::move(job->result);
}

}  // namespace rt::modread
