/*
 * Walks the display tree by instance name, down from a container in findPath and up from a node in
 * pathOf, and turns content faults into an exception or a trace line.
 */
#include "Lookup.h"

#include "Module.h"
#include "Trace.h"

namespace rt {

namespace {
bool gStrict = false;
}

void setStrict(bool s) { gStrict = s; }
bool strict() { return gStrict; }

void contentFault(const std::string& what) {
    if (gStrict) throw ContentFault(what);
    trace("content fault: " + what);
}

DisplayPtr findPath(const Container& from, const std::string& path) {
    const Container* c = &from;
    DisplayPtr found;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        start = end + 1;
        // Empty parts are skipped, so "a//b" finds the same node as "a/b"; an empty path finds
        // null.
        if (part.empty()) continue;
        if (!c) return nullptr;
        found = c->getChildByName(part);
        if (!found) return nullptr;
        // Null for a leaf, which fails the lookup only if another name follows.
        c = dynamic_cast<const Container*>(found.get());
    }
    return found;
}

std::string pathOf(const DisplayObject& node) {
    std::string out;
    for (const DisplayObject* n = &node; n; n = n->parent()) {
        if (n->kind() == NodeKind::Stage) break;
        if (dynamic_cast<const ModuleLoader*>(n)) break;  // the content carries the module name
        // Unnamed nodes still take a place in the path, as in "main/?/mc".
        std::string part = n->name().empty() ? "?" : n->name();
        out = out.empty() ? part : part + "/" + out;
    }
    return out.empty() ? "stage" : out;
}

}  // namespace rt
