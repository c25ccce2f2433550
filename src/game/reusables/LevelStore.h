#pragma once
// Handle of the progress store "level": the store attached to the running runtime. Reading
// never changes anything: without a store every key reads as absent. The first write to a
// runtime without a store attaches an in-memory one (traced), so the game still runs; its
// progress is then lost at exit. Absent keys stay absent: the typed readers only supply the
// caller's fallback, they never write it.
#include <optional>
#include <string>
#include <vector>

#include "runtime/services/Store.h"

namespace reusables {

class LevelStore {
public:
    // The store to write to (attached first when there is none).
    rt::Store& store() const;
    rt::Store* operator->() const { return &store(); }
    rt::Store& operator*() const { return store(); }

    std::optional<int> getInt(const std::string& key) const;
    std::optional<bool> getBool(const std::string& key) const;
    std::optional<std::vector<int>> getInts(const std::string& key) const;
    bool has(const std::string& key) const;

    int intOr(const std::string& key, int fallback) const { return getInt(key).value_or(fallback); }
    bool boolOr(const std::string& key, bool fallback) const { return getBool(key).value_or(fallback); }
    std::vector<int> intsOr(const std::string& key, std::vector<int> fallback) const;

    void setInt(const std::string& key, int value) const { store().setInt(key, value); }
    void setBool(const std::string& key, bool value) const { store().setBool(key, value); }
    void setInts(const std::string& key, std::vector<int> value) const { store().setInts(key, std::move(value)); }
    // Raises an integer key to at least value (an absent key counts as below it).
    void raiseInt(const std::string& key, int value) const;
    // The scene keys of a level when they were never written: l1..l4 = 1, 0, 0, 0 and
    // f1..f4 = true, each group guarded by its first key alone. The suffix names the
    // level's keys ("" for level 1, "_1" for level 2: l1_1, f1_1, ...).
    void sceneDefaults(const std::string& suffix = "") const;
};

}  // namespace reusables
