#include "game/reusables/LevelStore.h"

#include "runtime/Runtime.h"
#include "runtime/Trace.h"

namespace reusables {

rt::Store& LevelStore::store() const {
    rt::Runtime& runtime = rt::Runtime::get();
    if (auto s = runtime.service<rt::Store>()) return *s;
    // Attached to the runtime so that every later reader sees the same data.
    rt::trace("VarClass: no progress store attached, keeping progress in memory only");
    auto s = rt::Store::inMemory();
    runtime.setService<rt::Store>(s);
    return *s;
}

std::vector<int> LevelStore::intsOr(const std::string& key, std::vector<int> fallback) const {
    if (auto v = getInts(key)) return *v;
    return fallback;
}

void LevelStore::raiseInt(const std::string& key, int value) const {
    auto v = getInt(key);
    if (!v || *v < value) setInt(key, value);
}

}  // namespace reusables
