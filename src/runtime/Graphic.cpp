/*
 * Holds what the leaf nodes show and reports it as local bounds; each setter stores its value and
 * asks for a redraw through touchDraw. A shape or bitmap with nothing set has empty bounds.
 */
#include "Graphic.h"

namespace rt {

Shape::Shape(GraphicAssetPtr g) : graphic_(std::move(g)) {}

void Shape::setGraphic(GraphicAssetPtr g) {
    graphic_ = std::move(g);
    touchDraw();
}

Rect Shape::localBounds() const { return graphic_ ? graphic_->bounds() : Rect{}; }

bool Shape::hitLocal(Point local) const { return graphic_ && graphic_->hitShape(local); }

TextField::TextField() = default;

void TextField::setText(std::string t) {
    // Setting an equal text requests no redraw, so code may repeat the call every tick.
    if (t != text_) {
        text_ = std::move(t);
        touchDraw();
    }
}

void TextField::setStyle(TextStyle s) {
    if (!(s == style_)) {
        style_ = std::move(s);
        touchDraw();
    }
}

void TextField::setBox(double w, double h) {
    boxW_ = w;
    boxH_ = h;
    touchDraw();
}

// The box alone gives the bounds; long text does not widen them.
Rect TextField::localBounds() const { return {0, 0, boxW_, boxH_}; }

Bitmap::Bitmap(BitmapDataPtr d) : data_(std::move(d)) {}

void Bitmap::setData(BitmapDataPtr d) {
    data_ = std::move(d);
    touchDraw();
}

Rect Bitmap::localBounds() const {
    return data_ ? Rect{0, 0, double(data_->width), double(data_->height)} : Rect{};
}

}  // namespace rt
