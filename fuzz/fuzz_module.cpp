// The module description reader: any bytes as module.yaml (with a drawing, an included file
// and a lines file beside it) give a definition or file-and-line faults, never a crash or a
// runaway.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/ModuleTestSupport.h"
#include "runtime/Module.h"
#include "runtime/Trace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (rt::setTraceSink([](const std::string&) {}), true);
    (void)quiet;
    modtest::MemoryAssets assets;
    assets.files["modules/Fuzz/module.yaml"] = std::string(reinterpret_cast<const char*>(data), size);
    assets.files["modules/Fuzz/art/a.svg"] = modtest::boxSvg(-10, -10, 20, 20);
    assets.files["modules/Fuzz/shared.yaml"] =
        "symbols:\n  Shared:\n    frames: 2\n    layers:\n      - spans:\n          - {graphic: art/a.svg}\n";
    assets.files["modules/Fuzz/lines.txt"] = "j1|vessa|Hello there!\n";
    modtest::ViewBoxFactory graphics;
    std::vector<rt::ContentError> errors;
    auto def = rt::parseModule("Fuzz", assets, graphics, errors);
    (void)def;
    return 0;
}
