// The progress store written on its worker: the tick only hands the state over, writes land
// in order with the newest waiting state replacing an older one, and flush, the lifecycle
// and a store going away wait for the disk and say truthfully how it went.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/render/SvgGraphic.h"
#include "runtime/Runtime.h"
#include "runtime/Trace.h"
#include "runtime/services/Lifecycle.h"
#include "runtime/services/Store.h"
#include "runtime/services/StoreCodec.h"
#include "services/TempDir.h"

namespace {

using svctest::TempDir;
using Writing = rt::Store::Writing;

// Where the test holds writes back and makes them fail. Shared with the file, so a thread
// may open it while the store that owns the file is going away.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = true;
    bool failing = false;
    bool timedOut = false;
    int started = 0, ended = 0;
    std::vector<std::string> saved;  // what each good write put on disk, in order

    void hold() {
        std::lock_guard<std::mutex> lock(mutex);
        open = false;
    }
    void release() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
    void setFailing(bool on) {
        std::lock_guard<std::mutex> lock(mutex);
        failing = on;
    }
    // Waits (at most a few seconds, so a fault fails instead of hanging) until a count
    // reaches n.
    bool waitFor(const int& count, int n) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return count >= n; });
    }
    int get(const int& count) {
        std::lock_guard<std::mutex> lock(mutex);
        return count;
    }
    bool heldTooLong() {
        std::lock_guard<std::mutex> lock(mutex);
        return timedOut;
    }
    std::vector<std::string> savedSoFar() {
        std::lock_guard<std::mutex> lock(mutex);
        return saved;
    }
};

class GatedFile : public rt::StoreFile {
public:
    GatedFile(const std::string& dir, std::shared_ptr<Gate> gate) : StoreFile(dir, "level"), gate_(std::move(gate)) {}

    bool saveText(const std::string& text, std::string& error) override {
        std::unique_lock<std::mutex> lock(gate_->mutex);
        ++gate_->started;
        gate_->changed.notify_all();
        if (!gate_->changed.wait_for(lock, std::chrono::seconds(10), [&] { return gate_->open; }))
            gate_->timedOut = true;
        bool fail = gate_->failing;
        lock.unlock();
        bool ok = false;
        if (fail)
            error = "no space left (test)";
        else
            ok = StoreFile::saveText(text, error);
        lock.lock();
        ++gate_->ended;
        if (ok) gate_->saved.push_back(text);
        gate_->changed.notify_all();
        return ok;
    }

private:
    std::shared_ptr<Gate> gate_;
};

struct Fixture {
    TempDir dir;
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    rt::Runtime runtime{std::make_shared<rt::FolderAssets>(dir.path()), std::make_shared<plat::SvgFactory>()};
    std::shared_ptr<rt::Store> store;

    explicit Fixture(Writing writing = Writing::OnWorker) {
        store = rt::Store::open(std::make_unique<GatedFile>(dir.path(), gate), writing);
        runtime.setService<rt::Store>(store);
    }
    // A write of punctaj = value handed over by a tick and held at the gate; false if it
    // never started.
    bool holdAWrite(int value) {
        gate->hold();
        store->setInt("punctaj", value);
        runtime.tick();
        return gate->waitFor(gate->started, 1);
    }
    std::optional<int> onDisk(const std::string& key) const { return rt::Store::open(dir.path())->getInt(key); }
    std::string encoded(int punctaj) const { return rt::storecodec::encode({{"punctaj", punctaj}}); }
};

int writeFailures() {
    int n = 0;
    for (const auto& line : rt::traceLog()) n += line.find("store: write failed") != std::string::npos;
    return n;
}

// Ticks until the condition holds: news of the worker's writes reaches the game thread at
// the end of a tick after the write.
bool tickUntil(rt::Runtime& runtime, const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        runtime.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Opens the gate from another thread a moment later, so the caller is already waiting.
struct ReleaseSoon {
    std::thread thread;
    explicit ReleaseSoon(std::shared_ptr<Gate> gate)
        : thread([gate] {
              std::this_thread::sleep_for(std::chrono::milliseconds(30));
              gate->release();
          }) {}
    ~ReleaseSoon() { thread.join(); }
};

TEST(StoreWorker, TheTickReturnsWhileTheWriteIsUnderWay) {
    Fixture f;
    ASSERT_TRUE(f.store->writesOnWorker());
    ASSERT_TRUE(f.holdAWrite(10));
    // The tick is over and the write is still held at the gate.
    EXPECT_EQ(f.gate->get(f.gate->ended), 0);
    EXPECT_FALSE(f.dir.exists("level"));
    EXPECT_TRUE(f.store->dirty());
    f.store->setInt("punctaj", 20);
    f.runtime.runTicks(3);
    EXPECT_EQ(f.store->getInt("punctaj"), 20) << "reads see writes at once";
    f.gate->release();
    EXPECT_TRUE(f.store->flush());
    EXPECT_FALSE(f.store->dirty());
    EXPECT_EQ(f.onDisk("punctaj"), 20);
    EXPECT_FALSE(f.gate->heldTooLong());
}

// Many changes while a write is slow: the one under way finishes, the newest state waiting
// replaces the older ones, and the file ends with the last state (the earlier as backup).
TEST(StoreWorker, ChangesDuringASlowWriteAreCoalescedAndLandInOrder) {
    Fixture f;
    ASSERT_TRUE(f.holdAWrite(1));
    for (int i = 2; i <= 50; ++i) {
        f.store->setInt("punctaj", i);
        f.runtime.tick();
    }
    EXPECT_EQ(f.gate->get(f.gate->started), 1) << "one write at a time";
    f.gate->release();
    ASSERT_TRUE(f.gate->waitFor(f.gate->ended, 2));
    EXPECT_TRUE(f.store->flush());
    EXPECT_EQ(f.gate->savedSoFar(), (std::vector<std::string>{f.encoded(1), f.encoded(50)}));
    EXPECT_EQ(f.onDisk("punctaj"), 50);
    std::string error;
    auto backup = rt::storecodec::decode(f.dir.read("level.bak"), error);
    ASSERT_TRUE(backup) << error;
    EXPECT_EQ(backup->at("punctaj"), rt::StoreValue(1));
}

// Whatever asks for the store to be on disk returns only once it is, though the write was
// already under way when it asked.
TEST(StoreWorker, FlushDeactivateAndExitWaitForTheDisk) {
    struct Case {
        const char* name;
        std::function<void(rt::Store&, rt::Lifecycle&)> act;
    };
    const Case cases[] = {
        {"flush", [](rt::Store& s, rt::Lifecycle&) { EXPECT_TRUE(s.flush()); }},
        {"deactivate", [](rt::Store&, rt::Lifecycle& l) { l.notifyDeactivate(); }},
        {"exit", [](rt::Store&, rt::Lifecycle& l) { l.exit(); }},
    };
    for (const auto& c : cases) {
        Fixture f;
        auto life = rt::make<rt::Lifecycle>(f.runtime);
        f.runtime.setService<rt::Lifecycle>(life);
        ASSERT_TRUE(f.holdAWrite(10)) << c.name;
        f.store->setInt("punctaj", 20);  // not handed over yet
        {
            ReleaseSoon later(f.gate);
            c.act(*f.store, *life);
            EXPECT_EQ(f.onDisk("punctaj"), 20) << c.name;
        }
        EXPECT_FALSE(f.store->dirty()) << c.name;
    }
}

// A failed write is traced by the game thread, is not retried tick after tick, and is
// tried again after the next change or flush; flush says when it failed. Either way of
// writing keeps these promises.
TEST(StoreWorker, AFailedWriteIsReportedAndRetriedAfterAChangeOrAFlush) {
    for (Writing writing : {Writing::Inline, Writing::OnWorker}) {
        SCOPED_TRACE(writing == Writing::Inline ? "inline" : "on the worker");
        Fixture f(writing);
        rt::clearTraceLog();
        f.gate->setFailing(true);
        f.store->setInt("punctaj", 10);
        f.runtime.tick();
        ASSERT_TRUE(tickUntil(f.runtime, [] { return writeFailures() == 1; }));
        f.runtime.runTicks(5);
        EXPECT_EQ(writeFailures(), 1);
        EXPECT_EQ(f.gate->get(f.gate->started), 1) << "nothing new to write";
        EXPECT_TRUE(f.store->dirty());

        EXPECT_FALSE(f.store->flush()) << "a flush that failed says so";
        EXPECT_EQ(f.gate->get(f.gate->started), 2);
        EXPECT_EQ(writeFailures(), 2);
        EXPECT_TRUE(f.store->dirty());

        f.gate->setFailing(false);
        f.store->setInt("punctaj", 20);
        f.runtime.tick();
        ASSERT_TRUE(f.gate->waitFor(f.gate->ended, 3));
        EXPECT_EQ(f.onDisk("punctaj"), 20);
        EXPECT_TRUE(f.store->flush());
        EXPECT_FALSE(f.store->dirty());

        // A flush alone retries too.
        f.gate->setFailing(true);
        f.store->setInt("punctaj", 30);
        EXPECT_FALSE(f.store->flush());
        f.gate->setFailing(false);
        EXPECT_TRUE(f.store->flush());
        EXPECT_EQ(f.onDisk("punctaj"), 30);
        EXPECT_EQ(writeFailures(), 3);
    }
}

// A store let go of with a write under way and more waiting still leaves the last state.
TEST(StoreWorker, AStoreGoingAwayWithAWriteUnderWayLeavesTheLastState) {
    Fixture f;
    ASSERT_TRUE(f.holdAWrite(1));
    f.store->setInt("punctaj", 2);
    f.runtime.tick();
    f.store->setInt("punctaj", 3);
    {
        ReleaseSoon later(f.gate);
        f.runtime.setService<rt::Store>(std::shared_ptr<rt::Store>());
        f.store.reset();
        EXPECT_EQ(f.onDisk("punctaj"), 3);
    }
    EXPECT_FALSE(f.gate->heldTooLong());
}

}  // namespace
