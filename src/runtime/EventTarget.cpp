#include "EventTarget.h"

#include <algorithm>
#include <deque>

#include "DisplayObject.h"
#include "Runtime.h"

namespace rt {

DisplayObject* Event::currentDisplay() const { return dynamic_cast<DisplayObject*>(currentTarget); }
DisplayObject* Event::targetDisplay() const { return dynamic_cast<DisplayObject*>(target); }

namespace {
unsigned long long gEnterFrameChanges = 0;
bool isEnterFrame(std::string_view type) { return type == ev::ENTER_FRAME; }
// Event names are short: compared in place rather than through a call to memcmp, once per
// listener per dispatch.
bool sameType(const std::string& a, const std::string& b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    for (size_t i = 0; i < n; ++i)
        if (p[i] != q[i]) return false;
    return true;
}
}  // namespace

unsigned long long EventTarget::enterFrameChanges() { return gEnterFrameChanges; }

EventTarget::EventTarget() = default;
EventTarget::~EventTarget() {
    for (auto& l : listeners_)
        if (isEnterFrame(l->type)) {
            ++gEnterFrameChanges;
            break;
        }
}

bool EventTarget::findListener(const std::string& type, const Key& k) const {
    for (auto& l : listeners_)
        if (!l->removed && l->type == type && l->key == k) return true;
    return false;
}

void EventTarget::addListener(const std::string& type, Key k, std::shared_ptr<Object> owner,
                              std::function<void(Event&)> fn) {
    auto l = std::make_shared<Listener>();
    l->type = type;
    l->key = k;
    // An object holding a listener on itself would keep itself alive forever; the runtime
    // keeps an object that listens to its own per-frame event instead, for as long as it does.
    bool own = owner.get() == static_cast<Object*>(this);
    if (own) owner.reset();
    l->owner = std::move(owner);
    l->fn = std::move(fn);
    l->scope = currentScope();
    listeners_.push_back(std::move(l));
    if (auto me = self()) currentScope()->noteListenerTarget(me);
    listenersChanged(type, +1, own);
}

void EventTarget::removeListener(const std::string& type, const Key& k) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if ((*it)->type == type && (*it)->key == k) {
            (*it)->removed = true;
            std::shared_ptr<Listener> gone = std::move(*it);
            listeners_.erase(it);
            retireIfRunning(gone);
            gone.reset();
            listenersChanged(type, -1);
            return;
        }
    }
}

ListenerId EventTarget::on(const std::string& type, std::function<void(Event&)> fn) {
    static ListenerId next = 0;
    Key k;
    k.id = ++next;
    addListener(type, k, nullptr, std::move(fn));
    return k.id;
}

void EventTarget::off(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if ((*it)->key.id == id && id != 0) {
            std::string type = (*it)->type;
            (*it)->removed = true;
            std::shared_ptr<Listener> gone = std::move(*it);
            listeners_.erase(it);
            retireIfRunning(gone);
            gone.reset();
            listenersChanged(type, -1);
            return;
        }
    }
}

bool EventTarget::hasEventListener(std::string_view type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](auto& l) { return l->type == type; });
}

bool EventTarget::listensToItself(std::string_view type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](auto& l) { return l->type == type && l->key.owner == static_cast<const void*>(this); });
}

void EventTarget::removeAllListeners() {
    auto old = std::move(listeners_);
    listeners_.clear();
    for (auto& l : old) {
        l->removed = true;
        listenersChanged(l->type, -1);
    }
    for (auto& l : old) retireIfRunning(l);
}

void EventTarget::removeListenersOf(const Scope* scope) {
    std::vector<std::string> gone;
    std::erase_if(listeners_, [&](auto& l) {
        if (l->scope.get() != scope) return false;
        l->removed = true;
        gone.push_back(l->type);
        if (l->running > 0) retired_.push_back(l);
        return true;
    });
    for (auto& t : gone) listenersChanged(t, -1);
}

void EventTarget::retireIfRunning(std::shared_ptr<Listener>& l) {
    if (l && l->running > 0) retired_.push_back(std::move(l));
}

void EventTarget::letGoRetired(const Listener* l) {
    auto it = std::find_if(retired_.begin(), retired_.end(), [&](auto& r) { return r.get() == l; });
    if (it == retired_.end()) return;
    // Moved out first: letting it go may drop its owner, whose destructor may come back here.
    std::shared_ptr<Listener> gone = std::move(*it);
    retired_.erase(it);
}

void EventTarget::listenersChanged(const std::string& type, int delta, bool own) {
    if (!isEnterFrame(type)) return;
    ++gEnterFrameChanges;
    if (delta > 0) {
        if (auto* r = Runtime::current()) {
            if (auto me = selfAs<EventTarget>()) r->noteEnterFrameListener(me, own);
        }
    }
}

namespace {
// Scratch lists reused by nested dispatches, so that dispatching allocates nothing once
// the lists have grown. A deque keeps outer levels' lists in place while inner ones grow.
template <class T>
class ScratchPool {
public:
    class Lease {
    public:
        explicit Lease(ScratchPool& p) : pool_(p) {
            if (pool_.lists_.size() <= pool_.depth_) pool_.lists_.emplace_back();
            list_ = &pool_.lists_[pool_.depth_++];
        }
        ~Lease() {
            list_->clear();
            --pool_.depth_;
        }
        std::vector<T>& operator*() { return *list_; }
        std::vector<T>* operator->() { return list_; }

    private:
        ScratchPool& pool_;
        std::vector<T>* list_;
    };

private:
    std::deque<std::vector<T>> lists_;
    size_t depth_ = 0;
};
}  // namespace

void EventTarget::runListeners(Event& e) {
    if (listeners_.empty()) return;
    // Most objects have one listener for a type (a flake's per-frame step): its snapshot
    // is that listener alone, with no list to fill.
    const std::shared_ptr<Listener>* only = nullptr;
    size_t matching = 0;
    for (auto& l : listeners_)
        if (sameType(l->type, e.type) && ++matching == 1) only = &l;
    if (matching == 0) return;
    if (matching == 1) {
        Listener* l = only->get();
        if (l->removed) return;
        if (l->scope && !l->scope->open()) return;
        e.currentTarget = this;
        struct Running {
            EventTarget& target;
            Listener& l;
            ~Running() {
                if (--l.running == 0 && !target.retired_.empty()) target.letGoRetired(&l);
            }
        } running{*this, *l};
        ++l->running;
        ScopeGuard guard(l->scope, ScopeGuard::borrow);  // the listener is held while it runs
        l->fn(e);
        return;
    }
    static thread_local ScratchPool<std::shared_ptr<Listener>> pool;
    // A snapshot: listeners added now wait for the next dispatch, removed ones are skipped.
    ScratchPool<std::shared_ptr<Listener>>::Lease snap(pool);
    for (auto& l : listeners_)
        if (sameType(l->type, e.type)) snap->push_back(l);
    for (auto& l : *snap) {
        if (l->removed) continue;
        if (l->scope && !l->scope->open()) continue;
        e.currentTarget = this;
        ScopeGuard guard(l->scope, ScopeGuard::borrow);  // the listener is held while it runs
        l->fn(e);
    }
}

void EventTarget::dispatchHeld(Event& e) {
    e.target = this;
    runListeners(e);
    e.currentTarget = nullptr;
}

bool EventTarget::dispatchEvent(Event& e) {
    e.target = this;
    if (!e.bubbles) {
        auto keep = self();  // a listener may drop the last other reference
        runListeners(e);
        e.currentTarget = nullptr;
        return !e.isDefaultPrevented();
    }
    using Step = std::pair<EventTarget*, std::shared_ptr<Object>>;
    static thread_local ScratchPool<Step> pool;
    // Hold everything on the path: a listener may detach or drop nodes.
    ScratchPool<Step>::Lease path(pool);
    for (EventTarget* t = this; t; t = e.bubbles ? t->bubbleParent() : nullptr) path->emplace_back(t, t->self());
    for (auto& [t, keep] : *path) {
        t->runListeners(e);
        if (e.propagationStopped()) break;
    }
    e.currentTarget = nullptr;
    return !e.isDefaultPrevented();
}

bool EventTarget::dispatchEvent(const std::string& type, bool bubbles) {
    Event e(type, bubbles);
    return dispatchEvent(e);
}

}  // namespace rt
