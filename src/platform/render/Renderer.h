#pragma once
// Draws a display tree into an ARGB32 image. Every backend uses it, so what a test reads
// from pixels() is what a player sees.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/BitmapIds.h"
#include "platform/render/Compositor.h"
#include "platform/render/Damage.h"
#include "platform/render/DrawList.h"
#include "platform/render/KeptLayers.h"
#include "platform/render/TextCache.h"
#include "platform/render/TransformCache.h"
#include "runtime/Runtime.h"

namespace plat {

class Renderer {
public:
    explicit Renderer(int w = rt::Stage::kWidth, int h = rt::Stage::kHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Below this share of the stage changed, only the changed boxes are repainted.
    static constexpr double kIncrementalShare = 0.5;
    // Frames a piece must stay unchanged in place before it joins the settled bottom of the
    // stage, which is kept drawn in its own image (see settle).
    static constexpr int kSettleFrames = 8;

    // The stage's colour, then its children in order. A frame in which nothing that affects
    // drawing changed since the last call is not drawn again; one in which little changed
    // is repainted only where it did (see setIncremental).
    void render(const rt::Stage& stage);
    // One subtree with a transform to the image, over a plain background (always redrawn).
    void renderNode(const rt::DisplayObject& node, const rt::Matrix& toImage,
                    uint32_t background = 0xFFFFFF);
    // Redraw every frame even when nothing changed (for measuring the cost of a frame).
    void setSkipUnchanged(bool v) { skipUnchanged_ = v; }
    // Off: every frame of the stage is drawn whole (for comparing and for debugging).
    void setIncremental(bool v) { incremental_ = v; }
    bool incremental() const { return incremental_; }
    // The boxes repainted in the last frame drawn (the whole image when drawn whole).
    const std::vector<PixelBox>& repainted() const { return repainted_; }

    // Premultiplied 0xAARRGGBB, rows stride() bytes apart.
    const uint32_t* pixels() const;
    int stride() const;
    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t pixel(int x, int y) const;
    bool writePng(const std::string& path) const;
    Image image() const { return frame_.image(); }

    struct Stats {
        size_t frames = 0, unchangedFrames = 0, partialFrames = 0;
        // glows: layers blurred; keptGlows: glowing layers drawn from the kept blurred copy.
        size_t straightBlits = 0, resampledBlits = 0, glows = 0, keptGlows = 0, groups = 0;
        // The settled bottom: pieces drawn into it, and times it had to be partly redrawn
        // because something in it changed.
        size_t settledDraws = 0, settledRedraws = 0;
        // Frames whose list was built from the last frame's cover of the whole stage up.
        size_t coveredFrames = 0;
    };
    const Stats& stats() const { return stats_; }
    const TextCache& texts() const { return texts_; }
    const TransformCache& transforms() const { return transforms_; }

private:
    void drawOps(const Canvas& dst, int from, int to, int depth);
    void drawLayer(const Canvas& dst, const DrawOp& op, int at, int depth);
    void count(Path p);
    // A cleared offscreen canvas for one nesting level of groups and filters.
    Canvas layer(int depth, int w, int h);
    // Which boxes of the stage this frame must repaint.
    void chooseBoxes(bool whole);
    // stageFrame: the list is the stage's, with its pieces and damage known.
    void paintFrame(uint32_t background, bool stageFrame);
    void settle(uint32_t background);
    void forgetSettled() { settled_ = 0; }

    int width_, height_;
    Pixels frame_;
    Canvas canvas_;
    bool skipUnchanged_ = true;
    bool incremental_ = true;
    const rt::Stage* lastStage_ = nullptr;
    unsigned long long lastVersion_ = 0;
    bool drawn_ = false;

    TextCache texts_;
    TransformCache transforms_;
    KeptLayers keptLayers_;
    BitmapIds bitmaps_;
    DrawList list_{texts_, transforms_, bitmaps_};
    DrawList::CoverPath cover_;  // of the last stage frame's list
    DrawList::CoverPath foundCover_;  // tried when that one has gone
    Damage damage_;
    std::vector<PixelBox> repainted_;
    std::vector<std::vector<uint32_t>> layers_;  // one per nesting level, reused every frame
    std::vector<uint16_t> glowScratch_;
    // The stage's boxes a piece touches, when there are more than a few.
    static constexpr int kFewBoxes = 4;
    std::vector<PixelBox> touched_;
    std::vector<PixelBox> footprint_;  // of the piece handed to the damage
    int tallestBox_ = 0;
    Stats stats_;

    // The bottom of the stage that has stopped changing, drawn once into its own image: the
    // background and the first settled_ pieces (ops up to settledOps_). A frame then copies
    // its changed boxes from it and draws only the pieces above. Snow falling over a still
    // landscape repaints the flakes' boxes, not the landscape under them.
    Pixels below_;
    int settled_ = 0, settledOps_ = 0;
    uint32_t settledBackground_ = 0;
    std::vector<int> pieceOps_;       // op index of each piece of this frame, and the end
    std::vector<int> streak_;         // frames each piece has stayed unchanged in place
    std::vector<PixelBox> lastBounds_;  // last frame's bounds of each piece
};

}  // namespace plat
