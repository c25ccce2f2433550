#pragma once
// Named events with listeners identified by (event name, owner, member function).
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Event.h"
#include "Object.h"
#include "Scope.h"

namespace rt {

// Handle of a lambda listener, for removing it later.
using ListenerId = unsigned long long;

class EventTarget : public Object {
public:
    EventTarget();
    ~EventTarget() override;

    // Member-function listener. Registering the same (type, owner, method) twice is one
    // registration. The listener holds the owner alive until it is removed.
    template <class T, class Base>
    void on(const std::string& type, T* owner, void (Base::*method)(Event&)) {
        static_assert(std::is_base_of_v<Base, T>);
        Key k = keyOf(owner, method);
        if (findListener(type, k)) return;
        std::shared_ptr<Object> keep = owner->self();
        addListener(type, k, std::move(keep), [owner, method](Event& e) { (owner->*method)(e); });
    }
    template <class T, class Base>
    void off(const std::string& type, T* owner, void (Base::*method)(Event&)) {
        removeListener(type, keyOf(owner, method));
    }
    template <class T, class Base>
    bool has(const std::string& type, T* owner, void (Base::*method)(Event&)) const {
        return findListener(type, keyOf(owner, method));
    }

    // Lambda listener; identity is the returned handle.
    ListenerId on(const std::string& type, std::function<void(Event&)> fn);
    void off(ListenerId id);

    bool hasEventListener(std::string_view type) const;
    // True while this object has a listener of its own (owner == this) for the type.
    bool listensToItself(std::string_view type) const;
    // Counts every "enterFrame" listener added or removed, and every object dropped while it
    // had one: the runtime looks over its per-frame list again only when this moved.
    static unsigned long long enterFrameChanges();
    // Number of listeners registered on this object, for leak checks.
    size_t listenerCount() const { return listeners_.size(); }
    void removeAllListeners();
    // Removes the listeners registered in the given scope.
    void removeListenersOf(const Scope* scope);

    // Dispatches on this object and, for bubbling events on display objects, up to the stage.
    // Returns false when a listener prevented the default.
    bool dispatchEvent(Event& e);
    bool dispatchEvent(const std::string& type, bool bubbles = false);

    // The next object on the bubbling path (display objects answer their parent).
    virtual EventTarget* bubbleParent() const { return nullptr; }

    struct Key {
        const void* owner = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        ListenerId id = 0;
        bool operator==(const Key& o) const {
            return owner == o.owner && id == o.id && std::memcmp(method, o.method, sizeof method) == 0;
        }
    };

protected:
    // Runs this object's own listeners for e (no bubbling).
    void runListeners(Event& e);

private:
    friend class Runtime;
    // Dispatches a non-bubbling event on this object alone, for a caller that holds it.
    void dispatchHeld(Event& e);

    template <class T, class M>
    static Key keyOf(T* owner, M method) {
        static_assert(sizeof(M) <= sizeof(Key::method));
        Key k;
        k.owner = static_cast<const void*>(owner);
        std::memcpy(k.method, &method, sizeof(M));
        return k;
    }
    struct Listener {
        std::string type;
        Key key;
        std::shared_ptr<Object> owner;
        std::function<void(Event&)> fn;
        ScopePtr scope;
        bool removed = false;
        int running = 0;  // calls of fn under way (a sole listener runs without a snapshot)
    };
    bool findListener(const std::string& type, const Key& k) const;
    void addListener(const std::string& type, Key k, std::shared_ptr<Object> owner,
                     std::function<void(Event&)> fn);
    void removeListener(const std::string& type, const Key& k);
    void listenersChanged(const std::string& type, int delta, bool own = false);
    // A listener removed while it runs is kept here until it returns, as a snapshot would.
    void retireIfRunning(std::shared_ptr<Listener>& l);
    void letGoRetired(const Listener* l);

    std::vector<std::shared_ptr<Listener>> listeners_;
    std::vector<std::shared_ptr<Listener>> retired_;
};

}  // namespace rt
