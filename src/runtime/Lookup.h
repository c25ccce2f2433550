#pragma once
// Lookups of clips by instance name. A name that finds nothing is a content fault:
// strict mode (tests, --strict) throws with the full path asked for; lenient mode writes
// it to the debug trace and hands back a detached stand-in so the game goes on.
#include <memory>
#include <stdexcept>
#include <string>

#include "Clip.h"

namespace rt {

struct ContentFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void setStrict(bool strict);
bool strict();
// Reports a content fault: throws in strict mode, traces otherwise.
void contentFault(const std::string& what);

// Child by a "/"-separated path of instance names below a container.
DisplayPtr findPath(const Container& from, const std::string& path);
// Human-readable path of a node from its tree root ("main/mcInter/mc").
std::string pathOf(const DisplayObject& node);

template <class T = Clip>
std::shared_ptr<T> need(const Container& from, const std::string& path) {
    auto found = std::dynamic_pointer_cast<T>(findPath(from, path));
    if (found) return found;
    contentFault("missing " + path + " under " + pathOf(from));
    return rt::make<T>();
}
template <class T = Clip>
std::shared_ptr<T> need(const std::shared_ptr<Container>& from, const std::string& path) {
    if (!from) {
        contentFault("missing " + path + " under nothing");
        return rt::make<T>();
    }
    return need<T>(*from, path);
}

}  // namespace rt
