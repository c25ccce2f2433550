// The progress store's file format: any bytes decode to values or to a reason, and what
// decodes encodes back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/services/StoreCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto values = rt::storecodec::decode(text, error);
    if (!values) return 0;
    std::string again;
    auto round = rt::storecodec::decode(rt::storecodec::encode(*values), again);
    if (!round || *round != *values) std::abort();
    return 0;
}
