#pragma once
// Bounded HTTP(S) GET requests answered on a worker thread. The platform installs the
// implementation (libcurl on the desktop) as a runtime service; loaders use it.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace rt {

struct FetchLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    // A body larger than this is an error, whether announced or streamed.
    size_t maxBytes = 256u << 10;
};

struct FetchResult {
    bool ok = false;
    long status = 0;       // HTTP status, 0 when no answer came
    std::string body;      // only when ok
    std::string error;     // what went wrong, when not ok
};

class HttpFetcher {
public:
    struct Request {
        std::string url;
        FetchLimits limits;
        // Set from any thread to abandon the request; done is then not called.
        std::shared_ptr<std::atomic<bool>> cancelled;
        // Worker thread; bytes so far and announced total (0 when unknown).
        std::function<void(size_t loaded, size_t total)> progress;
        // Worker thread, once, unless cancelled.
        std::function<void(FetchResult)> done;
    };

    virtual ~HttpFetcher() = default;
    // Only http and https addresses are fetched; anything else fails at once (on the
    // calling thread), through done.
    virtual void fetch(Request request) = 0;
};

}  // namespace rt
