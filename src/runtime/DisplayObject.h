#pragma once
// The display tree: nodes with transforms, containers with ordered named children.
#include <memory>
#include <string>
#include <vector>

#include "EventTarget.h"
#include "Filters.h"
#include "Geometry.h"

namespace rt {

class Container;
class Stage;
class Clip;

using DisplayPtr = std::shared_ptr<DisplayObject>;

enum class NodeKind { Container, Clip, Shape, Text, Bitmap, Stage };

class DisplayObject : public EventTarget {
public:
    ~DisplayObject() override;
    virtual NodeKind kind() const = 0;
    // What kind() or dynamic_cast would say, without a call: a Container (a clip or the
    // stage included), a Clip, the Stage.
    bool isContainer() const { return containerNode_; }
    bool isClip() const { return clipNode_; }
    bool isStage() const { return stageNode_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }  // degrees
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) { setScaleX(v), setScaleY(v); }
    void setRotation(double deg);
    void setAlpha(double v);
    void setVisible(bool v);

    // Size of the transformed bounds in the parent's space; setting changes the scale.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    // Receives pointer events (targets of hit testing).
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    // Hand cursor while the pointer is over this node.
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }

    const std::vector<GlowFilter>& filters() const { return filters_; }
    void setFilters(std::vector<GlowFilter> f);

    Container* parent() const { return parent_; }
    std::shared_ptr<Container> parentPtr() const;
    // The stage when this node is on it, else null.
    Stage* stage() const;
    // The root of the tree this node is in.
    DisplayObject* root() const;

    // Local transform and the transform to the stage.
    Matrix matrix() const;
    // The local transform scaled to nothing in some direction (no inverse), and its inverse
    // (all zeros when squashed): hit tests ask for them every tick, the transform seldom
    // changes, so they are kept until it does.
    bool squashed() const;
    const Matrix& inverseMatrix() const;
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    // Bounds of the drawing in the node's own space (children included).
    virtual Rect localBounds() const = 0;
    // Bounds in the space of another node (null: the stage).
    Rect getBounds(const DisplayObject* space = nullptr) const;
    // Bounding rectangles on the stage intersect.
    bool hitTestObject(const DisplayObject& other) const;
    // Stage point inside the bounds (shapeFlag false) or the drawn shape (true).
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    // Local point over the drawn shape of this node or one of its visible descendants.
    virtual bool hitLocal(Point local) const;

    EventTarget* bubbleParent() const override;

    // Timeline bookkeeping (see Clip). Code that moves, scales or fades a timeline child
    // takes it over: later keyframes no longer move it.
    bool timelineOwned() const { return timelineOwned_; }
    bool codeTouched() const { return codeTouched_; }
    int spanId() const { return spanId_; }

    // When the node last appeared (came on the stage or was made visible): the game time in
    // ms, and how many presses the pointer had made by then. What a tap has just opened
    // takes no press for a moment (see Runtime::kSettleMs).
    double shownAtMs() const { return shownAtMs_; }
    unsigned long long shownAfterPresses() const { return shownAfterPresses_; }

    // Scope of the module whose code or content made the node.
    const ScopePtr& scope() const { return scope_; }

    // Changes every time something that affects drawing changes; the renderer uses it.
    static unsigned long long drawVersion();
    // Changes every time a child is added to, removed from or moved within a container.
    static unsigned long long treeVersion();

protected:
    DisplayObject();
    static void touchDraw();
    static void touchTree();

private:
    friend class Container;
    friend class Clip;
    friend class Stage;
    void setFromTimeline(double x, double y, double sx, double sy, double rot, double alpha);
    void noteShown();

    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    // Cosine and sine of the rotation, kept with it: matrix() is asked for far more often
    // (hit tests and bounds every tick) than the rotation changes.
    double cos_ = 1, sin_ = 0;
    bool containerNode_ = false, clipNode_ = false, stageNode_ = false;
    void inverseFor() const;
    mutable Matrix inverse_;
    mutable bool inverseKnown_ = false;
    mutable bool squashed_ = false;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool buttonMode_ = false;
    std::vector<GlowFilter> filters_;
    Container* parent_ = nullptr;
    bool timelineOwned_ = false;
    bool codeTouched_ = false;
    int spanId_ = -1;
    double shownAtMs_ = -1e300;  // long ago
    unsigned long long shownAfterPresses_ = 0;
    ScopePtr scope_;
};

class Container : public DisplayObject {
public:
    Container();
    ~Container() override;
    NodeKind kind() const override { return NodeKind::Container; }

    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<DisplayPtr>& children() const { return children_; }
    DisplayPtr childAt(int index) const;
    // First child with that instance name, or null.
    DisplayPtr getChildByName(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> childAs(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }

    // Adding a child that has a parent moves it. Returns the child.
    DisplayPtr addChild(DisplayPtr child);
    DisplayPtr addChildAt(DisplayPtr child, int index);
    DisplayPtr removeChild(const DisplayPtr& child);
    DisplayPtr removeChild(DisplayObject* child);
    DisplayPtr removeChildAt(int index);
    void removeChildren();
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    bool contains(const DisplayObject* node) const;

    // When false, hits on descendants count as hits on this container.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    Rect localBounds() const override;
    bool hitLocal(Point local) const override;

    // Topmost node that takes pointer events at a stage point, honouring visibility,
    // mouseEnabled and mouseChildren; null when nothing is there.
    DisplayObject* hitTarget(Point stagePoint);

protected:
    friend class Clip;
    // Tree changes that the Clip timeline uses without marking nodes as code-made.
    void insertChild(DisplayPtr child, int index);

private:
    DisplayObject* hitTargetIn(Point local, bool& hitSomething);
    void notifyStage(DisplayObject* node, bool added);

    std::vector<DisplayPtr> children_;
    bool mouseChildren_ = true;
};

}  // namespace rt
