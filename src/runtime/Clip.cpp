/*
 * Moves a playhead over a symbol's frames and keeps the clip's children in step with it. Go-tos
 * pass through requestGoto() and ticks through advance(); both reach changeFrame(), which first
 * switches the spans and then runs the scripts, so scripts see the children of the new frame.
 * While scripts run, scriptDepth_ makes requestGoto() queue its target, and runScripts() carries
 * it out in a loop instead of by recursion.
 */
#include "Clip.h"

#include <algorithm>

#include "Lookup.h"
#include "Module.h"
#include "Runtime.h"

namespace rt {

namespace detail {
// One slot per thread, so that a default-constructed Clip or subclass can still learn its symbol.
PendingClip& pendingClip() {
    static thread_local PendingClip pending;
    return pending;
}
}  // namespace detail

Clip::Clip() {
    clipNode_ = true;
    auto& p = detail::pendingClip();
    if (Runtime* r = Runtime::current()) bornTick_ = r->birthTick();
    if (!p.symbol) return;
    symbol_ = std::move(p.symbol);
    module_ = std::move(p.module);
    // The slot must be empty before children are built, since nested clips are constructed through
    // it too.
    p = {};
    int depth = 0;
    for (auto& layer : symbol_->layers) {
        for (auto& s : layer.spans) {
            if (s.first <= 1 && 1 <= s.last) {
                if (auto inst = buildSpan(s, 1)) {
                    spans_[s.id] = {inst, depth};
                    // Layers are walked from the lowest up, so appending gives the right stacking
                    // order. No scripts run here; enterFirstFrame() does that later.
                    insertChild(inst, numChildren());
                }
            }
        }
        ++depth;
    }
}

Clip::~Clip() = default;

// Never below 1, which keeps the clamp in requestGoto() valid for a clip without a symbol.
int Clip::totalFrames() const { return symbol_ ? std::max(1, symbol_->frames) : 1; }

std::string Clip::currentLabel() const {
    if (!symbol_) return {};
    std::string best;
    int bestFrame = 0;
    // With labels at frames 1 and 10, frame 7 gives the one at 1.
    for (auto& [label, f] : symbol_->labels)
        if (f <= frame_ && f >= bestFrame) best = label, bestFrame = f;
    return best;
}

std::string Clip::currentFrameLabel() const {
    if (!symbol_) return {};
    for (auto& [label, f] : symbol_->labels)
        if (f == frame_) return label;
    return {};
}

int Clip::frameOf(const std::string& label) const {
    if (symbol_) {
        auto it = symbol_->labels.find(label);
        if (it != symbol_->labels.end()) return it->second;
    }
    contentFault("no frame label \"" + label + "\" in " + pathOf(*this));
    // Falling back to the current frame means an unknown label moves nothing, though the go-to
    // still sets whether the clip plays.
    return frame_;
}

void Clip::play() { playing_ = true; }
void Clip::stop() { playing_ = false; }
void Clip::gotoAndStop(int frame) { requestGoto(frame, false); }
void Clip::gotoAndPlay(int frame) { requestGoto(frame, true); }
void Clip::gotoAndStop(const std::string& label) { requestGoto(frameOf(label), false); }
void Clip::gotoAndPlay(const std::string& label) { requestGoto(frameOf(label), true); }
void Clip::nextFrame() { requestGoto(frame_ + 1, false); }
void Clip::prevFrame() { requestGoto(frame_ - 1, false); }

void Clip::addFrameScript(int frame, std::function<void()> fn) {
    if (fn) {
        // The scope current at registration is kept and entered again for each run, whatever scope
        // is current by then.
        codeScripts_[frame] = [fn = std::move(fn), scope = currentScope()] {
            ScopeGuard g(scope);
            fn();
        };
    } else {
        codeScripts_.erase(frame);
    }
}

void Clip::requestGoto(int frame, bool play) {
    frame = std::clamp(frame, 1, totalFrames());
    // Only the latest request is kept, so a second go-to in the same script replaces the first.
    // The playing state waits along with the frame.
    if (scriptDepth_ > 0) {
        hasQueued_ = true;
        queuedFrame_ = frame;
        queuedPlay_ = play;
        return;
    }
    // Set before the frame changes, so a stop in the entered frame's script has the last word.
    playing_ = play;
    changeFrame(frame);
}

void Clip::advance() {
    if (!playing_) return;
    if (scope() && !scope()->open()) {
        playing_ = false;
        return;
    }
    int total = totalFrames();
    // Without this a one-frame clip would have nothing to advance to; its scripts are not run
    // again each tick.
    if (total <= 1) return;
    changeFrame(frame_ == total ? 1 : frame_ + 1);
}

void Clip::enterFirstFrame() { runScripts(); }

void Clip::changeFrame(int to) {
    if (to == frame_) return;
    switchSpans(to);
    runScripts();
}

// Compares only the old and new frame, so spans lying wholly between them are never built. For a
// span over frames 5 to 10, going 4 to 7 builds it as it stands at 7, 7 to 9 keeps it, and 9 to 12
// removes it.
void Clip::switchSpans(int to) {
    int from = frame_;
    frame_ = to;
    touchDraw();
    if (symbol_) {
        auto keep = self();
        int depth = 0;
        for (auto& layer : symbol_->layers) {
            for (auto& s : layer.spans) {
                bool inOld = s.first <= from && from <= s.last;
                bool inNew = s.first <= to && to <= s.last;
                if (inOld && !inNew) {
                    auto it = spans_.find(s.id);
                    if (it != spans_.end()) {
                        DisplayPtr inst = it->second.inst;
                        spans_.erase(it);
                        // Code may have removed the instance or put it under another parent; then
                        // it is left where it is.
                        if (inst && inst->parent() == this) removeChild(inst.get());
                    }
                } else if (inOld && inNew) {
                    auto it = spans_.find(s.id);
                    // A span with one key has no change to follow, and an instance code has
                    // touched is no longer moved by the timeline.
                    if (it != spans_.end() && it->second.inst && s.keys.size() > 1 &&
                        !it->second.inst->codeTouched())
                        applySpan(s, *it->second.inst, to);
                } else if (!inOld && inNew) {
                    if (auto inst = buildSpan(s, to)) {
                        spans_[s.id] = {inst, depth};
                        placeSpanInstance(s, depth, inst);
                    }
                }
            }
            ++depth;
        }
    }
}

void Clip::runScripts() {
    // A script may drop the last outside reference to this clip, so one is held until the run
    // ends.
    auto keep = self();
    for (int jumps = 0;; ++jumps) {
        // Stops scripts that send each other back and forth for ever, such as frame 2 going to 3
        // and 3 going to 2.
        if (jumps > 1000) {
            hasQueued_ = false;
            contentFault("frame scripts of " + pathOf(*this) + " keep jumping between frames");
            return;
        }
        ++scriptDepth_;
        if (symbol_) {
            auto it = symbol_->scripts.find(frame_);
            if (it != symbol_->scripts.end()) {
                // The authored stop comes before the event, so a listener that calls play() can
                // undo it.
                if (it->second.stop) playing_ = false;
                if (!it->second.dispatch.empty()) {
                    Event e(it->second.dispatch, true);
                    dispatchEvent(e);
                }
            }
        }
        auto cs = codeScripts_.find(frame_);
        if (cs != codeScripts_.end()) {
            auto fn = cs->second;  // the script may replace itself
            fn();
        }
        --scriptDepth_;
        // A nested run leaves the queued go-to for the outermost one, once every script has
        // returned.
        if (scriptDepth_ > 0 || !hasQueued_) return;
        // A go-to asked for by the script runs now that the script has returned.
        hasQueued_ = false;
        playing_ = queuedPlay_;
        // The playing state is taken over even when the frame stays the same, but the scripts do
        // not run again.
        if (queuedFrame_ == frame_) return;
        switchSpans(queuedFrame_);
    }
}

DisplayPtr Clip::buildSpan(const Span& s, int frame) {
    DisplayPtr inst;
    if (s.graphic) {
        inst = rt::make<Shape>(s.graphic);
    } else if (s.text) {
        auto t = rt::make<TextField>();
        t->setText(s.text->text);
        t->setStyle(s.text->style);
        t->setBox(s.text->width, s.text->height);
        inst = t;
    } else if (!s.symbol.empty() && module_) {
        // The nested clip is made under this clip's scope, not that of whoever caused the frame
        // change.
        ScopeGuard g(scope());
        auto clip = module_->instantiate(s.symbol);
        if (!clip) contentFault("unknown symbol \"" + s.symbol + "\" in " + pathOf(*this));
        // An instance override may ask for another frame than the first.
        if (clip && s.startFrame > 1) clip->gotoAndStop(s.startFrame);
        inst = clip;
    }
    if (!inst) return nullptr;
    inst->setName(s.name);
    inst->setMouseEnabled(s.mouseEnabled);
    applySpan(s, *inst, frame);
    inst->timelineOwned_ = true;
    // Cleared after the set-up above, so that this does not count as a change by code and block
    // later keys.
    inst->codeTouched_ = false;
    inst->spanId_ = s.id;
    return inst;
}

void Clip::applySpan(const Span& s, DisplayObject& inst, int frame) {
    SpanState st = spanStateAt(s, frame);
    inst.setFromTimeline(st.x, st.y, st.scaleX, st.scaleY, st.rotation, st.alpha);
    // Acts only on a real change, so noteShown() is called when the instance goes from hidden to
    // visible and not at every key.
    if (inst.visible_ != st.visible) {
        inst.visible_ = st.visible;
        if (st.visible) inst.noteShown();
        touchDraw();
    }
}

void Clip::placeSpanInstance(const Span& s, int depth, const DisplayPtr& inst) {
    // Above every timeline child of a lower or equal layer, below those of higher layers.
    int index = 0;
    for (int i = 0; i < numChildren(); ++i) {
        const auto& c = children()[i];
        if (!c->timelineOwned()) continue;
        auto it = spans_.find(c->spanId());
        // Counts only children that are still the live instance of their span; others say nothing
        // about layer order.
        if (it == spans_.end() || it->second.inst != c) continue;
        // With children from layers 0 and 2, a new one for layer 1 gets index 1, between them.
        // With no lower or equal layer present it goes to the bottom, at 0.
        if (it->second.depth <= depth) index = i + 1;
    }
    insertChild(inst, index);
}

}  // namespace rt
