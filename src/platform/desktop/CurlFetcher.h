#pragma once
// HTTP(S) fetching with libcurl on one worker thread that runs every transfer at once
// (curl multi), so one slow server does not hold up the others. The worker loads libcurl
// itself; without it every request fails with the reason.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "runtime/services/HttpFetcher.h"

namespace plat {

class CurlFetcher : public rt::HttpFetcher {
public:
    // More requests than this waiting or running are refused rather than queued.
    static constexpr size_t kMaxRequests = 64;

    CurlFetcher();
    // Abandons transfers in flight (their callbacks are not called) and joins the worker.
    ~CurlFetcher() override;

    void fetch(Request request) override;

private:
    struct Transfer;
    void run();
    // Without libcurl: every request fails with why, until the fetcher goes.
    void failUntilStopped(const std::string& why);
    // Under m_: through curl once the worker has its handle, else through wake_.
    void wakeWorker();

    std::mutex m_;
    std::condition_variable wake_;
    std::deque<Request> incoming_;
    size_t inFlight_ = 0;
    bool stop_ = false;
    void* multi_ = nullptr;  // CURLM*, kept out of the header; the worker's, null until it has one
    std::thread worker_;
};

}  // namespace plat
