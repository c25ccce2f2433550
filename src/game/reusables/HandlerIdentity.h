#pragma once
// What makes two handlers "the same handler": the same callable type holding the same
// bytes, so the same function, or the same lambda expression with the same captures (such
// as one capturing only `this`). Handlers that cannot be compared that way (std::function,
// closures holding strings or shared pointers) are each one of a kind.
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

namespace reusables {

struct HandlerIdentity {
    std::type_index type{typeid(void)};
    std::string bytes;
    bool comparable = false;

    template <class F>
    static HandlerIdentity of(const F& f) {
        using D = std::decay_t<F>;
        HandlerIdentity id;
        if constexpr (std::is_trivially_copyable_v<D> && !std::is_empty_v<D>) {
            id.type = typeid(D);
            id.bytes.assign(reinterpret_cast<const char*>(&f), sizeof(D));
            id.comparable = true;
        } else if constexpr (std::is_empty_v<D>) {
            id.type = typeid(D);
            id.comparable = true;
        }
        return id;
    }

    bool sameAs(const HandlerIdentity& o) const {
        return comparable && o.comparable && type == o.type && bytes == o.bytes;
    }
};

}  // namespace reusables
