/*
 * Loads one picture at a time, from the network or from the application's files, and shows it as a
 * child. load() checks the source, gets the bytes, has them decoded and posts the result to the
 * game thread, where finish() swaps the bitmap in or reports the error. Each load has its own
 * ticket, and only the one held in ticket_ may change the loader, so answers to an abandoned load
 * fall away.
 */
#include "runtime/services/PictureLoader.h"

#include <future>

#include "runtime/Runtime.h"
#include "runtime/Trace.h"
#include "runtime/services/ImageDecoder.h"
#include "runtime/services/Url.h"

namespace rt {

PictureLoader::PictureLoader() { limits_.maxBytes = kDefaultMaxBytes; }

PictureLoader::~PictureLoader() { close(); }

void PictureLoader::close() {
    if (ticket_) ticket_->cancel();
    ticket_.reset();
}

void PictureLoader::unload() {
    close();
    if (content_) removeChild(content_);
    content_.reset();
}

void PictureLoader::load(const std::string& source) {
    close();
    source_ = source;
    loaded_ = total_ = 0;
    Runtime* rt = Runtime::current();
    if (!rt) {
        tracef("picture loader: no runtime for ", source);
        return;
    }
    auto ticket = LoadTicket::begin();
    ticket_ = ticket;
    std::weak_ptr<Object> weak = weakSelf();
    // Callbacks hold the loader weakly and lock it on use, so a load in flight does not keep it
    // alive.
    auto self = [weak] { return std::static_pointer_cast<PictureLoader>(weak.lock()); };
    // Failures are posted too, so ioError comes after load() has returned, and listeners may be
    // added after the call.
    auto fail = [&](std::string why) {
        deliver(*rt, ticket, [self, ticket, why] {
            if (auto me = self()) me->finish(ticket, nullptr, why);
        });
    };

    auto decoder = rt->service<ImageDecoder>();
    if (!decoder) return fail("no picture decoder");
    int maxW = maxW_, maxH = maxH_;

    if (isHttpUrl(source)) {
        auto fetcher = rt->service<HttpFetcher>();
        if (!fetcher) return fail("no network service");
        HttpFetcher::Request req;
        req.url = source;
        req.limits = limits_;
        req.cancelled = ticket->cancelled;
        req.progress = progressRelay(*rt, ticket, [self, ticket](size_t loaded, size_t total) {
            if (auto me = self()) me->progress(ticket, loaded, total);
        });
        // Decoding happens here, on the worker, so a big picture never stalls a frame.
        req.done = [rt, ticket, self, decoder, maxW, maxH](FetchResult r) {
            BitmapDataPtr data;
            std::string error = std::move(r.error);
            // A cancelled load skips the decoding, since its delivery would be dropped anyway.
            if (r.ok && !ticket->cancelled->load()) data = decoder->decodePng(r.body, maxW, maxH, error);
            deliverFromThread(*rt, ticket, [self, ticket, data, error] {
                if (auto me = self()) me->finish(ticket, data, error);
            });
        };
        fetcher->fetch(std::move(req));
        return;
    }
    if (!urlScheme(source).empty()) return fail("scheme not allowed: " + source);

    // A packaged picture is read now and decoded on a thread of its own while this tick and
    // the next go on (a few pictures on the title screen took 5-9 ms of one tick); it is
    // delivered on the next tick as before, waiting for the decoding if it is not done.
    std::string why;
    auto bytes = rt->assets().readAtMost(source, limits_.maxBytes, why);
    if (!bytes) return fail("cannot read application file " + why);
    struct Decoded {
        BitmapDataPtr data;
        std::string error;
    };
    // Taken before the bytes are moved into the decoding function.
    const size_t size = bytes->size();
    auto decode = [decoder, bytes = std::move(*bytes), maxW, maxH] {
        Decoded d;
        d.data = decoder->decodePng(bytes, maxW, maxH, d.error);
        return d;
    };
    // Where the decoder does not use threads, the work is deferred and runs inside get() below, on
    // the game thread. The future is shared because the posted function must be copyable.
    std::shared_future<Decoded> decoded =
        std::async(decoder->decodesOnThreads() ? std::launch::async : std::launch::deferred, std::move(decode)).share();
    deliver(*rt, ticket, [self, ticket, size, decoded] {
        auto me = self();
        if (!me) return;
        // A progress listener may close the loader or start another load; finish() then finds
        // another ticket and does nothing.
        me->progress(ticket, size, size);
        const Decoded& d = decoded.get();
        me->finish(ticket, d.data, d.error);
    });
}

void PictureLoader::progress(const std::shared_ptr<LoadTicket>& t, size_t loaded, size_t total) {
    if (t != ticket_) return;
    loaded_ = static_cast<double>(loaded);
    total_ = static_cast<double>(total);
    dispatchProgress(*this, loaded_, total_);
}

void PictureLoader::finish(const std::shared_ptr<LoadTicket>& t, BitmapDataPtr data, std::string error) {
    if (t != ticket_) return;
    // Cleared before any event goes out, so loading() is already false for listeners and a load
    // they start keeps its new ticket.
    ticket_.reset();
    if (!data) {
        if (error.empty()) error = "no picture";
        tracef("picture loader: ", source_, ": ", error);
        Event e(ev::IO_ERROR);
        e.text = std::move(error);
        dispatchEvent(e);
        return;
    }
    // The old picture goes only now that a new one is there; a failed load leaves it showing.
    if (content_) removeChild(content_);
    content_ = rt::make<Bitmap>(std::move(data));
    addChild(content_);
    dispatchEvent(ev::COMPLETE);
}

}  // namespace rt
