#pragma once
// The voiced lines of a module, modules/<Name>/lines.txt: one line per voiced line,
// "identifier|speaker|text"; "#" starts a comment line; blank lines are skipped.
#include <map>
#include <string>
#include <vector>

#include "runtime/Module.h"

namespace rt {

struct VoicedLine {
    std::string speaker;
    std::string text;
    int line = 0;  // in the file
};

struct VoicedLines {
    std::map<std::string, VoicedLine> byId;
};

// Reads the text of a lines file; malformed lines and identifiers given twice are faults
// (with the file and line) and are left out.
VoicedLines readVoicedLines(const std::string& text, const std::string& file,
                            std::vector<ContentError>& errors);

}  // namespace rt
