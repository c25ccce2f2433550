/*
 * Turns a request into one asynchronous GET and reports how it went through the request's done
 * callback. The request lives on the heap in a Pending that travels in the fetch's userData, so
 * the browser callbacks can find its limits and hooks again. Success, error and an oversized
 * download build a FetchResult and hand it to finish().
 */
#include "platform/web/WebFetcher.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace plat {

namespace {

struct Pending {
    rt::HttpFetcher::Request request;
};

// The flag is read only when a callback runs, so setting it silences done and progress but does
// not itself stop the transfer. A request without a flag counts as not cancelled.
bool cancelled(const Pending& p) { return p.request.cancelled && p.request.cancelled->load(); }

// Takes the Pending back from userData, so callers must not touch f or p afterwards. Whatever r
// needs from f must already be copied, because the fetch is closed before done runs.
void finish(emscripten_fetch_t* f, rt::FetchResult r) {
    std::unique_ptr<Pending> p(static_cast<Pending*>(f->userData));
    emscripten_fetch_close(f);
    if (!cancelled(*p) && p->request.done) p->request.done(std::move(r));
}

void onSuccess(emscripten_fetch_t* f) {
    auto* p = static_cast<Pending*>(f->userData);
    rt::FetchResult r;
    r.status = f->status;
    // Size is tested before status, so an oversized 404 page is reported as too large.
    if (f->numBytes > p->request.limits.maxBytes) {
        r.error = "answer larger than " + std::to_string(p->request.limits.maxBytes) + " bytes";
    } else if (f->status < 200 || f->status >= 300) {
        r.error = "HTTP status " + std::to_string(f->status);
    } else {
        r.ok = true;
        r.body.assign(f->data, size_t(f->numBytes));
    }
    finish(f, std::move(r));
}

void onError(emscripten_fetch_t* f) {
    rt::FetchResult r;
    r.status = f->status;
    r.error = f->status ? "HTTP status " + std::to_string(f->status)
                        : std::string("no answer (") + (f->statusText[0] ? f->statusText : "network error or time out") + ")";
    finish(f, std::move(r));
}

void onProgress(emscripten_fetch_t* f) {
    auto* p = static_cast<Pending*>(f->userData);
    // A total of 0 means the length is not known, which is why the bytes loaded so far are checked
    // as well.
    size_t total = size_t(f->totalBytes), loaded = size_t(f->dataOffset + f->numBytes);
    if (total > p->request.limits.maxBytes || loaded > p->request.limits.maxBytes) {
        // Closing from inside a callback is allowed; the request's own callbacks stop.
        rt::FetchResult r;
        r.status = f->status;
        r.error = "answer larger than " + std::to_string(p->request.limits.maxBytes) + " bytes";
        finish(f, std::move(r));
        return;
    }
    if (!cancelled(*p) && p->request.progress) p->request.progress(loaded, total);
}

}  // namespace

void WebFetcher::fetch(Request request) {
    const std::string& url = request.url;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        rt::FetchResult r;
        r.error = "only http and https addresses are fetched: " + url;
        // Here done runs before fetch() returns, so callers must be ready for an immediate answer.
        if (request.done) request.done(std::move(r));
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The minimum of 1 matters because a timeout of 0 means no time limit to the browser.
    attr.timeoutMSecs = unsigned(std::max(1L, request.limits.totalTimeoutMs));
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    attr.onprogress = onProgress;
    // After this move, url refers to a moved-from string, so the address is read from p below.
    auto* p = new Pending{std::move(request)};
    attr.userData = p;
    emscripten_fetch(&attr, p->request.url.c_str());
}

}  // namespace plat
