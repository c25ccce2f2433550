#pragma once
// The progress store "level": integers, booleans and lists of integers under short keys.
//
// Reads see every write at once. A key never written, or holding a value of another type
// than the one asked for, reads as absent. Changes are written to disk at most once per
// tick: the runtime the store is attached to (Runtime::setService<rt::Store>) writes them at
// the end of the tick, and flush() writes them at once; the lifecycle flushes on deactivate
// and on exit, and a store going away writes what is left. A write that fails is tried again
// after the next change or flush. Reach it with Runtime::service<rt::Store>().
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

    // Loads the store from a data folder (created when missing), recovering from a
    // damaged file as StoreFile describes.
    static std::shared_ptr<Store> open(const std::string& dir, const std::string& name = kDefaultName);
    // A store that is never written anywhere (headless runs without a data folder).
    static std::shared_ptr<Store> inMemory();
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

    // Writes pending changes now. True when nothing is pending afterwards.
    bool flush() override;
    // Changes have come since the last attempt to write.
    bool wantsFlush() const override { return dirty_ && !waiting_; }
    bool dirty() const { return dirty_; }
    bool persistent() const { return file_ != nullptr; }
    const StoreMap& values() const { return values_; }
    // The file behind the store, or null for an in-memory store.
    const StoreFile* file() const { return file_.get(); }

private:
    Store() = default;
    void set(const std::string& key, StoreValue v);
    void changed();

    StoreMap values_;
    std::unique_ptr<StoreFile> file_;
    bool dirty_ = false;
    // The last write failed and nothing has changed since: the end of a tick does not retry.
    bool waiting_ = false;
};

}  // namespace rt
