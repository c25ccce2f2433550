#pragma once
// Runs an input script against the game, headless.
#include <ostream>
#include <string>

#include "app/Driver.h"
#include "app/Script.h"

namespace app {

struct ScriptResult {
    int status = 0;        // 0 done, 1 failed
    std::string message;   // "file:line: what went wrong" when failed
};

// Output of print and store goes to out. A failed expect or until, a bad path, a clip
// that cannot be clicked, or a content fault in strict mode ends the run with status 1.
ScriptResult runScript(const Script& script, Driver& driver, std::ostream& out);

}  // namespace app
