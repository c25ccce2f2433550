/*
 * Fetches http and https bodies on one worker thread with libcurl's multi interface. fetch()
 * queues a request and wakes the worker; run() empties the queue, starts a Transfer for each
 * request not cancelled, drives them together and passes results to done. m_ guards the queue, the
 * in-flight count, the stop flag and multi_, and is released before done is called, so done may
 * call fetch() again. If libcurl cannot be used, failUntilStopped() answers with the reason.
 * Destruction joins the worker and drops unfinished requests without calling done.
 */
#include "platform/desktop/CurlFetcher.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <map>
#include <memory>

#include "runtime/services/Url.h"

namespace plat {

namespace {

// libcurl, with the thirty-odd libraries it brings (TLS, IDN, LDAP, ...), is loaded by the
// worker when it starts rather than with the program: loading them cost about 7 ms of
// every start-up, before the first frame, for requests that come later.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    std::string error;  // why it could not be loaded; empty when it was
};

// Loaded and initialised once for the process; never unloaded (other threads may hold it).
const Curl& curl() {
    // A static local is initialised once even if several threads arrive together. When error is
    // set, some pointers may be null, so run() tests it before calling through them.
    static const Curl lib = [] {
        Curl c;
        void* h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            const char* why = dlerror();
            c.error = std::string("no network library: ") + (why ? why : "libcurl.so.4 not found");
            return c;
        }
        bool all = true;
        // Each pointer's type comes from curl's own header, and the cast gives dlsym's untyped
        // address that type. A single missing symbol leaves all false.
        auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(h, name));
            all = all && fn;
        };
        get(c.global_init, "curl_global_init");
        get(c.easy_init, "curl_easy_init");
        get(c.easy_setopt, "curl_easy_setopt");
        get(c.easy_getinfo, "curl_easy_getinfo");
        get(c.easy_strerror, "curl_easy_strerror");
        get(c.easy_cleanup, "curl_easy_cleanup");
        get(c.multi_init, "curl_multi_init");
        get(c.multi_add_handle, "curl_multi_add_handle");
        get(c.multi_remove_handle, "curl_multi_remove_handle");
        get(c.multi_perform, "curl_multi_perform");
        get(c.multi_info_read, "curl_multi_info_read");
        get(c.multi_poll, "curl_multi_poll");
        get(c.multi_wakeup, "curl_multi_wakeup");
        get(c.multi_cleanup, "curl_multi_cleanup");
        if (!all) {
            c.error = "no network library: libcurl.so.4 is too old (curl_multi_poll and curl_multi_wakeup are needed)";
        } else if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            c.error = "no network library: libcurl did not initialise";
        }
        return c;
    }();
    return lib;
}

}  // namespace

// One request under way. It must keep its address while curl works on it, since start() hands curl
// raw pointers to it and to curlError; running therefore holds it by unique_ptr.
struct CurlFetcher::Transfer {
    Request req;
    CURL* easy = nullptr;
    std::string body;
    std::string error;
    char curlError[CURL_ERROR_SIZE] = {};
    size_t announced = 0;
    bool tooLarge = false;

    // The handle is freed before the members it points to are destroyed. It must have been removed
    // from the multi handle by then.
    ~Transfer() {
        if (easy) curl().easy_cleanup(easy);
    }

    // Taking fewer bytes than offered makes curl end the transfer. With a limit of 1000 and 900
    // held, a block of 200 is refused whole and tooLarge tells finish() why.
    static size_t onData(char* data, size_t size, size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t bytes = size * n;
        if (t->req.cancelled && t->req.cancelled->load()) return 0;
        // Streamed bodies without a length are bounded here, not only by the header.
        if (t->body.size() + bytes > t->req.limits.maxBytes) {
            t->tooLarge = true;
            return 0;
        }
        t->body.append(data, bytes);
        if (t->req.progress) t->req.progress(t->body.size(), t->announced);
        return bytes;
    }

    // A non-zero return aborts the transfer. An unknown total arrives as 0, so announced stays 0
    // and progress then receives 0 as the expected size.
    static int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* t = static_cast<Transfer*>(user);
        if (t->req.cancelled && t->req.cancelled->load()) return 1;
        if (total > 0) {
            t->announced = static_cast<size_t>(total);
            if (t->announced > t->req.limits.maxBytes) {
                t->tooLarge = true;
                return 1;
            }
        }
        return 0;
    }
};

// Started in the body, when all members are already built, because run() uses them at once.
CurlFetcher::CurlFetcher() { worker_ = std::thread([this] { run(); }); }

CurlFetcher::~CurlFetcher() {
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
        wakeWorker();
    }
    // Joined after the lock is released: the worker needs m_ to see stop_.
    worker_.join();
}

// Call with m_ held: run() clears multi_ under that lock before freeing it, so the handle cannot
// vanish during the wake-up. Before multi_ is set, a queued request simply waits for the worker's
// first look at the queue.
void CurlFetcher::wakeWorker() {
    if (multi_) curl().multi_wakeup(static_cast<CURLM*>(multi_));
    else wake_.notify_all();
}

// A refusal calls done on the caller's thread before fetch() returns; other results come from the
// worker. Once stop_ is set, the request is dropped without done.
void CurlFetcher::fetch(Request request) {
    auto failNow = [&](const std::string& why) {
        rt::FetchResult r;
        r.error = why;
        if (request.done) request.done(std::move(r));
    };
    if (!rt::isHttpUrl(request.url)) return failNow("only http and https are fetched");
    {
        std::lock_guard<std::mutex> lock(m_);
        if (stop_) return;
        // Waiting and started requests count together. The request is moved only when accepted, so
        // failNow() can still use it after a refusal.
        if (incoming_.size() + inFlight_ >= kMaxRequests) {
            // Outside the lock below: done may post work.
        } else {
            incoming_.push_back(std::move(request));
            wakeWorker();
            return;
        }
    }
    failNow("too many requests");
}

void CurlFetcher::failUntilStopped(const std::string& why) {
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !incoming_.empty(); });
        if (stop_) return;
        // The queue is swapped out so that done runs without the lock; requests arriving meanwhile
        // are found by the next wait, which tests the queue before sleeping.
        std::deque<Request> refused;
        refused.swap(incoming_);
        lock.unlock();
        for (auto& req : refused) {
            rt::FetchResult r;
            r.error = why;
            if (req.done && !(req.cancelled && req.cancelled->load())) req.done(std::move(r));
        }
        lock.lock();
    }
}

void CurlFetcher::run() {
    const Curl& c = curl();
    CURLM* multi = c.error.empty() ? c.multi_init() : nullptr;
    if (!multi) return failUntilStopped(c.error.empty() ? "cannot start the network library" : c.error);
    {
        // From now on requests wake the worker through curl.
        std::lock_guard<std::mutex> lock(m_);
        multi_ = multi;
    }
    std::map<CURL*, std::unique_ptr<Transfer>> running;

    auto start = [&](Request req) {
        auto t = std::make_unique<Transfer>();
        t->req = std::move(req);
        CURL* e = c.easy_init();
        if (!e) {
            rt::FetchResult r;
            r.error = "cannot start a transfer";
            if (t->req.done) t->req.done(std::move(r));
            return;
        }
        t->easy = e;
        const auto& lim = t->req.limits;
        c.easy_setopt(e, CURLOPT_URL, t->req.url.c_str());
        c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        c.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // setopt is variadic and converts nothing, so literal numbers must be written as long.
        c.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        c.easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        // Keeps curl from using signals for timeouts, which would disturb a program with several
        // threads.
        c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        c.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, lim.connectTimeoutMs);
        c.easy_setopt(e, CURLOPT_TIMEOUT_MS, lim.totalTimeoutMs);
        c.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(lim.maxBytes));
        c.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // the limits apply to decoded bytes
        c.easy_setopt(e, CURLOPT_USERAGENT, "vessa");
        c.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onData);
        c.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        c.easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
        c.easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
        // Progress calls are off by default; without this onProgress() would never run.
        c.easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        c.easy_setopt(e, CURLOPT_ERRORBUFFER, t->curlError);
        c.multi_add_handle(multi, e);
        running[e] = std::move(t);
    };

    auto finish = [&](CURL* e, CURLcode code) {
        auto it = running.find(e);
        if (it == running.end()) return;
        // Taken out of the map but kept alive to the end of finish(), since the status, the error
        // text and the body are still read from it.
        std::unique_ptr<Transfer> t = std::move(it->second);
        running.erase(it);
        c.multi_remove_handle(multi, e);
        {
            std::lock_guard<std::mutex> lock(m_);
            // The place is given back before done runs, so a follow-up fetch() made there is not
            // counted against this finished one.
            --inFlight_;
        }
        if (t->req.cancelled && t->req.cancelled->load()) return;
        rt::FetchResult r;
        c.easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
        // Tested before the general code: a stop by onData() or onProgress() otherwise shows only
        // as a write error or an abort.
        if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = "body larger than " + std::to_string(t->req.limits.maxBytes) + " bytes";
        } else if (code != CURLE_OK) {
            r.error = t->curlError[0] ? t->curlError : c.easy_strerror(code);
        } else if (r.status < 200 || r.status >= 300) {
            r.error = "HTTP status " + std::to_string(r.status);
        } else {
            r.ok = true;
            r.body = std::move(t->body);
        }
        if (t->req.done) t->req.done(std::move(r));
    };

    for (;;) {
        std::deque<Request> fresh;
        {
            std::lock_guard<std::mutex> lock(m_);
            if (stop_) break;
            fresh.swap(incoming_);
            // Counted under the same lock that empties the queue, so fetch() never sees these
            // requests missing from both numbers.
            inFlight_ += fresh.size();
        }
        for (auto& req : fresh) {
            if (req.cancelled && req.cancelled->load()) {
                std::lock_guard<std::mutex> lock(m_);
                --inFlight_;
                continue;
            }
            start(std::move(req));
        }
        int active = 0;
        c.multi_perform(multi, &active);
        int left = 0;
        // Handle and result are passed by value because the message is no longer valid once
        // finish() removes the handle.
        while (CURLMsg* msg = c.multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
        }
        // Cancelled transfers are dropped promptly even when their server is silent.
        for (auto it = running.begin(); it != running.end();) {
            Transfer& t = *it->second;
            if (t.req.cancelled && t.req.cancelled->load()) {
                c.multi_remove_handle(multi, it->first);
                it = running.erase(it);
                std::lock_guard<std::mutex> lock(m_);
                --inFlight_;
            } else {
                ++it;
            }
        }
        // With transfers running, the wait is at most 50 ms so the cancel flags are looked at
        // again; idle, it is up to a second. A wake-up sent just before the poll is not lost: the
        // poll returns at once.
        c.multi_poll(multi, nullptr, 0, running.empty() ? 1000 : 50, nullptr);
    }
    // Curl wants this order: detach the easy handles, free them through running.clear(), then
    // clean up the multi handle. multi_ is cleared in between so that no later wake-up reaches a
    // freed handle.
    for (auto& [e, t] : running) c.multi_remove_handle(multi, e);
    running.clear();
    {
        std::lock_guard<std::mutex> lock(m_);
        multi_ = nullptr;
    }
    c.multi_cleanup(multi);
}

}  // namespace plat
