#pragma once
// The authored form of a clip kind: frames, labels, scripts and layers of spans.
// Module descriptions are parsed into these; clips are built from them.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Graphic.h"

namespace rt {

enum class Ease { QuadOut, QuadIn, QuadInOut, BackInOut, CubicInOut, Linear };

// Properties of a span's instance at one keyframe. Unset values carry over from the
// previous keyframe (or the defaults: 0, 0, scale 1, rotation 0, alpha 1).
struct Keyframe {
    int frame = 1;
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
    std::optional<bool> visible;
    // Tween from this keyframe to the next one with this ease; none: hold.
    std::optional<Ease> tween;
};

struct Symbol;

struct TextDef {
    std::string text;
    TextStyle style;
    double width = 100, height = 30;
};

// Something placed on a layer over a range of frames.
struct Span {
    int id = 0;          // unique within the symbol
    int first = 1, last = 1;
    std::string name;    // instance name (may be empty)
    // Exactly one of these is set.
    GraphicAssetPtr graphic;
    std::string symbol;  // name of a symbol of the same module
    std::optional<TextDef> text;
    std::vector<Keyframe> keys;  // sorted by frame; at least one
    bool mouseEnabled = true;
    int startFrame = 0;  // an instance of a symbol shows this frame, stopped; 0: as built
    int line = 0;        // line in the description, for messages
};

struct Layer {
    std::string name;
    std::vector<Span> spans;  // sorted, not overlapping
};

struct FrameScript {
    bool stop = false;
    std::string dispatch;  // event name dispatched with bubbling; empty: none
};

struct Symbol {
    std::string name;
    int frames = 1;
    std::map<std::string, int> labels;    // label -> frame
    std::map<int, FrameScript> scripts;   // frame -> script
    std::vector<Layer> layers;            // bottom first
    std::string className;                // registered class for instances; empty: plain clip
    std::string file;                     // the description file it is defined in, for messages
    int line = 0;
};
using SymbolPtr = std::shared_ptr<const Symbol>;

// Interpolated properties of a span at a frame.
struct SpanState {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
};
SpanState spanStateAt(const Span& span, int frame);
// Eased fraction for t in [0, 1].
double easeValue(Ease e, double t);

}  // namespace rt
