#include "EventTarget.h"

#include <algorithm>

#include "DisplayObject.h"
#include "Runtime.h"

namespace rt {

DisplayObject* Event::currentDisplay() const { return dynamic_cast<DisplayObject*>(currentTarget); }
DisplayObject* Event::targetDisplay() const { return dynamic_cast<DisplayObject*>(target); }

EventTarget::EventTarget() = default;
EventTarget::~EventTarget() = default;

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
    // An object holding a listener on itself would keep itself alive forever.
    if (owner.get() == static_cast<Object*>(this)) owner.reset();
    l->owner = std::move(owner);
    l->fn = std::move(fn);
    l->scope = currentScope();
    listeners_.push_back(std::move(l));
    if (auto me = self()) currentScope()->noteListenerTarget(me);
    listenersChanged(type, +1);
}

void EventTarget::removeListener(const std::string& type, const Key& k) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if ((*it)->type == type && (*it)->key == k) {
            (*it)->removed = true;
            listeners_.erase(it);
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
            listeners_.erase(it);
            listenersChanged(type, -1);
            return;
        }
    }
}

bool EventTarget::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](auto& l) { return l->type == type; });
}

void EventTarget::removeAllListeners() {
    auto old = std::move(listeners_);
    listeners_.clear();
    for (auto& l : old) {
        l->removed = true;
        listenersChanged(l->type, -1);
    }
}

void EventTarget::removeListenersOf(const Scope* scope) {
    std::vector<std::string> gone;
    std::erase_if(listeners_, [&](auto& l) {
        if (l->scope.get() != scope) return false;
        l->removed = true;
        gone.push_back(l->type);
        return true;
    });
    for (auto& t : gone) listenersChanged(t, -1);
}

void EventTarget::listenersChanged(const std::string& type, int delta) {
    if (delta > 0 && type == ev::ENTER_FRAME) {
        if (auto* r = Runtime::current()) {
            if (auto me = selfAs<EventTarget>()) r->noteEnterFrameListener(me);
        }
    }
}

void EventTarget::runListeners(Event& e) {
    if (listeners_.empty()) return;
    // A snapshot: listeners added now wait for the next dispatch, removed ones are skipped.
    std::vector<std::shared_ptr<Listener>> snap;
    snap.reserve(listeners_.size());
    for (auto& l : listeners_)
        if (l->type == e.type) snap.push_back(l);
    for (auto& l : snap) {
        if (l->removed) continue;
        if (l->scope && !l->scope->open()) continue;
        e.currentTarget = this;
        ScopeGuard guard(l->scope);
        l->fn(e);
    }
}

bool EventTarget::dispatchEvent(Event& e) {
    e.target = this;
    // Hold everything on the path: a listener may detach or drop nodes.
    std::vector<std::shared_ptr<Object>> keep;
    std::vector<EventTarget*> path;
    for (EventTarget* t = this; t; t = e.bubbles ? t->bubbleParent() : nullptr) {
        path.push_back(t);
        keep.push_back(t->self());
    }
    for (EventTarget* t : path) {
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
