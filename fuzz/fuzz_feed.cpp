// The promotion feed as a server may send it: any bytes are a usable feed or a traced
// refusal, and the queries the panels make on a usable one stay safe.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/PromoPanel.h"
#include "runtime/Trace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (rt::setTraceSink([](const std::string&) {}), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    auto feed = parsePromoFeed(text);
    if (!feed) return 0;
    for (const char* path : {"GAME/INTER/app", "GAME/INTER/appID", "GAME/PROMO1/link", "GAME/PROMO3/link", "GAME", "a/b/c/d"})
        (void)feed->text(path);
    return 0;
}
