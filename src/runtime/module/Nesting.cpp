// The containment check: no symbol contains itself, and no instance builds an absurd number
// of clips.
#include <algorithm>

#include "runtime/module/Reader.h"

namespace rt::modread {

// Symbols may not contain themselves, and one instance may not build an absurd number of
// clips (a few nested symbols with many spans multiply).
void Reader::checkNesting() {
    // White is not yet visited, Gray is on the current path, Black is finished with its clip count
    // known. A name new to the map starts as White, its zero value.
    enum Mark { White, Gray, Black };
    std::map<std::string, Mark> mark;
    std::map<std::string, unsigned long long> clips;
    // One symbol on the path and the next span to look at. Keeping this in a vector instead of
    // recursing means deep nesting cannot exhaust the call stack.
    struct Frame {
        const Symbol* sym;
        size_t layer = 0, span = 0;
    };
    for (auto& [startName, start] : building_) {
        if (mark[startName] != White) continue;
        std::vector<Frame> stack{{start.get()}};
        mark[startName] = Gray;
        while (!stack.empty()) {
            Frame& top = stack.back();
            const Symbol& sym = *top.sym;
            if (top.layer < sym.layers.size()) {
                const Layer& layer = sym.layers[top.layer];
                if (top.span >= layer.spans.size()) {
                    ++top.layer;
                    top.span = 0;
                    continue;
                }
                // The position advances before a child is pushed, since the push may move the
                // frames and leave top dangling.
                const Span& s = layer.spans[top.span++];
                auto child = building_.find(s.symbol);
                if (s.symbol.empty() || child == building_.end()) continue;
                Mark cm = mark[s.symbol];
                if (cm == White) {
                    mark[s.symbol] = Gray;
                    stack.push_back({child->second.get()});
                } else if (cm == Gray) {
                    // Only the loop itself is listed: with a, b, c on the stack and c placing b,
                    // the chain reads b -> c -> b.
                    std::string chain;
                    bool on = false;
                    for (const Frame& f : stack) {
                        on = on || f.sym->name == s.symbol;
                        if (on) chain += quoted(f.sym->name) + " -> ";
                    }
                    failAt(sym.file, s.line, "symbol " + quoted(sym.name) + " contains itself: " +
                                                 chain + quoted(s.symbol));
                }
                continue;
            }
            // All children are done: count what one instance builds.
            unsigned long long n = 0;
            bool childTooBig = false;
            for (const Layer& l : sym.layers) {
                for (const Span& s : l.spans) {
                    unsigned long long c = 1;
                    // Each span counts 1 plus what its symbol builds: three spans of a symbol with
                    // 4 clips give 3 * (1 + 4) = 15.
                    if (!s.symbol.empty() && mark[s.symbol] == Black) c += clips[s.symbol];
                    childTooBig = childTooBig || c > kMaxInstances;
                    // Stopping at one past the limit keeps the sum from overflowing however far
                    // the nesting multiplies.
                    n = std::min(n + c, kMaxInstances + 1);
                }
            }
            clips[sym.name] = n;
            // A child over the limit has had its own message, so the symbols around it add none.
            if (n > kMaxInstances && !childTooBig)
                failAt(sym.file, sym.line, "symbol " + quoted(sym.name) + " would build more than " +
                                               std::to_string(kMaxInstances) + " clips");
            mark[sym.name] = Black;
            stack.pop_back();
        }
    }
}

}  // namespace rt::modread
