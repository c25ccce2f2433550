#pragma once
// The debug trace: diagnostic messages that are never shown to the player.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace rt {

void trace(const std::string& message);

template <class... A>
void tracef(const A&... parts) {
    std::ostringstream s;
    (s << ... << parts);
    trace(s.str());
}

// Where trace lines go (standard error with --trace); null: dropped.
void setTraceSink(std::function<void(const std::string&)> sink);
// Every trace line is also kept in memory (the last few thousand) for tests.
const std::vector<std::string>& traceLog();
void clearTraceLog();
bool traceContains(const std::string& fragment);

}  // namespace rt
