#pragma once
// Loads a text document from an application file or an http/https address.
//
// Events, always on a later tick and on the game thread: "progress" (bytesLoaded,
// bytesTotal), then "complete" with data() filled, or "ioError" with the reason in
// Event::text. Destroying the loader, calling close() or unloading the module that
// started the load drops the answer.
#include <memory>
#include <string>

#include "runtime/EventTarget.h"
#include "runtime/services/HttpFetcher.h"
#include "runtime/services/LoadTicket.h"

namespace rt {

class TextLoader : public EventTarget {
public:
    static constexpr size_t kDefaultMaxBytes = 256u << 10;

    TextLoader();
    ~TextLoader() override;

    // An address with the http or https scheme is fetched; another scheme is an error;
    // anything else names an application file.
    void load(const std::string& source);
    void close();

    const std::string& data() const { return data_; }
    bool loading() const { return ticket_ != nullptr; }
    double bytesLoaded() const { return loaded_; }
    double bytesTotal() const { return total_; }
    const std::string& source() const { return source_; }

    FetchLimits& limits() { return limits_; }
    void setLimits(const FetchLimits& l) { limits_ = l; }

private:
    void finish(const std::shared_ptr<LoadTicket>& t, bool ok, std::string dataOrError);
    void progress(const std::shared_ptr<LoadTicket>& t, size_t loaded, size_t total);

    std::string source_, data_;
    FetchLimits limits_;
    std::shared_ptr<LoadTicket> ticket_;
    double loaded_ = 0, total_ = 0;
};

using TextLoaderPtr = std::shared_ptr<TextLoader>;

}  // namespace rt
