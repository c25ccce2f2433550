#pragma once
// Leaf nodes: vector drawings, text fields and bitmaps.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DisplayObject.h"

namespace rt {

// An immutable vector drawing shared by every node that shows it. The renderer
// provides the implementation (SVG through librsvg); the runtime only needs its
// bounds and, for pointer hits, its shape.
class GraphicAsset {
public:
    virtual ~GraphicAsset() = default;
    // Bounds around the registration point (0, 0).
    virtual Rect bounds() const = 0;
    // Local point over the painted shape; default is the bounds.
    virtual bool hitShape(Point p) const { return bounds().contains(p.x, p.y); }
    // Whether the renderer that made it draws it (a stand-in or refused drawing is not):
    // asked for every shape of every frame, so it is a plain call rather than a cast.
    virtual bool drawable() const { return false; }
    const std::string& source() const { return source_; }
    void setSource(std::string s) { source_ = std::move(s); }

private:
    std::string source_;
};
using GraphicAssetPtr = std::shared_ptr<const GraphicAsset>;

// A drawing that shows nothing (one refused for its cost); no renderer draws it.
class EmptyGraphic : public GraphicAsset {
public:
    Rect bounds() const override { return {}; }
    bool hitShape(Point) const override { return false; }
};

class ModuleDef;

// Turns SVG text into a drawing; installed by the platform layer.
class GraphicFactory {
public:
    virtual ~GraphicFactory() = default;
    // Null with a message in error when the text is not a usable drawing.
    virtual GraphicAssetPtr fromSvg(const std::string& svgText, const std::string& source,
                                    std::string& error) = 0;
    // A module was read to be played: its drawings may be got ready ahead of their first
    // showing (drawingsByScreen gives them in the order its screens show them).
    virtual void moduleLoaded(const ModuleDef&) {}
    // A module played was let go: what was being got ready for its screens may stop.
    virtual void moduleUnloaded(const ModuleDef&) {}
    // A module played shows another frame of its root (a screen): what is got ready moves
    // on to it and the screens after it, wherever the player went.
    virtual void screenShown(const ModuleDef&, int /*screen*/) {}
    // Code will show this drawing at this scale on the stage (a zoom it makes): it may be
    // got ready ahead.
    virtual void drawAhead(const GraphicAsset&, double /*scale*/) {}
};

// The ticks a renderer last drew one shape on and the scales it drew it at: a copy of a
// drawing growing or shrinking is told from another copy of it met at a new scale.
struct DrawnScales {
    unsigned long long tick = 0, tickBefore = 0;
    double scale = 0, scaleBefore = 0;
};

class Shape : public DisplayObject {
public:
    explicit Shape(GraphicAssetPtr g = nullptr);
    NodeKind kind() const override { return NodeKind::Shape; }
    const GraphicAssetPtr& graphic() const { return graphic_; }
    void setGraphic(GraphicAssetPtr g);
    Rect localBounds() const override;
    bool hitLocal(Point local) const override;
    // Has the next frame drawn even when nothing else changes: a renderer that showed a
    // drawing or text from a stand-in bitmap for now (art passing through a scale) draws it
    // again, at rest, with its own.
    static void drawAgain() { touchDraw(); }
    // Renderers' note of where they drew this shape; nothing else reads it.
    DrawnScales& drawnScales() const { return drawn_; }

private:
    GraphicAssetPtr graphic_;
    mutable DrawnScales drawn_;
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string font = "Sans";
    double size = 20;
    uint32_t color = 0x000000;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    bool operator==(const TextStyle&) const = default;
};

// A text box of fixed size; the text is laid out inside it with Pango.
class TextField : public DisplayObject {
public:
    TextField();
    NodeKind kind() const override { return NodeKind::Text; }
    const std::string& text() const { return text_; }
    void setText(std::string t);
    const TextStyle& style() const { return style_; }
    void setStyle(TextStyle s);
    double boxWidth() const { return boxW_; }
    double boxHeight() const { return boxH_; }
    void setBox(double w, double h);
    Rect localBounds() const override;

private:
    std::string text_;
    TextStyle style_;
    double boxW_ = 100, boxH_ = 30;
};

// A decoded picture: premultiplied ARGB32 pixels, row by row.
struct BitmapData {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};
using BitmapDataPtr = std::shared_ptr<const BitmapData>;

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(BitmapDataPtr d = nullptr);
    NodeKind kind() const override { return NodeKind::Bitmap; }
    const BitmapDataPtr& data() const { return data_; }
    void setData(BitmapDataPtr d);
    Rect localBounds() const override;

private:
    BitmapDataPtr data_;
};

}  // namespace rt
