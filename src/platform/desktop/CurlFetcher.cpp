#include "platform/desktop/CurlFetcher.h"

#include <curl/curl.h>

#include <map>
#include <memory>

#include "runtime/services/Url.h"

namespace plat {

namespace {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CurlFetcher::Transfer {
    Request req;
    CURL* easy = nullptr;
    std::string body;
    std::string error;
    char curlError[CURL_ERROR_SIZE] = {};
    size_t announced = 0;
    bool tooLarge = false;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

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

CurlFetcher::CurlFetcher() {
    globalInit();
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { run(); });
}

CurlFetcher::~CurlFetcher() {
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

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
        if (incoming_.size() + inFlight_ >= kMaxRequests) {
            // Outside the lock below: done may post work.
        } else {
            incoming_.push_back(std::move(request));
            curl_multi_wakeup(static_cast<CURLM*>(multi_));
            return;
        }
    }
    failNow("too many requests");
}

void CurlFetcher::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Transfer>> running;

    auto start = [&](Request req) {
        auto t = std::make_unique<Transfer>();
        t->req = std::move(req);
        CURL* e = curl_easy_init();
        if (!e) {
            rt::FetchResult r;
            r.error = "cannot start a transfer";
            if (t->req.done) t->req.done(std::move(r));
            return;
        }
        t->easy = e;
        const auto& lim = t->req.limits;
        curl_easy_setopt(e, CURLOPT_URL, t->req.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, lim.connectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, lim.totalTimeoutMs);
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(lim.maxBytes));
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // the limits apply to decoded bytes
        curl_easy_setopt(e, CURLOPT_USERAGENT, "vessa");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onData);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->curlError);
        curl_multi_add_handle(multi, e);
        running[e] = std::move(t);
    };

    auto finish = [&](CURL* e, CURLcode code) {
        auto it = running.find(e);
        if (it == running.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        running.erase(it);
        curl_multi_remove_handle(multi, e);
        {
            std::lock_guard<std::mutex> lock(m_);
            --inFlight_;
        }
        if (t->req.cancelled && t->req.cancelled->load()) return;
        rt::FetchResult r;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
        if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = "body larger than " + std::to_string(t->req.limits.maxBytes) + " bytes";
        } else if (code != CURLE_OK) {
            r.error = t->curlError[0] ? t->curlError : curl_easy_strerror(code);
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
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
        }
        // Cancelled transfers are dropped promptly even when their server is silent.
        for (auto it = running.begin(); it != running.end();) {
            Transfer& t = *it->second;
            if (t.req.cancelled && t.req.cancelled->load()) {
                curl_multi_remove_handle(multi, it->first);
                it = running.erase(it);
                std::lock_guard<std::mutex> lock(m_);
                --inFlight_;
            } else {
                ++it;
            }
        }
        curl_multi_poll(multi, nullptr, 0, running.empty() ? 1000 : 50, nullptr);
    }
    for (auto& [e, t] : running) curl_multi_remove_handle(multi, e);
    running.clear();
}

}  // namespace plat
