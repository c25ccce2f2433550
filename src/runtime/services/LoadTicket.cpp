/*
 * Ties work in flight to the scope it was started in and brings its answers back to the game
 * thread. begin() makes a ticket that the closing scope cancels; deliver() and deliverFromThread()
 * post a function wrapped so that it runs only if the ticket is still live. Progress readings take
 * the same way, but are merged on the ticket.
 */
#include "runtime/services/LoadTicket.h"

#include <string>

#include "runtime/EventTarget.h"
#include "runtime/Runtime.h"

namespace rt {

std::shared_ptr<LoadTicket> LoadTicket::begin() {
    auto t = std::make_shared<LoadTicket>();
    if (auto* rt = Runtime::current()) t->number = rt->nextRequestNumber();
    const ScopePtr& scope = currentScope();
    t->scope = scope;
    t->scoped = scope != nullptr;
    if (scope) {
        // Weak: a scope that outlives many loads must not keep their tickets.
        std::weak_ptr<std::atomic<bool>> flag = t->cancelled;
        scope->onClose([flag] {
            if (auto f = flag.lock()) f->store(true);
        });
    }
    return t;
}

static std::function<void()> guarded(std::shared_ptr<LoadTicket> ticket, std::function<void()> fn) {
    return [ticket = std::move(ticket), fn = std::move(fn)] {
        // Checked when the posted function runs, not when it is posted, so a cancel in between
        // still drops it.
        if (!ticket->live()) return;
        ScopePtr scope = ticket->scope.lock();
        if (!scope) return fn();
        ScopeGuard g(scope);
        fn();
    };
}

void deliver(Runtime& rt, const std::shared_ptr<LoadTicket>& ticket, std::function<void()> fn) {
    rt.post(guarded(ticket, std::move(fn)));
}

void deliverFromThread(Runtime& rt, const std::shared_ptr<LoadTicket>& ticket, std::function<void()> fn) {
    rt.postFromThread(guarded(ticket, std::move(fn)), "request " + std::to_string(ticket->number));
}

std::function<void(size_t, size_t)> progressRelay(Runtime& rt, const std::shared_ptr<LoadTicket>& ticket,
                                                  std::function<void(size_t, size_t)> onProgress) {
    Runtime* r = &rt;
    return [r, ticket, onProgress = std::move(onProgress)](size_t loaded, size_t total) {
        ticket->loaded = loaded;
        ticket->total = total;
        // Readings of 10, 20 and 30 before the next delivery post once, and that call sees 30.
        if (ticket->progressPending.exchange(true)) return;
        // Progress readings come as they come, also in a replay: how many there are depends
        // on the network's pace, and nothing the game keeps depends on them.
        r->postFromThread(guarded(ticket, [ticket, onProgress] {
            // Cleared before the counts are read, so a reading arriving from here on posts a
            // delivery of its own and the last one is not lost.
            ticket->progressPending = false;
            onProgress(ticket->loaded, ticket->total);
        }));
    };
}

void dispatchProgress(EventTarget& loader, double loaded, double total) {
    Event e(ev::PROGRESS);
    e.bytesLoaded = loaded;
    e.bytesTotal = total;
    loader.dispatchEvent(e);
}

}  // namespace rt
