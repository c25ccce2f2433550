#pragma once
// One frame of a display tree flattened into what gets composited, in drawing order, with
// every cache decision already taken. Drawing the list whole or only inside some boxes
// gives the same pixels there, and comparing two frames' lists tells what changed.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/BitmapIds.h"
#include "platform/render/Compositor.h"
#include "platform/render/TextCache.h"
#include "platform/render/TransformCache.h"
#include "runtime/DisplayObject.h"

namespace plat {

struct DrawOp {
    enum class Kind : uint8_t { Image, Group, Glow };
    Kind kind = Kind::Image;
    // Image: image under m. Group, Glow: the ops after this one up to `end` are drawn into a
    // clear offscreen canvas the size of `area` (for Glow the node's filters are applied),
    // which is then put at the area's corner.
    Image image;
    rt::Matrix m;
    double alpha = 1;
    PixelBox area;
    int end = 0;
    PixelBox bounds;                          // pixels of the target it may touch
    PixelBox opaque;                          // pixels it covers wholly (may be empty)
    // Image moved without turning or scaling, of a mostly clear bitmap: the boxes of the
    // target its pixels may touch are footprints()[footFrom, footTo) rather than all of bounds.
    int footFrom = 0, footTo = 0;
    const rt::DisplayObject* node = nullptr;  // the node that drew it
    uint64_t look = 0;                        // hash of all that decides its pixels
    // Glow: hash of what its layer holds, wherever it is put and however faded (the same
    // content gives the same blurred layer).
    uint64_t content = 0;
};

class DrawList {
public:
    DrawList(TextCache& texts, TransformCache& transforms, BitmapIds& bitmaps)
        : texts_(texts), transforms_(transforms), bitmaps_(bitmaps) {}
    ~DrawList() { clear(); }
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // Empties the list and lets go of the bitmaps it held.
    void clear();
    // Appends a subtree drawn onto a target of this size; parent maps its parent's space there.
    void add(const rt::DisplayObject& node, const rt::Matrix& parent, int width, int height);

    const std::vector<DrawOp>& ops() const { return ops_; }
    const std::vector<PixelBox>& footprints() const { return footprints_; }

    // A piece that covers the whole target, opaque, outside any layer, hides all drawn
    // before it (a game's board over its scene). Its node and that node's ancestors, from
    // the node up: taken from a frame's list while they live, and only compared with later.
    using CoverPath = std::vector<const rt::DisplayObject*>;
    // That path for the op at this index (the damage finds the last such piece).
    CoverPath pathOf(int op) const;
    // The next adds walk only the path's nodes until its first: what the cover would hide
    // is neither walked nor drawn. Cleared by clear().
    void skipUnder(const CoverPath& path);
    // After the adds: whether the cover still holds (its piece first in the list, still
    // covering the whole target). If not, the list must be cleared and built again whole.
    bool coverHolds(int width, int height) const;
    // The topmost drawing under root whose outline covers the whole target, visible and
    // unfaded with all its ancestors, as a path for skipUnder (empty if none): a guess at
    // the cover of a frame whose last one has gone (a new screen over a scene), checked
    // by coverHolds once the list is built.
    static CoverPath findCover(const rt::DisplayObject& root, int width, int height);

private:
    void node(const rt::DisplayObject& n, const rt::Matrix& parent, double alpha, int w, int h);
    void content(const rt::DisplayObject& n, const rt::Matrix& m, double alpha, int w, int h);
    void group(const rt::Container& n, const rt::Matrix& m, double alpha, int w, int h);
    void filtered(const rt::DisplayObject& n, const rt::Matrix& m, double alpha, int w, int h);
    void raster(const rt::DisplayObject& n, const Raster& r, const rt::Matrix& m, double alpha);
    void image(const rt::DisplayObject& n, uint64_t id, const Image& img, const rt::Matrix& d,
               bool mayCache, double alpha);
    void closeLayer(size_t at);

    TextCache& texts_;
    TransformCache& transforms_;
    BitmapIds& bitmaps_;
    std::vector<DrawOp> ops_;
    std::vector<PixelBox> footprints_;
    std::vector<std::shared_ptr<const Pixels>> held_;  // bitmaps kept alive until the frame is drawn
    // Set by skipUnder: walking towards the cover (skipping), or given up on it because a
    // layer (a faded group, a filter) holds it (abandoned).
    const CoverPath* cover_ = nullptr;
    bool skipping_ = false, abandoned_ = false;
};

}  // namespace plat
