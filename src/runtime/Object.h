#pragma once
// Base of every runtime object that can own listeners or be owned by them.
//
// Objects are always shared-owned. rt::make<T>() gives an object a shared
// self-reference that is valid already inside its constructor, so game classes
// can register listeners on themselves while they are being built (a listener
// keeps its owner alive).
#include <functional>
#include <memory>
#include <utility>

namespace rt {

class Object;

namespace detail {
// Control block handed from make<T>() to the Object base constructor.
std::shared_ptr<void>& pendingSelf();
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A strong reference to this object; empty only for objects not made by rt::make.
    std::shared_ptr<Object> self() const { return self_.lock(); }
    template <class T>
    std::shared_ptr<T> selfAs() const {
        return std::static_pointer_cast<T>(self());
    }
    std::weak_ptr<Object> weakSelf() const { return self_; }
    // Made by rt::make and alive: self() would give it (without taking a reference).
    bool madeShared() const { return !self_.expired(); }

private:
    std::weak_ptr<Object> self_;
};

template <class T, class... A>
std::shared_ptr<T> make(A&&... args) {
    // Storage whose control block exists before T is constructed.
    struct Holder {
        alignas(T) unsigned char buf[sizeof(T)];
        bool live = false;
        ~Holder() {
            if (live) reinterpret_cast<T*>(buf)->~T();
        }
    };
    auto holder = std::make_shared<Holder>();
    auto& pending = detail::pendingSelf();
    auto saved = std::move(pending);
    pending = holder;
    T* obj;
    try {
        obj = new (holder->buf) T(std::forward<A>(args)...);
    } catch (...) {
        pending = std::move(saved);
        throw;
    }
    holder->live = true;
    pending = std::move(saved);
    return std::shared_ptr<T>(holder, obj);
}

// A callback that runs obj's member while obj lives, without keeping obj alive. For handing
// to helpers the caller itself holds (a voice player, a score table): a strong reference
// there would make a cycle that outlives the module.
template <class T, class Base>
std::function<void()> callback(T* obj, void (Base::*method)()) {
    static_assert(std::is_base_of_v<Base, T>);
    std::weak_ptr<Object> alive = obj->weakSelf();
    return [alive, obj, method] {
        if (auto keep = alive.lock()) (obj->*method)();
    };
}

}  // namespace rt
