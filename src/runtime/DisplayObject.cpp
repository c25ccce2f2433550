/*
 * Keeps the tree of display nodes: their transforms, their order in containers, and the search for
 * what lies under a point. Setters bump a global draw version only on a real change and drop the
 * cached inverse matrix when the geometry moves; the next hit test computes it again. Tree edits
 * bump both versions, and the node is attached or detached before its events go out, so listeners
 * see the finished change. Containers own their children through shared pointers, while a child
 * points back with a plain pointer that must be cleared whenever the two part.
 */
#include "DisplayObject.h"

#include <algorithm>
#include <cmath>

#include "Runtime.h"

namespace rt {

namespace {
// One pair of counters serves all nodes, so a change in any tree, even one off the stage, moves
// them.
unsigned long long gDrawVersion = 1;
unsigned long long gTreeVersion = 1;

// The same arithmetic as Matrix::fromTransform, so matrices are the same to the bit.
void turn(double deg, double& cs, double& sn) {
    double r = deg * M_PI / 180.0;
    cs = std::cos(r);
    sn = std::sin(r);
}
}  // namespace

unsigned long long DisplayObject::drawVersion() { return gDrawVersion; }
void DisplayObject::touchDraw() { ++gDrawVersion; }
unsigned long long DisplayObject::treeVersion() { return gTreeVersion; }
void DisplayObject::touchTree() { ++gTreeVersion; }

// The scope is taken once, at construction, from whichever is current then; moving the node later
// does not change it.
DisplayObject::DisplayObject() : scope_(currentScope()) {}
DisplayObject::~DisplayObject() = default;

// The takeover mark is set before the comparison, so code that assigns the value a node already
// has still takes it from the timeline. The last argument says whether the inverse matrix depends
// on the field; alpha does not enter it.
#define RT_SETTER(fn, field, moves)              \
    void DisplayObject::fn(double v) {           \
        if (timelineOwned_) codeTouched_ = true; \
        if (field != v) {                        \
            field = v;                           \
            if (moves) inverseKnown_ = false;    \
            touchDraw();                         \
        }                                        \
    }
RT_SETTER(setX, x_, true)
RT_SETTER(setY, y_, true)
RT_SETTER(setScaleX, scaleX_, true)
RT_SETTER(setScaleY, scaleY_, true)
RT_SETTER(setAlpha, alpha_, false)
#undef RT_SETTER

void DisplayObject::setRotation(double v) {
    if (timelineOwned_) codeTouched_ = true;
    if (rotation_ != v) {
        rotation_ = v;
        // matrix() reads only the kept cosine and sine, not the angle, so they must change
        // together with it.
        turn(v, cos_, sin_);
        inverseKnown_ = false;
        touchDraw();
    }
}

void DisplayObject::setVisible(bool v) {
    if (timelineOwned_) codeTouched_ = true;
    if (visible_ != v) {
        visible_ = v;
        // Stamped only on the step from hidden to visible; setting true again keeps the earlier
        // time.
        if (v) noteShown();
        touchDraw();
    }
}

void DisplayObject::noteShown() {
    // With no runtime current the old stamps stay, at first a time far in the past.
    if (Runtime* r = Runtime::current()) {
        shownAtMs_ = r->nowMs();
        shownAfterPresses_ = r->presses();
    }
}

void DisplayObject::setFilters(std::vector<GlowFilter> f) {
    if (filters_ != f) {
        filters_ = std::move(f);
        touchDraw();
    }
}

// Writes the fields directly rather than through the setters, which would mark the node as taken
// over by code. The comparisons need the old values, so the assignment comes last. A change of
// alpha alone asks for a redraw but keeps the inverse.
void DisplayObject::setFromTimeline(double x, double y, double sx, double sy, double rot,
                                    double alpha) {
    if (x_ != x || y_ != y || scaleX_ != sx || scaleY_ != sy || rotation_ != rot || alpha_ != alpha)
        touchDraw();
    if (x_ != x || y_ != y || scaleX_ != sx || scaleY_ != sy || rotation_ != rot) inverseKnown_ = false;
    if (rotation_ != rot) turn(rot, cos_, sin_);
    x_ = x, y_ = y, scaleX_ = sx, scaleY_ = sy, rotation_ = rot, alpha_ = alpha;
}

double DisplayObject::width() const { return matrix().apply(localBounds()).width; }
double DisplayObject::height() const { return matrix().apply(localBounds()).height; }

void DisplayObject::setWidth(double w) {
    Rect b = localBounds();
    // Content without width cannot be stretched to a size, so the scale stays as it is.
    if (b.width <= 0) return;
    double cur = width();
    // A scale of 0 leaves no current width to divide by, so the scale is set from the unscaled
    // width: content 50 wide asked to be 100 gets scale 2.
    if (cur <= 0) {
        setScaleX(w / b.width);
        return;
    }
    // Corrects the present scale by a ratio, which keeps a mirrored node mirrored for a positive
    // width. Unrotated content 50 wide at scale 2 measures 100; asking for 150 gives 2 * 1.5 = 3.
    setScaleX(scaleX_ * (w / cur));
}

void DisplayObject::setHeight(double h) {
    Rect b = localBounds();
    if (b.height <= 0) return;
    double cur = height();
    if (cur <= 0) {
        setScaleY(h / b.height);
        return;
    }
    setScaleY(scaleY_ * (h / cur));
}

std::shared_ptr<Container> DisplayObject::parentPtr() const {
    return parent_ ? parent_->selfAs<Container>() : nullptr;
}

// A node without a parent is its own root.
DisplayObject* DisplayObject::root() const {
    const DisplayObject* n = this;
    while (n->parent_) n = n->parent_;
    return const_cast<DisplayObject*>(n);
}

Stage* DisplayObject::stage() const {
    DisplayObject* r = root();
    return r->isStage() ? static_cast<Stage*>(r) : nullptr;
}

// Scales first, then turns, then moves. With scaleX 2 and a rotation of 90 degrees, the local
// point (1, 0) lands 2 below the node's position.
Matrix DisplayObject::matrix() const {
    return {cos_ * scaleX_, sin_ * scaleX_, -sin_ * scaleY_, cos_ * scaleY_, x_, y_};
}

void DisplayObject::inverseFor() const {
    Matrix m = matrix();
    // The determinant comes to scaleX * scaleY, so one zero scale is enough to make it 0.
    squashed_ = m.a * m.d - m.b * m.c == 0;
    inverse_ = m.inverted();
    inverseKnown_ = true;
}

bool DisplayObject::squashed() const {
    if (!inverseKnown_) inverseFor();
    return squashed_;
}

const Matrix& DisplayObject::inverseMatrix() const {
    if (!inverseKnown_) inverseFor();
    return inverse_;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    // Each parent multiplies from the left, so the node's own transform applies first: x 10 inside
    // a parent at x 100 gives 110. The root's matrix is included.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->matrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const {
    return concatenatedMatrix().inverted().apply(p);
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix toStage = concatenatedMatrix();
    // Goes up to the stage and back down into the other space, so the two nodes need not be
    // related, only in the same tree. A node at stage x 110 measured in a space at 100 starts at
    // 10.
    Matrix m = space ? space->concatenatedMatrix().inverted() * toStage : toStage;
    return m.apply(localBounds());
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds().intersects(other.getBounds());
}

bool DisplayObject::hitTestPoint(double sx, double sy, bool shapeFlag) const {
    if (!shapeFlag) return getBounds().contains(sx, sy);
    return hitLocal(globalToLocal({sx, sy}));
}

// The fallback for nodes without a finer shape test: the whole bounding box counts as drawn.
bool DisplayObject::hitLocal(Point local) const {
    return localBounds().contains(local.x, local.y);
}

EventTarget* DisplayObject::bubbleParent() const { return parent_; }

// ---------------------------------------------------------------------------------------

Container::Container() { containerNode_ = true; }

Container::~Container() {
    // Children may outlive the container when others hold them, and their plain parent pointer
    // would then dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayPtr Container::childAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

DisplayPtr Container::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

void Container::insertChild(DisplayPtr child, int index) {
    if (!child || child.get() == this) return;
    // A node cannot hold one of its own ancestors.
    for (Container* p = this; p; p = p->parent_)
        if (p == child.get()) return;
    bool wasOnStage = child->stage() != nullptr;
    if (child->parent_) {
        Container* old = child->parent_;
        // A move within the same container only reorders and sends no events. The index is an
        // insertion point counted before the child is taken out, hence the step back: in A, B, C,
        // moving A to 2 leaves B, C, lowers the index to 1 and gives B, A, C.
        if (old == this) {
            auto it = std::find(children_.begin(), children_.end(), child);
            int cur = static_cast<int>(it - children_.begin());
            children_.erase(it);
            if (index > cur) --index;
            index = std::clamp(index, 0, numChildren());
            children_.insert(children_.begin() + index, child);
            touchTree();
            touchDraw();
            return;
        }
        old->removeChild(child);
        // The removal has already told the child it left the stage if it was on it, so it must be
        // told again when it arrives.
        wasOnStage = false;
    }
    // Clamped only now, since listeners run by the removal above may have changed this container's
    // children.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    touchTree();
    touchDraw();
    Event added(ev::ADDED, true);
    child->dispatchEvent(added);
    // ADDED is sent even off the stage and bubbles through the new parent. The stage is looked up
    // after its listeners have run, as they may have moved things.
    if (!wasOnStage && stage()) notifyStage(child.get(), true);
}

DisplayPtr Container::addChild(DisplayPtr child) {
    insertChild(child, numChildren());
    return child;
}

DisplayPtr Container::addChildAt(DisplayPtr child, int index) {
    insertChild(child, index);
    return child;
}

DisplayPtr Container::removeChild(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // Holds the child through the erase and its events, since the container may have had the last
    // reference.
    DisplayPtr keep = *it;
    // Read before the detachment. When the events go out the removed node already has no parent
    // and no stage, while its descendants still hang below it.
    bool onStage = stage() != nullptr;
    Runtime::noteChildRemoved();
    children_.erase(it);
    keep->parent_ = nullptr;
    touchTree();
    touchDraw();
    if (onStage) notifyStage(keep.get(), false);
    return keep;
}

DisplayPtr Container::removeChild(const DisplayPtr& child) { return removeChild(child.get()); }

DisplayPtr Container::removeChildAt(int index) {
    auto c = childAt(index);
    return c ? removeChild(c.get()) : nullptr;
}

// The list is looked at afresh each round, because removal runs listeners that may change it.
void Container::removeChildren() {
    while (!children_.empty()) removeChild(children_.back().get());
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

// Here the index is the final position, unlike in insertChild: in A, B, C, moving A to 2 gives B,
// C, A. Out-of-range values are clamped, a node that is not a child is ignored, and no events are
// sent.
void Container::setChildIndex(const DisplayObject* child, int index) {
    int cur = getChildIndex(child);
    if (cur < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (cur == index) return;
    DisplayPtr keep = children_[cur];
    children_.erase(children_.begin() + cur);
    children_.insert(children_.begin() + index, keep);
    touchTree();
    touchDraw();
}

// A container contains itself; null is contained nowhere.
bool Container::contains(const DisplayObject* node) const {
    for (const DisplayObject* n = node; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

void Container::notifyStage(DisplayObject* node, bool added) {
    // Events go to the node first, then its descendants, as they arrive or leave.
    std::vector<DisplayPtr> order;
    // Children are pushed in reverse so that they come off the stack in list order: a node with
    // children A (holding A1) and B gives node, A, A1, B. The whole order is fixed and held by
    // shared pointers before any listener runs, so listeners may change the tree or drop nodes
    // meanwhile.
    std::vector<DisplayObject*> stack{node};
    while (!stack.empty()) {
        DisplayObject* n = stack.back();
        stack.pop_back();
        if (auto s = n->selfAs<DisplayObject>()) order.push_back(s);
        if (n->isContainer()) {
            auto* c = static_cast<Container*>(n);
            for (auto it = c->children_.rbegin(); it != c->children_.rend(); ++it) stack.push_back(it->get());
        }
    }
    // All nodes are stamped before the first event, so a listener finds the whole arriving subtree
    // marked as shown.
    if (added)
        for (auto& n : order) n->noteShown();
    for (auto& n : order) {
        Event e(added ? ev::ADDED_TO_STAGE : ev::REMOVED_FROM_STAGE, false);
        n->dispatchEvent(e);
    }
}

// Hidden children count toward the bounds too.
Rect Container::localBounds() const {
    Rect r;
    for (auto& c : children_) {
        Rect b = c->matrix().apply(c->localBounds());
        r = r.united(b);
    }
    return r;
}

// A child scaled to nothing in some direction (a card cover turned edge-on) covers no point;
// its matrix has no inverse, and inverting it anyway would map every point onto its origin.
bool Container::hitLocal(Point local) const {
    // Asks about visible shape only: unlike hitTargetIn, it ignores whether a child takes the
    // pointer.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        const auto& c = *it;
        if (!c->visible() || c->squashed()) continue;
        if (c->hitLocal(c->inverseMatrix().apply(local))) return true;
    }
    return false;
}

// The container it is called on is never the answer itself; when only its own drawings are hit the
// result is null.
DisplayObject* Container::hitTarget(Point stagePoint) {
    bool any = false;
    return hitTargetIn(globalToLocal(stagePoint), any);
}

// Searches from the topmost child down, with three outcomes: a node and true when one takes the
// pointer; null and true when a plain drawing was hit, which leaves the answer to the container
// one level up; null and false when nothing was hit, so the search goes on beneath.
DisplayObject* Container::hitTargetIn(Point local, bool& hitSomething) {
    hitSomething = false;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        DisplayObject* c = it->get();
        if (!c->visible() || c->squashed()) continue;
        // A container that takes the pointer neither itself nor through its children (a
        // holder of snowflakes) answers nothing, whatever lies under the point: not looked into.
        if (c->isContainer() && !c->mouseEnabled() && !static_cast<Container*>(c)->mouseChildren()) continue;
        // Nor a drawing or text that takes no pointer: what it answered was let go anyway, and
        // its hit mask was a bitmap drawn on the game thread (confetti over a scene, 2-6 ms).
        if (!c->isContainer() && !c->mouseEnabled()) continue;
        Point p = c->inverseMatrix().apply(local);
        if (c->isContainer()) {
            auto* sub = static_cast<Container*>(c);
            bool subHit = false;
            DisplayObject* t = sub->hitTargetIn(p, subHit);
            if (!subHit) continue;
            // Whatever was found inside is dropped here; only the fact of a hit matters.
            if (!sub->mouseChildren()) {
                // The container answers for its whole subtree.
                if (sub->mouseEnabled()) {
                    hitSomething = true;
                    return sub;
                }
                continue;
            }
            if (t) {
                hitSomething = true;
                return t;
            }
            // Painted but nothing below takes the pointer: the container itself may.
            if (sub->mouseEnabled()) {
                hitSomething = true;
                return sub;
            }
            // Such a container lets the point through to the siblings beneath it.
            continue;
        }
        if (!c->hitLocal(p)) continue;
        // Text fields take the pointer themselves; drawings and pictures answer through
        // their container.
        hitSomething = true;
        if (c->kind() == NodeKind::Text) return c;
        // A hit drawing ends the search at this level, so siblings beneath it are not reached. For
        // a shape inside a clip, the caller then returns the clip if that takes the pointer.
        return nullptr;
    }
    return nullptr;
}

}  // namespace rt
