#include "Object.h"

namespace rt {

namespace detail {
std::shared_ptr<void>& pendingSelf() {
    static thread_local std::shared_ptr<void> pending;
    return pending;
}
}  // namespace detail

Object::Object() {
    auto& pending = detail::pendingSelf();
    if (pending) {
        // Alias the control block of the storage make<T>() prepared; from here on the
        // object can hand out strong references to itself, even in constructors.
        self_ = std::shared_ptr<Object>(pending, this);
        pending.reset();
    }
}

Object::~Object() = default;

}  // namespace rt
