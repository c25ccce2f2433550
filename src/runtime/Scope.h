#pragma once
// Ownership of timers, tweens, sounds, listeners and timelines by content module.
//
// Code always runs in a scope: a module's document class is built in the module's
// scope, and every callback runs in the scope that registered it. Unloading a module
// closes its scope, which releases everything made in it.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

class Object;

class Scope {
public:
    explicit Scope(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool open() const { return open_; }

    // Things that must be released when the scope closes register a closer.
    // The closer runs once, at close(); it must not throw.
    void onClose(std::function<void()> closer) { closers_.push_back(std::move(closer)); }
    // Objects with listeners made in this scope; close() strips those listeners.
    void noteListenerTarget(const std::shared_ptr<Object>& target);
    void close();

private:
    std::string name_;
    bool open_ = true;
    size_t purgeAt_ = 64;
    std::vector<std::function<void()>> closers_;
    std::unordered_map<const Object*, std::weak_ptr<Object>> listenerTargets_;
};

using ScopePtr = std::shared_ptr<Scope>;

// The scope code runs in right now; the application scope when no module code runs.
const ScopePtr& currentScope();
// Sets the scope code runs in when no guard is active (the runtime's application scope).
void setBaseScope(ScopePtr s);

// Runs code in a scope for as long as it lives (null: the application scope). Guards end in
// the reverse order of their making.
class ScopeGuard {
public:
    explicit ScopeGuard(const ScopePtr& s);
    // Without a reference of its own, for a caller whose s outlives the guard unchanged (a
    // listener's scope while it runs): no reference count is touched.
    enum Borrow { borrow };
    ScopeGuard(const ScopePtr& s, Borrow);
    ~ScopeGuard();
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
    void enter(const ScopePtr* s);
    ScopePtr held_;
    const ScopePtr* saved_ = nullptr;
};

}  // namespace rt
