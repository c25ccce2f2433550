#include "runtime/services/Store.h"

#include "runtime/Trace.h"

namespace rt {

std::shared_ptr<Store> Store::open(const std::string& dir, const std::string& name) {
    std::shared_ptr<Store> s(new Store());
    s->file_ = std::make_unique<StoreFile>(dir, name);
    s->values_ = s->file_->load();
    return s;
}

std::shared_ptr<Store> Store::inMemory() { return std::shared_ptr<Store>(new Store()); }

Store::~Store() {
    if (dirty_) flush();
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
    if (it != values_.end() && it->second == v) return;
    values_[key] = std::move(v);
    changed();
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
    if (values_.erase(key)) changed();
}

void Store::clear() {
    if (values_.empty()) return;
    values_.clear();
    changed();
}

void Store::changed() {
    dirty_ = true;
    waiting_ = false;
}

bool Store::flush() {
    if (!dirty_) return true;
    if (!file_) {
        dirty_ = false;
        return true;
    }
    std::string error;
    if (!file_->save(values_, error)) {
        tracef("store: write failed, will retry: ", error);
        waiting_ = true;
        return false;
    }
    dirty_ = false;
    waiting_ = false;
    return true;
}

}  // namespace rt
