/*
 * Loads one text at a time and reports through events. load picks a path by the source (network
 * fetch, refused scheme or application file), and each ends in a queued call to finish. A load is
 * identified by its LoadTicket: progress and finish drop calls whose ticket is no longer ticket_,
 * so close() or a newer load() silences the older one.
 */
#include "runtime/services/TextLoader.h"

#include "runtime/Runtime.h"
#include "runtime/Trace.h"
#include "runtime/services/Url.h"

namespace rt {

TextLoader::TextLoader() { limits_.maxBytes = kDefaultMaxBytes; }

TextLoader::~TextLoader() { close(); }

void TextLoader::close() {
    if (ticket_) ticket_->cancel();
    ticket_.reset();
}

void TextLoader::load(const std::string& source) {
    close();
    source_ = source;
    data_.clear();
    loaded_ = total_ = 0;
    Runtime* rt = Runtime::current();
    // Nothing can be queued without a runtime, so no event follows and loading() stays false.
    if (!rt) {
        tracef("text loader: no runtime for ", source);
        return;
    }
    auto ticket = LoadTicket::begin();
    ticket_ = ticket;
    // Callbacks hold the loader weakly, so a pending load does not keep it alive; self() gives
    // null once it is gone.
    std::weak_ptr<Object> weak = weakSelf();
    auto self = [weak] { return std::static_pointer_cast<TextLoader>(weak.lock()); };

    if (isHttpUrl(source)) {
        auto fetcher = rt->service<HttpFetcher>();
        if (!fetcher) {
            deliver(*rt, ticket, [self, ticket] {
                if (auto me = self()) me->finish(ticket, false, "no network service");
            });
            return;
        }
        HttpFetcher::Request req;
        req.url = source;
        req.limits = limits_;
        req.cancelled = ticket->cancelled;
        req.progress = progressRelay(*rt, ticket, [self, ticket](size_t loaded, size_t total) {
            if (auto me = self()) me->progress(ticket, loaded, total);
        });
        req.done = [rt, ticket, self](FetchResult r) {
            bool ok = r.ok;
            std::string payload = ok ? std::move(r.body) : std::move(r.error);
            deliverFromThread(*rt, ticket, [self, ticket, ok, payload = std::move(payload)]() mutable {
                if (auto me = self()) me->finish(ticket, ok, std::move(payload));
            });
        };
        fetcher->fetch(std::move(req));
        return;
    }
    if (!urlScheme(source).empty()) {
        deliver(*rt, ticket, [self, ticket, source] {
            if (auto me = self()) me->finish(ticket, false, "scheme not allowed: " + source);
        });
        return;
    }
    // Application files are read when the answer is delivered, like a network answer.
    deliver(*rt, ticket, [self, ticket, source, rt] {
        auto me = self();
        if (!me) return;
        std::string why;
        // The limit is read at delivery, so a setLimits call made after load() still applies to an
        // application file.
        auto text = rt->assets().readAtMost(source, me->limits_.maxBytes, why);
        if (!text) return me->finish(ticket, false, "cannot read application file " + why);
        me->progress(ticket, text->size(), text->size());
        // A progress listener may have called close() or load(); finish then sees a different
        // ticket_ and does nothing.
        me->finish(ticket, true, std::move(*text));
    });
}

void TextLoader::progress(const std::shared_ptr<LoadTicket>& t, size_t loaded, size_t total) {
    if (t != ticket_) return;
    loaded_ = static_cast<double>(loaded);
    total_ = static_cast<double>(total);
    dispatchProgress(*this, loaded_, total_);
}

void TextLoader::finish(const std::shared_ptr<LoadTicket>& t, bool ok, std::string dataOrError) {
    if (t != ticket_) return;
    // Cleared before dispatching, so a listener sees loading() false and can start a new load
    // whose ticket is not wiped afterwards.
    ticket_.reset();
    if (ok) {
        data_ = std::move(dataOrError);
        loaded_ = total_ = static_cast<double>(data_.size());
        dispatchEvent(ev::COMPLETE);
    } else {
        tracef("text loader: ", source_, ": ", dataOrError);
        Event e(ev::IO_ERROR);
        e.text = std::move(dataOrError);
        dispatchEvent(e);
    }
}

}  // namespace rt
