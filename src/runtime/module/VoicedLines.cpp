/*
 * Splits the text of a lines file into records keyed by identifier in one pass, reporting a bad
 * line with its number and going on to the next, so that one reading gathers the faults of the
 * whole file.
 */
#include "runtime/module/VoicedLines.h"

namespace rt {

VoicedLines readVoicedLines(const std::string& text, const std::string& file,
                            std::vector<ContentError>& errors) {
    VoicedLines out;
    size_t at = 0;
    int lineNo = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A UTF-8 byte order mark would otherwise become part of the first identifier or hide a
        // leading "#".
        if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        size_t bar1 = line.find('|');
        size_t bar2 = bar1 == std::string::npos ? bar1 : line.find('|', bar1 + 1);
        // All three parts must be non-empty. Only the first two bars separate, so a|b|c|d has the
        // text "c|d".
        if (bar2 == std::string::npos || bar1 == 0 || bar2 == bar1 + 1 || bar2 + 1 >= line.size()) {
            errors.push_back({file, lineNo, "a voiced line must be identifier|speaker|text"});
            continue;
        }
        std::string id = line.substr(0, bar1);
        // emplace doesn't overwrite, so the first entry stays and supplies the line number for the
        // message.
        auto [it, fresh] =
            out.byId.emplace(id, VoicedLine{line.substr(bar1 + 1, bar2 - bar1 - 1), line.substr(bar2 + 1), lineNo});
        if (!fresh) {
            errors.push_back({file, lineNo, "voiced line \"" + id + "\" is given twice (also at line " +
                                                std::to_string(it->second.line) + ")"});
        }
    }
    return out;
}

}  // namespace rt
