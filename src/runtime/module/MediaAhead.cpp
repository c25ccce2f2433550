#include "runtime/module/MediaAhead.h"

#include <set>
#include <utility>

#include "runtime/Module.h"
#include "runtime/Symbol.h"

namespace rt {

namespace {

// Deeper nesting than any art has; also stops a symbol that (wrongly) contains itself.
constexpr int kMaxDepth = 16;

struct Walk {
    const ModuleDef& def;
    std::vector<DrawingUse> out;
    std::set<std::pair<const GraphicAsset*, double>> seen;
    int screen = 0;

    void symbol(const Symbol& s, int frame, const Matrix& m, int depth) {
        if (depth > kMaxDepth) return;
        for (const Layer& layer : s.layers) {
            for (const Span& span : layer.spans) {
                if (frame < span.first || frame > span.last) continue;
                SpanState st = spanStateAt(span, frame);
                Matrix at = m * Matrix::fromTransform(st.x, st.y, st.scaleX, st.scaleY, st.rotation);
                if (span.graphic) {
                    double scale = at.maxScale();
                    if (scale > 0 && seen.insert({span.graphic.get(), scale}).second)
                        out.push_back({span.graphic, scale, screen});
                } else if (!span.symbol.empty()) {
                    if (auto inner = def.findSymbol(span.symbol))
                        symbol(*inner, span.startFrame > 0 ? span.startFrame : 1, at, depth + 1);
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
        }
    ++w.screen;
    for (const auto& [linkage, name] : def.linkage)
        if (auto s = def.findSymbol(name)) w.symbol(*s, 1, identity, 0);
    return std::move(w.out);
}

}  // namespace rt
