/*
 * Keeps trace messages in memory and hands each one to the sink, if one is set.
 */
#include "Trace.h"

#include <deque>

namespace rt {

namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
}
constexpr size_t kKeep = 4000;
}  // namespace

void trace(const std::string& message) {
    auto& l = lines();
    // A log that has reached 4000 lines loses its oldest 2000 at once, so the shift of the
    // remaining lines is rare.
    if (l.size() >= kKeep) l.erase(l.begin(), l.begin() + kKeep / 2);
    l.push_back(message);
    if (sink()) sink()(message);
}

void setTraceSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }
const std::vector<std::string>& traceLog() { return lines(); }
void clearTraceLog() { lines().clear(); }
bool traceContains(const std::string& fragment) {
    for (auto& l : lines())
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace rt
