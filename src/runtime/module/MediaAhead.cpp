#include "runtime/module/MediaAhead.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "runtime/Module.h"
#include "runtime/Symbol.h"

namespace rt {

namespace {

// Deeper nesting than any art has; also stops a symbol that (wrongly) contains itself.
constexpr int kMaxDepth = 16;

// A clip whose frames are states code picks (a card's motifs, a board's layouts).
bool stopsAtOnce(const Symbol& s) {
    auto script = s.scripts.find(1);
    return s.frames > 1 && script != s.scripts.end() && script->second.stop;
}

struct Walk {
    const ModuleDef& def;
    std::vector<DrawingUse> out;
    // Drawings of clips placed at scale 0 (a bubble grows into view some time after its
    // screen shows), given after the rest of their screen.
    std::vector<DrawingUse> grown;
    std::set<std::pair<const GraphicAsset*, double>> seen, seenPicked;
    std::set<std::tuple<const Symbol*, int, bool, bool, double, double, double, double>> walked;
    int screen = 0;
    bool picked = false;   // walking a frame code picks
    bool growing = false;  // walking a clip placed at scale 0

    void endScreen() {
        out.insert(out.end(), grown.begin(), grown.end());
        grown.clear();
    }

    // Every frame of a clip that stops on its first: its first as shown, the rest as picked.
    void clip(const Symbol& s, int first, const Matrix& m, int depth) {
        symbol(s, first, m, depth);
        if (!stopsAtOnce(s)) return;
        const bool was = picked;
        picked = true;
        for (int f = 1; f <= s.frames; ++f)
            if (f != first) symbol(s, f, m, depth);
        picked = was;
    }

    // Met first on a frame code picks, then on one shown first.
    void shownAfterAll(const GraphicAsset* g, double scale) {
        if (!seenPicked.erase({g, scale})) return;
        for (auto& use : out)
            if (use.graphic.get() == g && use.scale == scale) use.whenPicked = false;
        for (auto& use : grown)
            if (use.graphic.get() == g && use.scale == scale) use.whenPicked = false;
    }

    // Met first in a clip that grows into view, then shown at once on the same screen.
    void shownAtOnce(const GraphicAsset* g, double scale) {
        auto it = std::find_if(grown.begin(), grown.end(),
                               [&](const DrawingUse& use) { return use.graphic.get() == g && use.scale == scale; });
        if (it == grown.end()) return;
        out.push_back(*it);
        grown.erase(it);
    }

    void symbol(const Symbol& s, int frame, const Matrix& m, int depth) {
        if (depth > kMaxDepth) return;
        // Only the scales matter, so a frame met again under the same turn and scale (the
        // next of a board's dozen cards) gives nothing new.
        if (!walked.insert({&s, frame, picked, growing, m.a, m.b, m.c, m.d}).second) return;
        for (const Layer& layer : s.layers) {
            for (const Span& span : layer.spans) {
                if (frame < span.first || frame > span.last) continue;
                SpanState st = spanStateAt(span, frame);
                // A clip placed at scale 0 is one code grows into view (a speech bubble), to
                // its own size.
                const bool grows = !span.symbol.empty() && st.scaleX == 0 && st.scaleY == 0;
                if (grows) st.scaleX = st.scaleY = 1;
                Matrix at = m * Matrix::fromTransform(st.x, st.y, st.scaleX, st.scaleY, st.rotation);
                if (span.graphic) {
                    double scale = at.maxScale();
                    if (scale > 0) {
                        if (seen.insert({span.graphic.get(), scale}).second) {
                            (growing ? grown : out).push_back({span.graphic, scale, screen, picked});
                            if (picked) seenPicked.insert({span.graphic.get(), scale});
                        } else {
                            if (!picked) shownAfterAll(span.graphic.get(), scale);
                            if (!growing) shownAtOnce(span.graphic.get(), scale);
                        }
                    }
                } else if (!span.symbol.empty()) {
                    if (auto inner = def.findSymbol(span.symbol)) {
                        const bool was = growing;
                        growing = growing || grows;
                        clip(*inner, span.startFrame > 0 ? span.startFrame : 1, at, depth + 1);
                        growing = was;
                    }
                }
            }
        }
    }
};

}  // namespace

std::vector<DrawingUse> drawingsByScreen(const ModuleDef& def) {
    Walk w{def, {}, {}};
    const Matrix identity = Matrix::fromTransform(0, 0, 1, 1, 0);
    if (auto root = def.findSymbol(def.rootSymbol))
        for (int f = 1; f <= root->frames; ++f) {
            w.screen = f;
            w.symbol(*root, f, identity, 0);
            w.endScreen();
        }
    ++w.screen;
    for (const auto& [linkage, name] : def.linkage)
        if (auto s = def.findSymbol(name)) w.clip(*s, 1, identity, 0);
    w.endScreen();
    return std::move(w.out);
}

std::vector<TextStyle> textFontsOf(const ModuleDef& def) {
    std::vector<TextStyle> out;
    std::set<std::tuple<std::string, double, bool>> seen;
    for (const auto& [name, symbol] : def.symbols)
        for (const Layer& layer : symbol->layers)
            for (const Span& span : layer.spans)
                if (span.text && seen.insert({span.text->style.font, span.text->style.size, span.text->style.bold}).second)
                    out.push_back(span.text->style);
    return out;
}

}  // namespace rt
