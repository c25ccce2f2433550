#pragma once
// A service that keeps changes to write out later. The runtime writes every attached one
// that asks for it at the end of a tick, so the service itself never reaches for the
// runtime or its clock.
namespace rt {

class Flushable {
public:
    virtual ~Flushable() = default;
    // Changes have come since the last attempt to write them.
    virtual bool wantsFlush() const = 0;
    // Writes what is pending; false when it could not (it is tried again after the next
    // change, or when flushed directly).
    virtual bool flush() = 0;
};

}  // namespace rt
