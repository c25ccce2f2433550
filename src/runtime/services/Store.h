#pragma once
// The progress store "level": integers, booleans and lists of integers under short keys.
//
// Reads see every write at once. A key never written, or holding a value of another type
// than the one asked for, reads as absent. Changes are written to disk at most once per
// tick: the runtime the store is attached to (Runtime::setService<rt::Store>) starts the
// write at the end of the tick, and flush() writes them at once and waits for the disk; the
// lifecycle flushes on deactivate and on exit, and a store going away writes what is left.
// A write that fails is traced and tried again after the next change or flush. Reach it
// with Runtime::service<rt::Store>().
//
// Where the writes happen is chosen when the store is opened. On a worker, the end of a
// tick only encodes the values and hands them over, so no tick waits for the disk; the
// worker writes one state at a time, in order, and a newer state replaces one still
// waiting (never the one being written), so the file always ends with the last state.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/services/Flushable.h"
#include "runtime/services/StoreCodec.h"
#include "runtime/services/StoreFile.h"

namespace rt {

class Store : public Flushable {
public:
    static constexpr const char* kDefaultName = "level";
    // Inline: in the thread that asks (builds without threads, tools). OnWorker: on a
    // thread of the store's own; if none can be started, inline.
    enum class Writing { Inline, OnWorker };

    // Loads the store from a data folder (created when missing), recovering from a
    // damaged file as StoreFile describes.
    static std::shared_ptr<Store> open(const std::string& dir, const std::string& name = kDefaultName,
                                       Writing writing = Writing::Inline);
    // The same over a file made by the caller (tests hold its writes back).
    static std::shared_ptr<Store> open(std::unique_ptr<StoreFile> file, Writing writing);
    // A store that is never written anywhere (headless runs without a data folder).
    static std::shared_ptr<Store> inMemory();
    // Writes what is left and waits for it.
    ~Store() override;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    std::optional<int> getInt(const std::string& key) const;
    std::optional<bool> getBool(const std::string& key) const;
    std::optional<std::vector<int>> getInts(const std::string& key) const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }

    // A key that is not a short word (see storecodec::validKey) is traced and ignored.
    void setInt(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    void setInts(const std::string& key, std::vector<int> value);
    void remove(const std::string& key);
    void clear();

    // Writes pending changes now (again, if the last write failed) and returns only when
    // they are on disk or their write has failed. True when nothing is pending afterwards.
    bool flush();
    bool wantsFlush() const override;
    bool startFlush() override;
    // Something is not yet known to be on disk: changes not handed to the writer yet, a
    // write waiting or under way, or a last write that failed.
    bool dirty() const;
    bool persistent() const { return file_ != nullptr; }
    // Writes happen on a thread of the store's own.
    bool writesOnWorker() const;
    const StoreMap& values() const { return values_; }
    // The file behind the store, or null for an in-memory store.
    const StoreFile* file() const { return file_.get(); }

private:
    class Writer;

    Store();
    void set(const std::string& key, StoreValue v);
    void handOver();
    void reportWrites();

    StoreMap values_;
    std::unique_ptr<StoreFile> file_;
    std::unique_ptr<Writer> writer_;  // declared after file_: it writes to it until it stops
    // Changes have come since the values were last handed to the writer.
    bool changed_ = false;
};

}  // namespace rt
