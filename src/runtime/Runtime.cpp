#include "Runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <stdexcept>

#include "Module.h"
#include "Trace.h"

namespace rt {

namespace {
Runtime* gCurrent = nullptr;
}

struct Runtime::ThreadQueue {
    struct Item {
        std::function<void()> fn;
        std::string key;
    };
    std::mutex m;
    std::vector<Item> items;
};

Stage::Stage() {
    stageNode_ = true;
    setName("stage");
}
double Stage::mouseX() const { return Runtime::current() ? Runtime::current()->mouseX() : 0; }
double Stage::mouseY() const { return Runtime::current() ? Runtime::current()->mouseY() : 0; }

Runtime::Runtime(std::shared_ptr<AssetReader> assets, std::shared_ptr<GraphicFactory> graphics)
    : assets_(std::move(assets)),
      graphics_(std::move(graphics)),
      threadQueue_(std::make_unique<ThreadQueue>()) {
    previous_ = gCurrent;
    gCurrent = this;
    appScope_ = std::make_shared<Scope>("app");
    setBaseScope(appScope_);
    stage_ = rt::make<Stage>();
}

Runtime::~Runtime() {
    // Break every cycle that listeners, timers and tweens made, so nothing outlives us.
    queue_.clear();
    {
        std::lock_guard<std::mutex> lock(threadQueue_->m);
        threadQueue_->items.clear();
    }
    std::vector<std::shared_ptr<Scope>> scopes;
    std::function<void(DisplayObject*)> strip = [&](DisplayObject* n) {
        n->removeAllListeners();
        if (n->isContainer()) {
            auto* c = static_cast<Container*>(n);
            auto kids = c->children();
            c->removeChildren();
            for (auto& k : kids) strip(k.get());
        }
    };
    stopDrag();
    // Unloading closes each module's scope, which drops the listeners its code put on
    // objects outside the display tree (its timers, channels, controllers).
    for (auto& l : loaders()) l->unload();
    if (stage_) strip(stage_.get());
    timers_.clear();
    tweens_.clear();
    enterFrame_.clear();
    loaders_.clear();
    soundTick_ = nullptr;
    services_.clear();
    flushables_.clear();
    appScope_->close();
    moduleCache_.clear();
    stage_.reset();
    gCurrent = previous_;
    setBaseScope(previous_ ? previous_->appScope_ : nullptr);
}

Runtime& Runtime::get() {
    if (!gCurrent) throw std::logic_error("no runtime");
    return *gCurrent;
}
Runtime* Runtime::current() { return gCurrent; }

// --- time ---------------------------------------------------------------------------------

void Runtime::tick() {
    inTick_ = true;
    ++ticks_;
    deliverQueued();
    double now = nowMs();
    {
        scratchTimers_.assign(timers_.begin(), timers_.end());
        for (auto& t : scratchTimers_) t->tick(now);
        scratchTimers_.clear();
        std::erase_if(timers_, [](auto& t) { return !t->running(); });
    }
    if (soundTick_) soundTick_(now);
    advanceTimelines();
    dispatchEnterFrame();
    stepTweens();
    dropDragOffStage();
    updatePointer(false);
    // After every piece of code the tick ran, so the frame it settled on is the one told.
    for (auto& w : loaders_)
        if (auto l = w.lock()) l->noteScreen();
    flushServices();
    inTick_ = false;
}

void Runtime::drawAheadAt(const DisplayObject& node, double scale) const {
    Matrix m = node.parent() ? node.parent()->concatenatedMatrix() : Matrix::fromTransform(0, 0, 1, 1, 0);
    m = m * Matrix::fromTransform(0, 0, scale, scale, node.rotation());
    std::function<void(const DisplayObject&, const Matrix&)> walk = [&](const DisplayObject& n, const Matrix& at) {
        if (n.kind() == NodeKind::Shape) {
            if (const auto& g = static_cast<const Shape&>(n).graphic()) graphics_->drawAhead(*g, at.maxScale());
            return;
        }
        if (!n.isContainer()) return;
        for (const auto& c : static_cast<const Container&>(n).children())
            if (c->visible()) walk(*c, at * c->matrix());
    };
    walk(node, m);
}

void Runtime::flushServices() {
    for (auto& [name, service] : flushables_)
        if (service && service->wantsFlush()) service->startFlush();
}

void Runtime::runTicks(int n) {
    for (int i = 0; i < n; ++i) tick();
}

void Runtime::advanceMs(double ms) {
    double end = nowMs() + ms - 1e-6;
    while (nowMs() < end) tick();
}

void Runtime::post(std::function<void()> fn) { queue_.emplace_back(currentScope(), std::move(fn)); }

void Runtime::postFromThread(std::function<void()> fn) { postFromThread(std::move(fn), {}); }

void Runtime::postFromThread(std::function<void()> fn, std::string key) {
    std::lock_guard<std::mutex> lock(threadQueue_->m);
    threadQueue_->items.push_back({std::move(fn), std::move(key)});
}

void Runtime::takeThreadAnswers(std::vector<std::function<void()>>& out) {
    auto& q = *threadQueue_;
    if (!threadSchedule_) {
        std::lock_guard<std::mutex> lock(q.m);
        for (auto& item : q.items) {
            if (threadObserver_ && !item.key.empty()) threadObserver_(item.key);
            out.push_back(std::move(item.fn));
        }
        q.items.clear();
        return;
    }
    // Replaying: this tick delivers the answers the recorded run delivered on it, in that
    // order, waiting for any not yet here; answers without a key come as they arrive.
    std::vector<std::string> wanted = threadSchedule_(ticks_);
    std::vector<std::function<void()>> keyed(wanted.size());
    std::vector<bool> found(wanted.size(), false);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(threadWaitMs_);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(q.m);
            std::erase_if(q.items, [&](ThreadQueue::Item& item) {
                if (item.key.empty()) {
                    out.push_back(std::move(item.fn));
                    return true;
                }
                for (size_t i = 0; i < wanted.size(); ++i) {
                    if (found[i] || wanted[i] != item.key) continue;
                    keyed[i] = std::move(item.fn);
                    found[i] = true;
                    return true;
                }
                return false;
            });
        }
        bool all = std::all_of(found.begin(), found.end(), [](bool f) { return f; });
        if (all || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (size_t i = 0; i < keyed.size(); ++i) {
        if (found[i]) out.push_back(std::move(keyed[i]));
        else tracef("replay: the answer ", wanted[i], " did not come in time");
    }
}

void Runtime::deliverQueued() {
    std::vector<std::function<void()>> fromThreads;
    takeThreadAnswers(fromThreads);
    for (auto& fn : fromThreads) queue_.emplace_back(appScope_, std::move(fn));
    auto items = std::move(queue_);
    queue_.clear();
    for (auto& [scope, fn] : items) {
        if (scope && !scope->open()) continue;
        ScopeGuard g(scope);
        fn();
    }
}

namespace {
// Runtimes in a pass over their timelines, the innermost first (through outerPass_).
Runtime* gInPass = nullptr;
}  // namespace

// Ends a pass over the timelines, however it ends.
struct Runtime::TimelinePass {
    Runtime& r;
    explicit TimelinePass(Runtime& rt) : r(rt) {
        r.outerPass_ = gInPass;
        gInPass = &r;
        r.removedInPass_ = false;
    }
    ~TimelinePass() {
        gInPass = r.outerPass_;
        r.scratchClips_.clear();
    }
};

void Runtime::noteChildRemoved() {
    // A clip on the stage is held by its parent, so until a child leaves a container none of
    // a pass's clips can go; from the first removal on, the pass holds them all itself, as
    // long as it runs (what a script removed goes when the pass ends).
    for (Runtime* r = gInPass; r; r = r->outerPass_) {
        if (r->removedInPass_) continue;
        r->removedInPass_ = true;
        for (Clip* c : r->scratchRawClips_) r->scratchClips_.push_back(c->selfAs<Clip>());
    }
}

void Runtime::advanceTimelines() {
    auto& clips = scratchRawClips_;
    scratchClips_.clear();
    // The clips on the stage in pre-order, parents before children, in child order. While
    // no child has come, gone or moved since they were listed, they are all there still.
    if (!clipsListed_ || clipsTreeVersion_ != DisplayObject::treeVersion()) {
        auto& stack = scratchStack_;
        clips.clear();
        stack.assign(1, stage_.get());
        while (!stack.empty()) {
            Container* c = stack.back();
            stack.pop_back();
            if (c->isClip() && c->madeShared()) clips.push_back(static_cast<Clip*>(c));
            const auto& kids = c->children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                if ((*it)->isContainer() && !(*it)->isStage()) stack.push_back(static_cast<Container*>(it->get()));
            }
        }
        clipsListed_ = true;
        clipsTreeVersion_ = DisplayObject::treeVersion();
    }
    TimelinePass pass(*this);
    for (Clip* c : clips) {
        if (!c->isPlaying() || c->bornTick() >= ticks_) continue;
        // Taken off the stage by an earlier script (which no clip is unless a child left
        // a container).
        if (removedInPass_ && c->stage() != stage_.get()) continue;
        c->advance();
    }
}

void Runtime::noteEnterFrameListener(const std::shared_ptr<EventTarget>& t, bool keepAlive) {
    for (auto& entry : enterFrame_) {
        if (entry.target.lock() != t) continue;
        if (keepAlive) entry.keep = t;
        return;
    }
    enterFrame_.push_back({t, keepAlive ? t : nullptr});
}

void Runtime::dispatchEnterFrame() {
    // The objects listening when the dispatch begins, in order: while it runs the list only
    // grows (objects that start listening now wait for the next tick), so it needs no copy.
    // An object the list keeps (one listening to itself) stays until the list lets it go,
    // after the dispatch; others are held while their listeners run. An object without a
    // per-frame listener now finds nothing to run.
    const size_t listening = enterFrame_.size();
    for (size_t i = 0; i < listening; ++i) {
        Event e(ev::ENTER_FRAME);
        if (EventTarget* kept = enterFrame_[i].keep.get()) {
            kept->dispatchHeld(e);
        } else if (auto t = enterFrame_[i].target.lock()) {
            t->dispatchHeld(e);
        }
    }
    releaseEnterFrameTargets();
}

void Runtime::releaseEnterFrameTargets() {
    // Nothing to forget or let go unless a per-frame listener came or went, or an object
    // that had one was dropped, since the last look.
    unsigned long long changes = EventTarget::enterFrameChanges();
    if (changes == enterFrameSeen_) return;
    // Moved out first: letting an object go may run its destructor, which may touch us.
    std::vector<std::shared_ptr<EventTarget>> released;
    std::erase_if(enterFrame_, [&](EnterFrameEntry& entry) {
        auto t = entry.target.lock();
        if (!t || !t->hasEventListener(ev::ENTER_FRAME)) {
            if (entry.keep) released.push_back(std::move(entry.keep));
            return true;
        }
        if (entry.keep && !t->listensToItself(ev::ENTER_FRAME)) released.push_back(std::move(entry.keep));
        return false;
    });
    // What letting go changes (objects dropped, listeners they removed) is looked at next tick.
    enterFrameSeen_ = changes;
    released.clear();
}

void Runtime::noteLoader(const std::shared_ptr<ModuleLoader>& l) {
    std::erase_if(loaders_, [&](auto& w) { return w.expired() || w.lock() == l; });
    loaders_.push_back(l);
}

std::vector<std::shared_ptr<ModuleLoader>> Runtime::loaders() const {
    std::vector<std::shared_ptr<ModuleLoader>> out;
    for (auto& w : loaders_)
        if (auto l = w.lock()) out.push_back(std::move(l));
    return out;
}

void Runtime::addTimer(const std::shared_ptr<Timer>& t) {
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) timers_.push_back(t);
}

void Runtime::addTween(const std::shared_ptr<Tween>& t) { tweens_.push_back(t); }

void Runtime::claimTweenProps(const Tween& newer, const TweenProps& props) {
    for (auto& t : tweens_)
        if (t.get() != &newer && t->active() && t->target() == newer.target()) t->dropProps(props);
}

void Runtime::stepTweens() {
    scratchTweens_.assign(tweens_.begin(), tweens_.end());
    for (auto& t : scratchTweens_) t->step(kTickMs / 1000.0);
    scratchTweens_.clear();
    std::erase_if(tweens_, [](auto& t) { return !t->active(); });
}

size_t Runtime::activeTimers() const {
    return std::count_if(timers_.begin(), timers_.end(), [](auto& t) {
        return t->running() && (!t->scope() || t->scope()->open());
    });
}
size_t Runtime::activeTweens() const {
    return std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) {
        return t->active() && (!t->scope() || t->scope()->open());
    });
}
size_t Runtime::enterFrameListeners() const {
    size_t n = 0;
    for (auto& entry : enterFrame_)
        if (auto t = entry.target.lock(); t && t->hasEventListener(ev::ENTER_FRAME)) ++n;
    return n;
}

// --- input --------------------------------------------------------------------------------

DisplayObject* Runtime::hitAt(double x, double y) {
    DisplayObject* t = stage_->hitTarget({x, y});
    return t ? t : stage_.get();
}

namespace {
void pointerEvent(DisplayObject* target, const char* type, double x, double y, bool bubbles = true) {
    Event e(type, bubbles);
    e.stageX = x;
    e.stageY = y;
    target->dispatchEvent(e);
}
bool isAncestorOrSelf(const DisplayObject* a, const DisplayObject* n) {
    for (; n; n = n->parent())
        if (n == a) return true;
    return false;
}
}  // namespace

void Runtime::updatePointer(bool dispatchMove) {
    DisplayObject* target = hitAt(mouseX_, mouseY_);
    auto old = over_.lock();
    if (old.get() != target) {
        auto keepTarget = target->selfAs<DisplayObject>();
        if (old) {
            pointerEvent(old.get(), ev::MOUSE_OUT, mouseX_, mouseY_);
            for (DisplayObject* n = old.get(); n; n = n->parent())
                if (!isAncestorOrSelf(n, target)) pointerEvent(n, ev::ROLL_OUT, mouseX_, mouseY_, false);
        }
        over_ = keepTarget;
        pointerEvent(target, ev::MOUSE_OVER, mouseX_, mouseY_);
        std::vector<DisplayObject*> entered;
        for (DisplayObject* n = target; n; n = n->parent())
            if (!old || !isAncestorOrSelf(n, old.get())) entered.push_back(n);
        for (auto it = entered.rbegin(); it != entered.rend(); ++it)
            pointerEvent(*it, ev::ROLL_OVER, mouseX_, mouseY_, false);
        target = hitAt(mouseX_, mouseY_);  // handlers may have changed the tree
    }
    if (dispatchMove) pointerEvent(target, ev::MOUSE_MOVE, mouseX_, mouseY_);
    hand_ = false;
    for (DisplayObject* n = target; n; n = n->parent())
        if (n->buttonMode()) hand_ = true;
}

namespace {

// Counts nesting, so only the input itself is told to the observer.
struct PointerDepth {
    int& depth;
    explicit PointerDepth(int& d) : depth(d) { ++depth; }
    ~PointerDepth() { --depth; }
};

}  // namespace

void Runtime::pointerMove(double x, double y) {
    PointerDepth nest(pointerDepth_);
    if (pointerObserver_ && pointerDepth_ == 1) pointerObserver_(0, x, y);
    mouseX_ = x;
    mouseY_ = y;
    applyDrag();
    updatePointer(true);
}

void Runtime::pointerDown(double x, double y) {
    PointerDepth nest(pointerDepth_);
    if (pointerObserver_ && pointerDepth_ == 1) pointerObserver_(1, x, y);
    if (x != mouseX_ || y != mouseY_) pointerMove(x, y);
    DisplayObject* target = hitAt(x, y);
    bool settling = settlingMs(*target) > 0;
    lastDownMs_ = nowMs();
    ++presses_;
    if (settling) {
        pressed_.reset();  // nor does its release make a click
        return;
    }
    pressed_ = target->selfAs<DisplayObject>();
    pointerEvent(target, ev::MOUSE_DOWN, x, y);
}

double Runtime::settlingMs(const DisplayObject& node) const {
    if (presses_ == 0) return 0;
    // The newest appearance since the last press, in the node or a clip it is in.
    double newest = -1e300;
    for (const DisplayObject* n = &node; n; n = n->parent())
        if (n->shownAfterPresses() == presses_) newest = std::max(newest, n->shownAtMs());
    // Tick times are sums of thirds of a millisecond: compare with a little slack.
    constexpr double kSlack = 1e-6;
    // Long after the press it appeared by itself: that tap did not open it.
    if (newest - lastDownMs_ >= kSettleMs - kSlack) return 0;
    double left = newest + kSettleMs - nowMs();
    return left > kSlack ? left : 0;
}

double Runtime::settlingMsAt(double x, double y) { return settlingMs(*hitAt(x, y)); }

void Runtime::pointerUp(double x, double y) {
    PointerDepth nest(pointerDepth_);
    if (pointerObserver_ && pointerDepth_ == 1) pointerObserver_(2, x, y);
    if (x != mouseX_ || y != mouseY_) pointerMove(x, y);
    DisplayObject* target = hitAt(x, y);
    auto keep = target->selfAs<DisplayObject>();
    auto pressed = pressed_.lock();
    pressed_.reset();
    // Any release ends a drag: a dragged node released over another clip (one above it, or
    // a hole in its own drawing) is told of the release too, or it would stay on the pointer.
    DisplayPtr held = dragged() ? drag_.node : nullptr;
    pointerEvent(target, ev::MOUSE_UP, x, y);
    if (held && !isAncestorOrSelf(held.get(), target)) pointerEvent(held.get(), ev::MOUSE_UP, x, y, false);
    if (pressed && pressed.get() == target) pointerEvent(target, ev::CLICK, x, y);
}

bool Runtime::keyDown(Key key) {
    Event e(ev::KEY_DOWN);
    e.key = key;
    stage_->dispatchEvent(e);
    return e.isDefaultPrevented();
}

void Runtime::startDrag(const DisplayPtr& node, bool lockCenter, std::optional<Rect> bounds) {
    drag_ = {};
    if (!node) return;
    drag_.node = node;
    drag_.lockCenter = lockCenter;
    drag_.bounds = bounds;
    if (!lockCenter) {
        Point p = node->parent() ? node->parent()->globalToLocal({mouseX_, mouseY_})
                                 : Point{mouseX_, mouseY_};
        drag_.offX = node->x() - p.x;
        drag_.offY = node->y() - p.y;
    }
    applyDrag();
}

void Runtime::stopDrag() { drag_ = {}; }

// A dragged node taken off the stage (its module unloaded in mid-drag) follows the pointer
// no more, and is not kept alive for it.
void Runtime::dropDragOffStage() {
    if (drag_.node && !drag_.node->stage()) drag_ = {};
}

void Runtime::applyDrag() {
    dropDragOffStage();
    if (!drag_.node) return;
    auto& n = *drag_.node;
    Point p = n.parent() ? n.parent()->globalToLocal({mouseX_, mouseY_}) : Point{mouseX_, mouseY_};
    double x = p.x + drag_.offX, y = p.y + drag_.offY;
    if (drag_.bounds) {
        x = std::clamp(x, drag_.bounds->x, drag_.bounds->right());
        y = std::clamp(y, drag_.bounds->y, drag_.bounds->bottom());
    }
    n.setX(x);
    n.setY(y);
}

}  // namespace rt
