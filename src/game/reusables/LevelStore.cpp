#include "game/reusables/LevelStore.h"

#include "runtime/Runtime.h"
#include "runtime/Trace.h"

namespace reusables {

namespace {
// The attached store, or null; never attaches one.
std::shared_ptr<rt::Store> attached() {
    rt::Runtime* runtime = rt::Runtime::current();
    return runtime ? runtime->service<rt::Store>() : nullptr;
}
}  // namespace

rt::Store& LevelStore::store() const {
    rt::Runtime& runtime = rt::Runtime::get();
    if (auto s = runtime.service<rt::Store>()) return *s;
    // Attached to the runtime so that every later reader sees what was written.
    rt::trace("VarClass: no progress store attached, keeping progress in memory only");
    auto s = rt::Store::inMemory();
    runtime.setService<rt::Store>(s);
    return *s;
}

std::optional<int> LevelStore::getInt(const std::string& key) const {
    auto s = attached();
    return s ? s->getInt(key) : std::nullopt;
}
std::optional<bool> LevelStore::getBool(const std::string& key) const {
    auto s = attached();
    return s ? s->getBool(key) : std::nullopt;
}
std::optional<std::vector<int>> LevelStore::getInts(const std::string& key) const {
    auto s = attached();
    return s ? s->getInts(key) : std::nullopt;
}
bool LevelStore::has(const std::string& key) const {
    auto s = attached();
    return s && s->has(key);
}

std::vector<int> LevelStore::intsOr(const std::string& key, std::vector<int> fallback) const {
    if (auto v = getInts(key)) return *v;
    return fallback;
}

void LevelStore::raiseInt(const std::string& key, int value) const {
    auto v = getInt(key);
    if (!v || *v < value) setInt(key, value);
}

void LevelStore::sceneDefaults(const std::string& suffix) const {
    auto key = [&](char kind, int n) { return std::string(1, kind) + std::to_string(n) + suffix; };
    if (!has(key('l', 1))) {
        setInt(key('l', 1), 1);
        for (int n = 2; n <= 4; ++n) setInt(key('l', n), 0);
    }
    if (!has(key('f', 1))) {
        for (int n = 1; n <= 4; ++n) setBool(key('f', n), true);
    }
}

}  // namespace reusables
