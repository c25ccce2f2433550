#pragma once
// A container with a timeline.
//
// Frames count from 1. A playing clip advances one frame per tick and wraps from its
// last frame to frame 1. Entering a frame (by playing or by a go-to) runs its scripts:
// the authored one (stop and/or dispatch a bubbling event) and then one added by code.
// Timeline children live in spans: on a frame change a span covering both frames keeps
// its instance as code left it (removed included), a span entered from outside gets a
// fresh instance in its authored state, and a span left loses its instance. Children
// added by code are never removed by the timeline. A go-to asked for while one of the
// clip's own scripts runs waits until that script returns. A go-to to the current frame
// changes nothing; a go-to past the last frame goes to the last frame.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "DisplayObject.h"
#include "Symbol.h"

namespace rt {

class ModuleDef;
using ModuleDefPtr = std::shared_ptr<const ModuleDef>;

class Clip : public Container {
public:
    Clip();
    ~Clip() override;
    NodeKind kind() const override { return NodeKind::Clip; }

    int currentFrame() const { return frame_; }
    int totalFrames() const;
    // Last label at or before the current frame; empty when there is none.
    std::string currentLabel() const;
    // Label of the current frame itself; empty when it has none.
    std::string currentFrameLabel() const;
    bool isPlaying() const { return playing_; }

    void play();
    void stop();
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void nextFrame();
    void prevFrame();

    // Code script for a frame, run after the authored one; replaces an earlier code script.
    void addFrameScript(int frame, std::function<void()> fn);

    const SymbolPtr& symbol() const { return symbol_; }
    const ModuleDefPtr& module() const { return module_; }

    // One tick of the playhead: the runtime calls it for playing clips on the stage.
    void advance();
    // Runs the scripts of the current frame (the runtime calls it once a clip is built).
    void enterFirstFrame();
    // The tick the clip was made in; clips do not advance in the tick that made them.
    unsigned long long bornTick() const { return bornTick_; }

private:
    int frameOf(const std::string& label) const;
    void requestGoto(int frame, bool play);
    void changeFrame(int to);
    void switchSpans(int to);
    void runScripts();
    DisplayPtr buildSpan(const Span& s, int frame);
    void placeSpanInstance(const Span& s, int depth, const DisplayPtr& inst);
    void applySpan(const Span& s, DisplayObject& inst, int frame);

    SymbolPtr symbol_;
    ModuleDefPtr module_;
    int frame_ = 1;
    bool playing_ = true;
    std::map<int, std::function<void()>> codeScripts_;
    struct Live {
        DisplayPtr inst;
        int depth;
    };
    std::map<int, Live> spans_;  // span id -> instance while the span is current
    int scriptDepth_ = 0;
    bool hasQueued_ = false;
    int queuedFrame_ = 0;
    bool queuedPlay_ = false;
    unsigned long long bornTick_ = 0;
};

using ClipPtr = std::shared_ptr<Clip>;

namespace detail {
// Symbol and module the next Clip constructor builds from (set by ModuleDef::instantiate).
struct PendingClip {
    SymbolPtr symbol;
    ModuleDefPtr module;
};
PendingClip& pendingClip();
}  // namespace detail

}  // namespace rt
