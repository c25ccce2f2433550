/*
 * Keeps the values in memory on the game thread and passes encoded copies of them to a writer,
 * which saves them inline or on its own thread. Setters only mark a change; startFlush() hands the
 * state over and returns, while flush() also waits until the writer is idle. The writer's mutex
 * guards the queued text, the flags and the errors, and the values themselves are never shared
 * with the worker. Failures wait in the writer until the store traces them from the thread that
 * flushes.
 */
#include "runtime/services/Store.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "runtime/Trace.h"

namespace rt {

// Writes encoded states to the file, in the caller's thread or on a thread of its own. The
// trace belongs to the game thread, so failures are kept here until the store reports them.
class Store::Writer {
public:
    Writer(StoreFile& file, Writing writing) : file_(file) {
        if (writing != Writing::OnWorker) return;
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error& e) {
            tracef("store: no thread for writing (", e.what(), "), writing in the tick instead");
        }
    }

    // Writes what is still waiting, then stops.
    ~Writer() {
        // Without a thread nothing can be waiting, since hand() has already written it.
        if (!thread_.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        work_.notify_one();
        thread_.join();
    }

    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool onWorker() const { return thread_.joinable(); }

    void hand(std::string text) {
        if (!onWorker()) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Set here because write() expects it and clears it at the end.
                writing_ = true;
            }
            write(text);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // A state still waiting is older than this one and never needs writing.
            queued_ = std::move(text);
        }
        work_.notify_one();
    }

    void waitUntilIdle() {
        std::unique_lock<std::mutex> lock(mutex_);
        // Both conditions are needed: a newer state may be queued while an older one is being
        // written.
        idle_.wait(lock, [this] { return !queued_ && !writing_; });
    }

    bool busy() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return queued_ || writing_;
    }
    // The last write that ended failed, and nothing is waiting or under way.
    bool needsRetry() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return failed_ && !queued_ && !writing_;
    }
    bool failed() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return failed_;
    }
    bool hasNews() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return !errors_.empty();
    }
    std::vector<std::string> takeErrors() {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(errors_, {});
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            work_.wait(lock, [this] { return queued_ || stopping_; });
            // Reached with nothing queued only when stopping, so a state handed over just before
            // the end is still written.
            if (!queued_) return;
            std::string text = std::move(*queued_);
            queued_.reset();
            // Set under the same lock that empties the queue, so a waiter never sees the writer
            // idle between the two.
            writing_ = true;
            // Released during the disk write, so hand() and the state queries do not wait for it.
            lock.unlock();
            write(text);
            lock.lock();
        }
    }

    // Called with writing_ set and the lock not held.
    void write(const std::string& text) {
        std::string error;
        bool ok = false;
        // An exception leaving the worker's function would end the program, and writing_ would
        // stay set for those waiting.
        try {
            ok = file_.saveText(text, error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            writing_ = false;
            failed_ = !ok;
            if (!ok) errors_.push_back(error.empty() ? "unknown error" : error);
        }
        idle_.notify_all();
    }

    StoreFile& file_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable work_, idle_;
    std::optional<std::string> queued_;
    bool writing_ = false;
    bool failed_ = false;
    bool stopping_ = false;
    std::vector<std::string> errors_;
};

Store::Store() = default;

std::shared_ptr<Store> Store::open(const std::string& dir, const std::string& name, Writing writing) {
    return open(std::make_unique<StoreFile>(dir, name), writing);
}

std::shared_ptr<Store> Store::open(std::unique_ptr<StoreFile> file, Writing writing) {
    std::shared_ptr<Store> s(new Store());
    // Read before the writer exists, so loading never overlaps a write.
    s->values_ = file->load();
    s->file_ = std::move(file);
    s->writer_ = std::make_unique<Writer>(*s->file_, writing);
    return s;
}

std::shared_ptr<Store> Store::inMemory() { return std::shared_ptr<Store>(new Store()); }

Store::~Store() {
    if (dirty()) flush();
}

template <class T>
static std::optional<T> getAs(const StoreMap& values, const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<int> Store::getInt(const std::string& key) const { return getAs<int>(values_, key); }
std::optional<bool> Store::getBool(const std::string& key) const { return getAs<bool>(values_, key); }
std::optional<std::vector<int>> Store::getInts(const std::string& key) const {
    return getAs<std::vector<int>>(values_, key);
}

void Store::set(const std::string& key, StoreValue v) {
    if (!storecodec::validKey(key)) {
        tracef("store: key \"", key, "\" refused");
        return;
    }
    auto it = values_.find(key);
    // Setting the value a key already has marks no change and so causes no write.
    if (it != values_.end() && it->second == v) return;
    values_[key] = std::move(v);
    changed_ = true;
}

void Store::setInt(const std::string& key, int value) { set(key, value); }
void Store::setBool(const std::string& key, bool value) { set(key, value); }
void Store::setInts(const std::string& key, std::vector<int> value) {
    if (value.size() > storecodec::kMaxListLength) {
        tracef("store: list \"", key, "\" too long, refused");
        return;
    }
    set(key, std::move(value));
}

void Store::remove(const std::string& key) {
    if (values_.erase(key)) changed_ = true;
}

void Store::clear() {
    if (values_.empty()) return;
    values_.clear();
    changed_ = true;
}

// A failed write alone does not ask for a flush, so a failing disk is not tried again every tick.
// Its unreported error does ask, once, so that startFlush() traces it.
bool Store::wantsFlush() const { return changed_ || (writer_ && writer_->hasNews()); }

bool Store::dirty() const { return changed_ || (writer_ && (writer_->busy() || writer_->failed())); }

bool Store::writesOnWorker() const { return writer_ && writer_->onWorker(); }

void Store::handOver() {
    // From here on the writer answers for this state; if its write fails, failed() keeps the store
    // dirty.
    changed_ = false;
    if (writer_) writer_->hand(storecodec::encode(values_));
}

void Store::reportWrites() {
    if (!writer_) return;
    for (const auto& error : writer_->takeErrors()) tracef("store: write failed, will retry: ", error);
}

bool Store::startFlush() {
    if (changed_) handOver();
    reportWrites();
    // With a worker, the write just handed over may still be under way, so this can be the outcome
    // of the one before.
    return !writer_ || !writer_->failed();
}

bool Store::flush() {
    if (!writer_) {
        changed_ = false;
        return true;
    }
    // Unlike startFlush(), this also writes unchanged values again after a failure.
    if (changed_ || writer_->needsRetry()) handOver();
    writer_->waitUntilIdle();
    reportWrites();
    return !changed_ && !writer_->failed();
}

}  // namespace rt
