#include "Scope.h"

#include <algorithm>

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
ScopePtr& base() {
    static thread_local ScopePtr b = std::make_shared<Scope>("app");
    return b;
}
ScopePtr& current() {
    static thread_local ScopePtr cur = base();
    return cur;
}
}  // namespace

void setBaseScope(ScopePtr s) {
    base() = s ? std::move(s) : std::make_shared<Scope>("app");
    current() = base();
}

const ScopePtr& currentScope() { return current(); }

// Moves rather than copies where it can: a guard runs around every listener call.
ScopeGuard::ScopeGuard(const ScopePtr& s) {
    ScopePtr& cur = current();
    if (&s == &cur) {  // guarding the scope that is current already
        saved_ = cur;
        if (!cur) cur = base();
        return;
    }
    saved_ = std::move(cur);
    cur = s ? s : base();
}
ScopeGuard::~ScopeGuard() { current() = std::move(saved_); }

}  // namespace rt
