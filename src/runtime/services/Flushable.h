#pragma once
// A service that keeps changes to write out later. The runtime writes every attached one
// that asks for it at the end of a tick, so the service itself never reaches for the
// runtime or its clock.
namespace rt {

class Flushable {
public:
    virtual ~Flushable() = default;
    // Changes have come since the last attempt to write them (or there is news of a write
    // to report).
    virtual bool wantsFlush() const = 0;
    // The runtime's end-of-tick call: starts writing what is pending. A service that writes
    // on a worker returns without waiting for the disk, so the tick never does; such a
    // service offers its own way to wait (Store::flush). False when the write is already
    // known to have failed (it is tried again after the next change, or when flushed
    // directly).
    virtual bool startFlush() = 0;
};

}  // namespace rt
