// Spans: what a layer places over which frames, and its properties at its keyframes.
#include "runtime/module/Reader.h"

namespace rt::modread {

namespace {
// Span ids are given once a layer is in frame order; until then a span has a provisional,
// negative one that its overrides refer to.
int provisionalId() {
    // Counts down from -1, with a separate counter for each thread. orderLayer gives out final ids
    // from 0 up, so a provisional id can't equal a final one.
    static thread_local int next = 0;
    return --next;
}
}  // namespace

// Returns true only if nothing was reported after the map itself was accepted; readLayer drops the
// span otherwise. layerName is written without a null check when a "layer" key is found, so a
// caller that sets shortLayer must pass a string for it.
bool Reader::readSpan(const YAML::Node& n, const std::string& what, Symbol& sym, Span& span,
                      bool shortLayer, std::string* layerName) {
    span.line = lineOf(n);
    span.id = provisionalId();
    MapFields m(*this, n, span.line, what,
                {"frames", "graphic", "symbol", "text", "name", "keys", "mouse", "set", "x", "y", "scaleX",
                 "scaleY", "scale", "rotation", "alpha", "visible"},
                shortLayer ? MapFields::Keys{"layer"} : MapFields::Keys{});
    if (!m.ok()) return false;
    // The helpers below report faults and their results are mostly ignored; comparing this count
    // at the end decides whether the span is usable. That way one pass can report several faults
    // of the same span.
    const size_t before = faults_;

    if (const Field* lf = m.get("layer")) {
        if (auto v = text(*lf, what)) *layerName = *v;
    }
    readFrames(m.get("frames"), what, sym, span);

    const Field* g = m.get("graphic");
    const Field* s = m.get("symbol");
    const Field* t = m.get("text");
    // Each comparison adds 0 or 1, so graphic and text together make 2 and are refused. Neither
    // fault returns early, and the remaining fields are still checked.
    int kinds = (g != nullptr) + (s != nullptr) + (t != nullptr);
    if (kinds == 0) fail(span.line, what + ": places nothing (give one of graphic, symbol, text)");
    if (kinds > 1) fail(span.line, what + ": give only one of graphic, symbol, text");

    if (const Field* nf = m.get("name")) {
        if (auto v = text(*nf, what)) span.name = *v;
    }
    if (g) {
        if (auto rel = name(*g, what)) span.graphic = graphic(*rel, g->valueLine(), what);
    }
    if (s) {
        if (auto v = name(*s, what)) {
            span.symbol = *v;
            if (!symbolNames_.count(*v)) fail(s->valueLine(), what + ": unknown symbol " + quoted(*v));
        }
    }
    // Has to follow the reading of "name" above, because readText compares the text's own name
    // with span.name.
    if (t) readText(*t, what, span);
    if (const Field* mf = m.get("mouse")) {
        if (auto v = boolean(*mf, what)) span.mouseEnabled = *v;
    }
    if (const Field* sf = m.get("set")) {
        if (!s) {
            fail(sf->line(), what + ": \"set\" changes the children of a symbol's instance; this span "
                                    "places no symbol");
        } else {
            readOverrides(*sf, what, sym, span);
        }
    }

    if (const Field* kf = m.get("keys")) {
        // Once there are keys, a property on the span itself would belong to no frame, so it is
        // refused rather than merged into a key.
        for (const char* p : {"x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha", "visible"}) {
            if (const Field* direct = m.get(p)) {
                fail(direct->line(), what + ": \"" + p + "\" given on a span with keys (put it in a key)");
            }
        }
        readKeys(*kf, what, span);
    } else {
        // A span without keys gets a single keyframe at its first frame, even when no property is
        // given. Tweens are turned off for it, since there is no second key to reach.
        Keyframe k;
        k.frame = span.first;
        readProps(m, what, k, false);
        span.keys.push_back(k);
    }
    return faults_ == before;
}

// Starts from the symbol's whole range and overwrites it only after the checks pass, so a refused
// value still leaves a valid range for the keys to be checked against. A value of 5 gives 5-5, and
// [3, 8] gives 3-8, both ends included. sym.frames must already be set.
bool Reader::readFrames(const Field* f, const std::string& what, const Symbol& sym, Span& span) {
    span.first = 1;
    span.last = sym.frames;
    if (!f || (f->value.IsScalar() && f->value.Scalar() == "all")) return true;
    const YAML::Node& v = f->value;
    int a = 0, b = 0;
    if (v.IsScalar() && parseInt(v.Scalar(), a)) {
        b = a;
    } else if (v.IsSequence() && v.size() == 2 && v[0].IsScalar() && v[1].IsScalar() &&
               parseInt(v[0].Scalar(), a) && parseInt(v[1].Scalar(), b)) {
    } else {
        fail(lineOf(v), what + ": frames must be all, a frame or [first, last]" + got(v));
        return false;
    }
    // With a <= b settled here, the next test needs only the low end against 1 and the high end
    // against sym.frames. In a symbol of 20 frames, [15, 25] passes here and fails there.
    if (a > b) {
        fail(lineOf(v), what + ": frames " + std::to_string(a) + "-" + std::to_string(b) +
                            " end before they start");
        return false;
    }
    if (a < 1 || b > sym.frames) {
        fail(lineOf(v), what + ": frames " + std::to_string(a) + "-" + std::to_string(b) +
                            " are outside frames 1-" + std::to_string(sym.frames));
        return false;
    }
    span.first = a;
    span.last = b;
    return true;
}

// Properties that aren't given stay empty in the keyframe, which keeps "not given" distinct from
// 0. readSpan uses this for a span without keys and readKeys for a key in a list; only the latter
// allows a tween.
void Reader::readProps(const MapFields& m, const std::string& what, Keyframe& k, bool allowTween) {
    auto num = [&](const char* key, std::optional<double>& out) {
        if (const Field* f = m.get(key)) out = number(*f, what);
    };
    num("x", k.x);
    num("y", k.y);
    num("rotation", k.rotation);
    num("scaleX", k.scaleX);
    num("scaleY", k.scaleY);
    if (const Field* f = m.get("scale")) {
        // "scale" is shorthand that sets both axes, so 0.5 gives scaleX = scaleY = 0.5. Beside
        // either of them it would overwrite a value just read, hence the fault.
        if (m.get("scaleX") || m.get("scaleY")) {
            fail(f->line(), what + ": \"scale\" together with \"scaleX\" or \"scaleY\"");
        } else if (auto v = number(*f, what)) {
            k.scaleX = k.scaleY = *v;
        }
    }
    if (const Field* f = m.get("alpha")) {
        auto v = number(*f, what);
        // Both 0 and 1 are allowed. If number() gave nothing, the else branch runs and alpha
        // simply stays empty.
        if (v && (*v < 0 || *v > 1)) {
            fail(f->valueLine(), what + ": alpha must be between 0 and 1");
        } else {
            k.alpha = v;
        }
    }
    if (const Field* f = m.get("visible")) k.visible = boolean(*f, what);
    if (!allowTween) return;
    if (const Field* f = m.get("tween")) {
        bool on = false;
        if (!f->value.IsScalar()) {
            fail(f->valueLine(), what + ": \"tween\" must be an ease name" + got(f->value));
        } else if (auto e = easeByName(f->value.Scalar())) {
            k.tween = *e;
        } else if (YAML::convert<bool>::decode(f->value, on)) {
            if (on) k.tween = Ease::Linear;
        } else {
            fail(f->valueLine(), what + ": unknown ease " + quoted(f->value.Scalar()) +
                                     " (quadOut, quadIn, quadInOut, backInOut, cubicInOut, linear or true)");
        }
    }
}

// Keeps span.keys in strictly rising frame order and inside the span. A faulty key is reported and
// skipped, and the ones after it are compared with the last key kept. In a span of frames 10-20,
// keys at 10, 15 and 15 keep the first two, as the third doesn't come after 15.
void Reader::readKeys(const Field& f, const std::string& what, Span& span) {
    if (!f.value.IsSequence() || f.value.size() == 0) {
        fail(f.valueLine(), what + ": keys must be a list of at least one key" + got(f.value));
        return;
    }
    int index = 0;
    for (const auto& kn : f.value) {
        if (!spend(lineOf(kn))) return;
        // Counts refused entries too, so the number in a message matches the key's place in the
        // list. Only entry 1 may leave out its frame, and it then sits at the span's first frame.
        ++index;
        const std::string kwhat = what + ": key " + std::to_string(index);
        MapFields km(*this, kn, kwhat,
                     {"frame", "x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha", "visible", "tween"});
        if (!km.ok()) continue;
        Keyframe k;
        if (const Field* fr = km.get("frame")) {
            auto v = integer(*fr, kwhat, "frame");
            if (!v) continue;
            k.frame = *v;
        } else if (index == 1) {
            k.frame = span.first;
        } else {
            fail(lineOf(kn), kwhat + " has no frame");
            continue;
        }
        if (k.frame < span.first || k.frame > span.last) {
            fail(lineOf(kn), kwhat + " at frame " + std::to_string(k.frame) + " is outside its span (frames " +
                                 std::to_string(span.first) + "-" + std::to_string(span.last) + ")");
            continue;
        }
        if (!span.keys.empty() && k.frame <= span.keys.back().frame) {
            fail(lineOf(kn), kwhat + " at frame " + std::to_string(k.frame) +
                                 " does not come after the key at frame " +
                                 std::to_string(span.keys.back().frame));
            continue;
        }
        readProps(km, kwhat, k, true);
        span.keys.push_back(k);
    }
    // A tween leads from its key to the next one, so the last key kept can't have one; a single
    // key with a tween is refused too.
    if (!span.keys.empty() && span.keys.back().tween) {
        fail(lineOf(f.value[f.value.size() - 1]), what + ": the last key has a tween but no key to tween to");
    }
}

}  // namespace rt::modread
