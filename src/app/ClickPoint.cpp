/*
 * Finds a point on the stage where a pointer press would land on a given node, or says why there
 * is none. findClickPoint first rules out nodes that are off the stage, hidden, deaf to the
 * pointer or without visible area. It then asks the stage for its hit target at one candidate
 * point after another and returns the first that reaches accepts. If none does, the targets met
 * where the node is drawn are counted, and the most frequent one explains the failure.
 */
#include "app/ClickPoint.h"

#include <algorithm>
#include <map>
#include <vector>

#include "runtime/Lookup.h"

namespace app {

namespace {

// Grid side: fine enough to find a free corner of a mostly covered button, small enough
// that a failing search stays quick.
constexpr int kGrid = 24;

bool isInside(const rt::DisplayObject& node, const rt::DisplayObject* other) {
    if (other == &node) return true;
    auto* c = dynamic_cast<const rt::Container*>(&node);
    return c && other && c->contains(other);
}

// A container with its own mouse input off still passes if a visible child, at any depth, takes
// the pointer and no mouseChildren switch on the way down is off.
bool takesPointer(const rt::DisplayObject& node) {
    // Drawings and pictures answer through their container; only containers and text
    // fields are targets themselves.
    if (node.kind() == rt::NodeKind::Shape || node.kind() == rt::NodeKind::Bitmap)
        return node.mouseEnabled();
    if (node.mouseEnabled()) return true;
    auto* c = dynamic_cast<const rt::Container*>(&node);
    if (!c || !c->mouseChildren()) return false;
    for (const auto& child : c->children()) {
        bool target = child->kind() != rt::NodeKind::Shape && child->kind() != rt::NodeKind::Bitmap;
        if (child->visible() && target && takesPointer(*child)) return true;
    }
    return false;
}

std::string describe(const rt::DisplayObject& n) {
    std::string p = rt::pathOf(n);
    return p.empty() ? std::string("an unnamed node") : p;
}

}  // namespace

bool reaches(const rt::DisplayObject& node, const rt::DisplayObject* target, rt::Point at) {
    if (!target) return false;
    if (isInside(node, target)) return true;
    bool leaf = node.kind() == rt::NodeKind::Shape || node.kind() == rt::NodeKind::Bitmap;
    // A drawing's hits are reported as its parent, which may hold other drawings too, so the
    // parent counts only where this drawing itself covers the point.
    return leaf && target == node.parent() && node.hitTestPoint(at.x, at.y, true);
}

ClickPoint findClickPoint(rt::Stage& stage, const rt::DisplayObject& node) {
    ClickPoint r;
    const std::string name = describe(node);
    if (node.stage() != &stage) {
        r.error = name + " is not on the stage";
        return r;
    }
    for (const rt::DisplayObject* n = &node; n; n = n->parent()) {
        if (!n->visible()) {
            r.error = name + " is hidden" + (n == &node ? "" : " (" + describe(*n) + " is invisible)");
            return r;
        }
    }
    if (!takesPointer(node)) {
        r.error = name + " does not take the pointer (mouse disabled)";
        return r;
    }
    rt::Rect b = node.getBounds(nullptr);
    double l = std::max(b.x, 0.0), t = std::max(b.y, 0.0);
    double rr = std::min(b.right(), double(stage.stageWidth()));
    double bb = std::min(b.bottom(), double(stage.stageHeight()));
    // Bounds from x = -50 to -20 clip to l = 0 and rr = -20 and end here. Written as a negation,
    // the test also rejects NaN bounds.
    if (!(rr > l && bb > t)) {
        r.error = name + " has no area on the stage";
        return r;
    }

    std::vector<rt::Point> points;
    points.reserve(kGrid * kGrid + 1);
    // The centre goes first, so an uncovered button usually needs a single hit test. The grid
    // after it uses cell middles: for a width of 48 from l = 0 the cells are 2 wide and x runs 1,
    // 3, ... 47, never on an edge.
    points.push_back({(l + rr) / 2, (t + bb) / 2});
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i)
            points.push_back({l + (i + 0.5) * (rr - l) / kGrid, t + (j + 0.5) * (bb - t) / kGrid});

    // Where the node is drawn but the pointer lands elsewhere, count what it lands on.
    std::map<const rt::DisplayObject*, int> inTheWay;
    // Targets in the order first met, null included for a hit on nothing. The map sorts by
    // address, which can differ between runs; this order keeps the choice among equal counts
    // repeatable.
    std::vector<const rt::DisplayObject*> order;
    bool drawnSomewhere = false;
    for (const rt::Point& p : points) {
        const rt::DisplayObject* target = stage.hitTarget(p);
        if (reaches(node, target, p)) {
            r.ok = true;
            r.at = p;
            return r;
        }
        if (!node.hitTestPoint(p.x, p.y, true)) continue;
        drawnSomewhere = true;
        if (inTheWay[target]++ == 0) order.push_back(target);
    }
    if (!drawnSomewhere) {
        r.error = name + " has nothing drawn where the pointer could reach it";
        return r;
    }
    // Not empty here: the first point that set drawnSomewhere also added its target.
    const rt::DisplayObject* worst = order.front();
    for (auto* o : order)
        if (inTheWay[o] > inTheWay[worst]) worst = o;
    if (!worst) {
        r.error = name + " does not take the pointer where it is drawn";
    } else if (isInside(*worst, &node)) {
        r.error = name + " is inside " + describe(*worst) +
                  ", which takes the pointer for its children (mouseChildren off)";
    } else {
        r.error = name + " is covered by " + describe(*worst);
    }
    return r;
}

}  // namespace app
