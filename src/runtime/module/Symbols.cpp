// Symbols: frames, class, labels, frame scripts and layers.
#include <algorithm>

#include "runtime/module/Reader.h"

namespace rt::modread {

// "frames" is read first because labels, scripts and spans are all checked against sym.frames. If
// its value is refused, sym.frames keeps what it held before and the later checks use that.
// sym.name should be set by then, since the layer messages take the name from there, not from
// symName.
void Reader::readSymbol(const std::string& symName, const Field& f, Symbol& sym) {
    const std::string what = "symbol " + quoted(symName);
    MapFields m(*this, f, what, {"frames", "class", "labels", "scripts", "layers"});
    if (!m.ok()) return;

    if (const Field* fr = m.get("frames")) {
        if (auto v = integer(*fr, what, "frames")) {
            if (*v < 1 || *v > kMaxFrames) {
                fail(fr->valueLine(), what + ": frames must be between 1 and " + std::to_string(kMaxFrames));
            } else {
                sym.frames = *v;
            }
        }
    }
    if (const Field* c = m.get("class")) {
        if (auto v = name(*c, what)) sym.className = *v;
    }
    if (const Field* l = m.get("labels")) readLabels(*l, sym, what);
    if (const Field* s = m.get("scripts")) readScripts(*s, sym, what);
    if (const Field* ls = m.get("layers")) {
        if (!ls->value.IsSequence()) {
            fail(ls->valueLine(), what + ": layers must be a list" + got(ls->value));
            return;
        }
        int index = 0;
        for (const auto& ln : ls->value) {
            if (!spend(lineOf(ln))) return;
            // The index goes up before the call, so messages number the layers from 1.
            readLayer(ln, ++index, sym);
        }
    }
}

void Reader::readLabels(const Field& f, Symbol& sym, const std::string& what) {
    MapFields labels(*this, f, what + " labels", {});
    // The reverse of sym.labels, kept only to find two labels on one frame. With intro: 5 and
    // start: 5, the emplace for "start" fails, the message names both, and "intro" stays.
    std::map<int, std::string> byFrame;
    for (auto& lf : labels.all()) {
        if (lf.key.empty()) {
            fail(lf.line(), what + ": a label is empty");
            continue;
        }
        auto frame = integer(lf, what + " label " + quoted(lf.key), "frame");
        if (!frame) continue;
        if (*frame < 1 || *frame > sym.frames) {
            fail(lf.valueLine(), what + ": label " + quoted(lf.key) + " at frame " + std::to_string(*frame) +
                                     " is outside frames 1-" + std::to_string(sym.frames));
            continue;
        }
        auto [it, fresh] = byFrame.emplace(*frame, lf.key);
        if (!fresh) {
            fail(lf.line(), what + ": frame " + std::to_string(*frame) + " has two labels, " +
                                quoted(it->second) + " and " + quoted(lf.key));
            continue;
        }
        sym.labels[lf.key] = *frame;
    }
}

void Reader::readScripts(const Field& f, Symbol& sym, const std::string& what) {
    MapFields scripts(*this, f, what + " scripts", {});
    for (auto& sf : scripts.all()) {
        int frame = 0;
        if (!parseInt(sf.key, frame)) {
            fail(sf.line(), what + ": script frame " + quoted(sf.key) + " must be a whole number");
            continue;
        }
        const std::string at = what + ": script at frame " + std::to_string(frame);
        if (frame < 1 || frame > sym.frames) {
            fail(sf.line(), at + " is outside frames 1-" + std::to_string(sym.frames));
            continue;
        }
        // Compared as numbers after parsing, so two keys with different text but the same frame
        // number count as a repeat. The first one stays.
        if (sym.scripts.count(frame)) {
            fail(sf.line(), at + " is given twice");
            continue;
        }
        FrameScript script;
        // A plain value can only be the word "stop"; a dispatch needs the map form, because it
        // carries a name.
        if (sf.value.IsScalar()) {
            if (sf.value.Scalar() != "stop") {
                fail(sf.valueLine(), at + ": " + quoted(sf.value.Scalar()) +
                                         " is not a script (stop, {dispatch: name} or "
                                         "{stop: true, dispatch: name})");
                continue;
            }
            script.stop = true;
        } else {
            MapFields sm(*this, sf, at, {"stop", "dispatch"});
            if (!sm.ok()) continue;
            if (const Field* st = sm.get("stop")) {
                if (auto v = boolean(*st, at)) script.stop = *v;
            }
            if (const Field* d = sm.get("dispatch")) {
                if (auto v = name(*d, at)) script.dispatch = *v;
            }
            // Catches an empty map or {stop: false}. When a "dispatch" key is there but its name
            // couldn't be read, the last condition prevents a second message about the same entry.
            if (!script.stop && script.dispatch.empty() && !sm.get("dispatch")) {
                fail(sf.valueLine(), at + " does nothing");
                continue;
            }
        }
        sym.scripts[frame] = script;
    }
}

// A layer is {name, spans: [...]}, or, when it holds one span, that span itself (with the
// layer's name, if any, under "layer").
void Reader::readLayer(const YAML::Node& n, int index, Symbol& sym) {
    std::string what = "layer " + std::to_string(index) + " in symbol " + quoted(sym.name);
    Layer layer;
    bool oneSpan = false;
    // Decides which of the two forms this is. A key other than "name" makes it a single span,
    // unless "spans" is there too: {graphic: a, frames: 3} is a span, while {name: a} and {name:
    // a, spans: [...], x: 1} are layers. Entries that aren't maps, and empty maps, take the layer
    // branch, where MapFields checks them.
    if (n.IsMap()) {
        bool hasSpans = false;
        for (const auto& entry : n) {
            // A lasting empty string lets the reference below bind to either side without a copy.
            // A key that isn't a scalar thus counts as one that is neither "name" nor "spans".
            static const std::string none;
            const std::string& key = entry.first.IsScalar() ? entry.first.Scalar() : none;
            hasSpans = hasSpans || key == "spans";
            oneSpan = oneSpan || key != "name";
        }
        oneSpan = oneSpan && !hasSpans;
    }
    if (oneSpan) {
        Span span;
        std::string layerName;
        // A faulty span is dropped, but its layer is still added below, so the layers after it
        // keep their places.
        if (readSpan(n, "span of " + what, sym, span, true, &layerName)) layer.spans.push_back(std::move(span));
        layer.name = layerName;
    } else {
        MapFields m(*this, n, what, {"name", "spans"});
        if (!m.ok()) return;
        if (const Field* nf = m.get("name")) {
            if (auto v = text(*nf, what)) {
                layer.name = *v;
                // From here on, messages refer to the layer by its name instead of its number.
                what = "layer " + quoted(*v) + " in symbol " + quoted(sym.name);
            }
        }
        if (const Field* sp = m.get("spans")) {
            if (!sp->value.IsSequence()) {
                fail(sp->valueLine(), what + ": spans must be a list" + got(sp->value));
            } else {
                for (const auto& sn : sp->value) {
                    // Leaves only the loop, so the spans read so far are still put in order and
                    // their layer is kept.
                    if (!spend(lineOf(sn))) break;
                    Span span;
                    if (readSpan(sn, "span of " + what, sym, span, false, nullptr))
                        layer.spans.push_back(std::move(span));
                }
            }
        }
    }
    // Must come before the push: orderLayer counts the spans in sym.layers to find the first free
    // id, and this layer's own spans mustn't be among them.
    orderLayer(layer, what, sym);
    sym.layers.push_back(std::move(layer));
}

// Spans may be written in any order; they are kept in frame order, must not overlap, and
// get ids unique within their symbol.
void Reader::orderLayer(Layer& layer, const std::string& what, const Symbol& sym) {
    // Stable, so of two spans starting on the same frame the one written later stays second and is
    // the one reported as overlapping.
    std::stable_sort(layer.spans.begin(), layer.spans.end(),
                     [](const Span& a, const Span& b) { return a.first < b.first; });
    const Span* reach = nullptr;  // the span that ends last so far
    for (const Span& s : layer.spans) {
        // Compares with the furthest end so far, not with the previous span: after 1-20 and 3-5,
        // the span 10-12 clears 3-5 but still overlaps 1-20. Ends are inclusive, so 1-5 and 5-9
        // overlap while 1-5 and 6-9 don't.
        if (reach && s.first <= reach->last) {
            fail(s.line, "span of " + what + ": frames " + std::to_string(s.first) + "-" +
                             std::to_string(s.last) + " overlap the span at line " +
                             std::to_string(reach->line) + " (frames " + std::to_string(reach->first) +
                             "-" + std::to_string(reach->last) + ")");
        }
        if (!reach || s.last > reach->last) reach = &s;
    }
    // Ids carry on from the spans of earlier layers: after layers with 3 and 2 spans, this one
    // starts at 5.
    int nextId = 0;
    for (const Layer& l : sym.layers) nextId += static_cast<int>(l.spans.size());
    for (Span& s : layer.spans) {
        // Overrides are matched by the provisional id, so they must be updated before s.id is
        // replaced. Ids already rewritten are 0 or more and can't match a later span's negative
        // one.
        for (PendingOverride& p : overrides_)
            if (p.spanId == s.id) p.spanId = nextId;
        s.id = nextId++;
    }
}

}  // namespace rt::modread
