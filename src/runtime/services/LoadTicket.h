#pragma once
// What a loader shares with work in flight: a cancel flag that the loader, its
// destruction and the closing of the scope it was started in all set, so an answer
// that arrives late is dropped instead of reaching a dead loader or an unloaded module.
#include <atomic>
#include <functional>
#include <memory>

#include "runtime/Scope.h"

namespace rt {

class Runtime;

struct LoadTicket {
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
    // One progress delivery in flight at a time; later readings overwrite these.
    std::atomic<bool> progressPending{false};
    std::atomic<size_t> loaded{0}, total{0};
    // Weak, so a request abandoned on the worker thread never ends a scope's life there.
    std::weak_ptr<Scope> scope;
    bool scoped = false;
    // The request's number in the order the game made it (0 without a runtime): its answer's
    // key, so a replay delivers it on the tick the recorded run did.
    unsigned long long number = 0;

    bool live() const {
        if (cancelled->load()) return false;
        if (!scoped) return true;
        auto s = scope.lock();
        return s && s->open();
    }
    void cancel() { cancelled->store(true); }

    // A ticket bound to the scope current now: closing that scope cancels it.
    static std::shared_ptr<LoadTicket> begin();
};

// Runs fn on the game thread at a later tick while the ticket is still live, in the
// ticket's scope. deliverFromThread may be called from any thread.
void deliver(Runtime& rt, const std::shared_ptr<LoadTicket>& ticket, std::function<void()> fn);
void deliverFromThread(Runtime& rt, const std::shared_ptr<LoadTicket>& ticket, std::function<void()> fn);

// A fetch's progress callback for the worker thread: readings are kept on the ticket and
// handed to onProgress on the game thread, one delivery in flight at a time.
std::function<void(size_t, size_t)> progressRelay(Runtime& rt, const std::shared_ptr<LoadTicket>& ticket,
                                                  std::function<void(size_t, size_t)> onProgress);

class EventTarget;
// Dispatches "progress" on a loader with its byte counts.
void dispatchProgress(EventTarget& loader, double loaded, double total);

}  // namespace rt
