// Instance overrides: a span that places a symbol may change its named children ("set"),
// so one symbol serves several instances that differ in a drawing, a text or a place.
// Each overriding span gets its own copy of the symbol (a variant), made once every
// symbol is read, so a symbol may be overridden before or after it is defined.
#include <algorithm>

#include "runtime/module/Reader.h"

namespace rt::modread {

// Only parses and records the overrides of one span. Whether the named children exist and suit the
// change is checked in makeVariant, when the symbols are known.
void Reader::readOverrides(const Field& f, const std::string& what, const Symbol& sym, const Span& span) {
    MapFields all(*this, f, what + ": set", {});
    if (!all.ok()) return;
    PendingOverride p{sym.name, span.id, file_, f.line(), {}};
    for (auto& cf : all.all()) {
        const std::string cwhat = what + ": set " + quoted(cf.key);
        // Every part of a path must be non-empty, as makeVariant splits at each slash: "a/b"
        // passes, while "/a", "a/" and "a//b" do not.
        bool goodPath = !cf.key.empty() && cf.key.front() != '/' && cf.key.back() != '/' &&
                        cf.key.find("//") == std::string::npos;
        if (!goodPath) {
            fail(cf.line(), cwhat + ": a child is named by its instance name, or a path a/b");
            continue;
        }
        // A path has one more name than it has slashes, so reaching the limit in slashes already
        // means one name too many.
        if (std::count(cf.key.begin(), cf.key.end(), '/') >= kMaxOverrideDepth) {
            fail(cf.line(), cwhat + ": a path of at most " + std::to_string(kMaxOverrideDepth) + " names");
            continue;
        }
        MapFields m(*this, cf, cwhat,
                    {"graphic", "text", "line", "breakAfter", "style", "font", "size", "color", "bold", "width",
                     "height", "align", "frame", "x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha",
                     "visible"});
        if (!m.ok()) continue;
        ChildOverride o;
        o.path = cf.key;
        o.line = cf.line();
        if (const Field* g = m.get("graphic")) {
            if (auto rel = name(*g, cwhat)) o.graphic = graphic(*rel, g->valueLine(), cwhat);
            // Set even when the drawing failed to load, so makeVariant still checks that the child
            // is a drawing.
            o.setsGraphic = true;
        }
        o.text = readWords(m, cwhat);
        for (const char* k : {"style", "font", "size", "color", "bold", "width", "height", "align"})
            o.setsLook = o.setsLook || m.get(k);
        readStyleRef(m, cwhat, o.look);
        readLook(m, cwhat, o.look);
        if (const Field* fr = m.get("frame")) {
            auto v = integer(*fr, cwhat, "frame");
            // Only the lower bound can be tested here; makeVariant compares the frame with the
            // child symbol's length.
            if (v && *v < 1) {
                fail(fr->valueLine(), cwhat + ": frame must be 1 or more");
            } else if (v) {
                o.frame = *v;
            }
        }
        readProps(m, cwhat, o.props, false);
        p.children.push_back(std::move(o));
    }
    overrides_.push_back(std::move(p));
}

void Reader::resolveOverrides() {
    if (overrides_.empty()) return;
    // Post-order over what places what (no cycles: checked before), without recursion, so a
    // long chain of symbols cannot exhaust the stack: a symbol's overrides are made once
    // every symbol it places has its own.
    std::set<std::string> done, entered;
    // The names are copied first because resolving adds variants to building_ during the walk.
    std::vector<std::string> names;
    for (auto& [n, s] : building_) names.push_back(n);
    for (auto& start : names) {
        std::vector<std::pair<std::string, bool>> stack{{start, false}};
        while (!stack.empty()) {
            auto [n, children] = stack.back();
            stack.pop_back();
            if (children) {
                resolveSymbol(n, done);
                continue;
            }
            if (done.count(n) || !entered.insert(n).second) continue;
            auto it = building_.find(n);
            if (it == building_.end()) continue;
            // The symbol goes back under its children with the flag set, so it comes off the stack
            // after them. If A places B, the stack holds (A, true) and (B, false): B is resolved
            // first, then A.
            stack.push_back({n, true});
            for (auto& layer : it->second->layers)
                for (auto& s : layer.spans)
                    if (!s.symbol.empty() && !entered.count(s.symbol)) stack.push_back({s.symbol, false});
        }
    }
}

// Points each overridden span of one symbol at its own variant. The symbols it places must be
// resolved already, because a variant copies their spans as they stand.
void Reader::resolveSymbol(const std::string& name, std::set<std::string>& done) {
    if (!done.insert(name).second) return;
    std::shared_ptr<Symbol> sym = building_.at(name);
    for (const PendingOverride& p : overrides_) {
        if (p.owner != name) continue;
        for (auto& layer : sym->layers) {
            for (auto& s : layer.spans) {
                if (s.id == p.spanId) s.symbol = makeVariant(s.symbol, p.children, {p.file, p.line}, done);
            }
        }
    }
}

namespace {
// Writes the value into every keyframe, so an overridden property holds one value for the whole
// span instead of changing between keys. Properties the override leaves unset keep theirs.
void setProps(Span& span, const Keyframe& o) {
    for (Keyframe& k : span.keys) {
        if (o.x) k.x = o.x;
        if (o.y) k.y = o.y;
        if (o.scaleX) k.scaleX = o.scaleX;
        if (o.scaleY) k.scaleY = o.scaleY;
        if (o.rotation) k.rotation = o.rotation;
        if (o.alpha) k.alpha = o.alpha;
        if (o.visible) k.visible = o.visible;
    }
}
}  // namespace

// Builds a changed copy of base and returns the name it is registered under. An unknown base or a
// spent budget returns base itself, leaving the span as it was. The copy costs one entry per layer
// and one per span, so a layer of 3 spans costs 4. An override that does not fit is reported, and
// the others still apply.
std::string Reader::makeVariant(const std::string& base, const std::vector<ChildOverride>& children,
                                const Place& at, std::set<std::string>& done) {
    auto baseIt = building_.find(base);
    if (baseIt == building_.end()) return base;
    // Faults found from here on belong to the file that wrote the override, which need not be the
    // last one read.
    file_ = at.file;
    // Copies count as work: many spans of one name reached through a path multiply.
    for (const Layer& l : baseIt->second->layers)
        for (size_t i = 0; i <= l.spans.size(); ++i)
            if (!spend(at.line)) return base;
    auto copy = std::make_shared<Symbol>(*baseIt->second);
    // Deeper paths ("c_1/txt") become overrides of the child's own symbol, per child span.
    std::map<Span*, std::vector<ChildOverride>> deeper;
    for (const ChildOverride& o : children) {
        const size_t slash = o.path.find('/');
        // Without a slash, substr takes the whole path. "c_1/txt" gives "c_1" here and passes
        // "txt" down below.
        const std::string first = o.path.substr(0, slash);
        const std::string what = "set " + quoted(o.path);
        // A child may appear in several spans under one name, and the override applies to all of
        // them.
        std::vector<Span*> found;
        for (auto& layer : copy->layers)
            for (auto& s : layer.spans)
                if (s.name == first) found.push_back(&s);
        if (found.empty()) {
            fail(o.line, what + ": symbol " + quoted(baseIt->second->name) + " has no child named " +
                             quoted(first));
            continue;
        }
        for (Span* s : found) {
            if (slash != std::string::npos) {
                if (s->symbol.empty()) {
                    fail(o.line, what + ": " + quoted(first) + " is not an instance of a symbol");
                    // Leaving the loop reports the fault once rather than again for each span of
                    // the same name.
                    break;
                }
                ChildOverride rest = o;
                rest.path = o.path.substr(slash + 1);
                // Gathered per span, so "c_1/txt" and "c_1/pic" end up in one variant of the
                // child's symbol.
                deeper[s].push_back(rest);
                continue;
            }
            if (o.setsGraphic) {
                if (!s->graphic) {
                    fail(o.line, what + ": " + quoted(first) + " is not a drawing, so it takes no graphic");
                    break;
                }
                // A drawing that is null here was reported when it was read; the span keeps the
                // one it had.
                if (o.graphic) s->graphic = o.graphic;
            }
            if (o.text || o.setsLook) {
                if (!s->text) {
                    fail(o.line, what + ": " + quoted(first) + " is not a text field");
                    break;
                }
                if (o.text) s->text->text = *o.text;
                o.look.applyTo(*s->text);
            }
            if (o.frame) {
                auto child = s->symbol.empty() ? building_.end() : building_.find(s->symbol);
                if (child == building_.end()) {
                    fail(o.line, what + ": " + quoted(first) + " is not an instance of a symbol, so it has "
                                                             "no frame to show");
                    break;
                }
                if (*o.frame > child->second->frames) {
                    fail(o.line, what + ": frame " + std::to_string(*o.frame) + " is past the last frame (" +
                                     std::to_string(child->second->frames) + ") of " +
                                     quoted(child->second->name));
                    break;
                }
                s->startFrame = *o.frame;
            }
            setProps(*s, o.props);
        }
    }
    // Each level strips one name from the path, so the depth limit set in readOverrides also
    // bounds this recursion.
    for (auto& [s, list] : deeper) s->symbol = makeVariant(s->symbol, list, at, done);

    std::string name = base + "@" + at.str();
    // Several variants of one base can come from the same place, so later ones get "#2", "#3" and
    // so on until the name is free.
    for (int n = 2; building_.count(name); ++n) name = base + "@" + at.str() + "#" + std::to_string(n);
    copy->name = name;
    building_[name] = copy;
    symbolNames_.insert(name);
    // The copy's spans come from a base that was already resolved, so marking it done keeps its
    // overrides from being worked out again.
    done.insert(name);
    return name;
}

}  // namespace rt::modread
