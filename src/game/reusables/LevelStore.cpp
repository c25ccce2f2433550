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

struct Domain {
    int lo, hi;
};

// Five digit boxes show a score; every score is a multiple of 10 and never below 0.
constexpr int kMaxScore = 99990;

// What the game can ever have written under a key. A stored file is outside input: a value
// beyond these (an old version, a hand edit, a damaged but well-formed file) is brought into
// range when read, so no "state + 1" can overflow. The file keeps it until the game writes.
std::optional<Domain> domainOf(const std::string& key) {
    if (key == "punctaj" || key == "arrPunctaj") return Domain{0, kMaxScore};
    if (key == "level1" || key == "level2") return Domain{0, 2};
    // Scene states: l1..l4 of level 1, l1_1..l4_1 of level 2.
    if (key.size() >= 2 && key[0] == 'l' && key[1] >= '1' && key[1] <= '4' &&
        (key.size() == 2 || key.substr(2) == "_1"))
        return Domain{0, 2};
    return std::nullopt;
}

int intoDomain(const std::string& key, int v, Domain d) {
    if (v >= d.lo && v <= d.hi) return v;
    int kept = v < d.lo ? d.lo : d.hi;
    rt::tracef("store: ", key, " = ", v, " is outside ", d.lo, "..", d.hi, "; read as ", kept);
    return kept;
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
    auto v = s ? s->getInt(key) : std::nullopt;
    if (v) {
        if (auto d = domainOf(key)) return intoDomain(key, *v, *d);
    }
    return v;
}
std::optional<bool> LevelStore::getBool(const std::string& key) const {
    auto s = attached();
    return s ? s->getBool(key) : std::nullopt;
}
std::optional<std::vector<int>> LevelStore::getInts(const std::string& key) const {
    auto s = attached();
    auto v = s ? s->getInts(key) : std::nullopt;
    if (v) {
        if (auto d = domainOf(key))
            for (int& x : *v) x = intoDomain(key, x, *d);
    }
    return v;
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
