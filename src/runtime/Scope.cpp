#include "Scope.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "EventTarget.h"

namespace rt {

void Scope::noteListenerTarget(const std::shared_ptr<Object>& target) {
    if (!target || !open_) return;
    auto [it, added] = listenerTargets_.try_emplace(target.get(), target);
    if (!added) {
        it->second = target;  // the address may have been reused by a new object
        return;
    }
    // Keep the table short: drop dead entries whenever it has doubled.
    if (listenerTargets_.size() >= purgeAt_) {
        std::erase_if(listenerTargets_, [](auto& kv) { return kv.second.expired(); });
        purgeAt_ = std::max<size_t>(64, listenerTargets_.size() * 2);
    }
}

void Scope::close() {
    if (!open_) return;
    open_ = false;
    auto targets = std::move(listenerTargets_);
    for (auto& [raw, w] : targets) {
        if (auto t = std::dynamic_pointer_cast<EventTarget>(w.lock())) t->removeListenersOf(this);
    }
    auto closers = std::move(closers_);
    for (auto& c : closers) c();
}

namespace {
// What code runs in: a pointer to a scope reference that lives while it is current (a guard's
// own copy, a listener's scope, or the base). Guards change the pointer, not the reference
// counts. The base lives in a slot; a base set while guards are active gets a new slot, so
// guards made before it go back to the base they found, until no guard is left.
struct ScopeState {
    std::vector<std::unique_ptr<ScopePtr>> bases;
    const ScopePtr* current = nullptr;
    int guards = 0;
    ScopeState() {
        bases.push_back(std::make_unique<ScopePtr>(std::make_shared<Scope>("app")));
        current = bases.back().get();
    }
};
ScopeState& state() {
    static thread_local ScopeState st;
    return st;
}
// With no guard left, only the base and the slot current now (a guard's way back) are needed.
void trimBases(ScopeState& st) {
    const ScopePtr* base = st.bases.back().get();
    const ScopePtr* current = st.current;
    std::erase_if(st.bases, [&](const std::unique_ptr<ScopePtr>& b) { return b.get() != base && b.get() != current; });
}
}  // namespace

void setBaseScope(ScopePtr s) {
    auto& st = state();
    ScopePtr b = s ? std::move(s) : std::make_shared<Scope>("app");
    if (st.guards == 0 && st.bases.back().get() == st.current)
        *st.bases.back() = std::move(b);
    else
        st.bases.push_back(std::make_unique<ScopePtr>(std::move(b)));
    st.current = st.bases.back().get();
    if (st.guards == 0) trimBases(st);
}

const ScopePtr& currentScope() { return *state().current; }

ScopeGuard::ScopeGuard(const ScopePtr& s) : held_(s) { enter(held_ ? &held_ : nullptr); }
ScopeGuard::ScopeGuard(const ScopePtr& s, Borrow) { enter(s ? &s : nullptr); }

void ScopeGuard::enter(const ScopePtr* s) {
    auto& st = state();
    saved_ = st.current;
    ++st.guards;
    st.current = s ? s : st.bases.back().get();
}

ScopeGuard::~ScopeGuard() {
    auto& st = state();
    st.current = saved_;
    if (--st.guards == 0 && st.bases.size() > 1) trimBases(st);
}

}  // namespace rt
