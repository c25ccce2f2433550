// The input script reader: any bytes give a script or a message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    app::Script script;
    app::ScriptError error;
    if (!app::parseScript(text, "fuzz", script, error)) (void)error.str();
    return 0;
}
