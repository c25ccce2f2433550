#pragma once
// The runtime: stage, clock, input and the order of one tick.
//
// One tick, always in this order:
//   1. the clock moves on by one step (1/60 s);
//   2. queued work is delivered in arrival order: input, loader and network results,
//      module arrivals, anything posted with post();
//   3. due timers fire (each at most once), then due sound completions;
//   4. playing timelines on the stage advance one frame, parents before children;
//      entered frames' scripts run (children of new spans are built and run their
//      frame 1 scripts; clips made in this tick do not advance);
//   5. "enterFrame" is dispatched to every listener;
//   6. tweens advance;
//   7. attached services with pending changes write them (the progress store);
//   8. (the backend renders the frame).
#include <cstdint>
#include <map>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Assets.h"
#include "Clip.h"
#include "Graphic.h"
#include "Random.h"
#include "Timer.h"
#include "Tween.h"
#include "services/Flushable.h"

namespace rt {

class Stage : public Container {
public:
    Stage();
    NodeKind kind() const override { return NodeKind::Stage; }
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 480;
    int stageWidth() const { return kWidth; }
    int stageHeight() const { return kHeight; }
    double mouseX() const;
    double mouseY() const;
    uint32_t color() const { return 0xFFFFFF; }
    Rect localBounds() const override { return {0, 0, double(kWidth), double(kHeight)}; }
};

// Stage-level settings a game asks for; backends honour what they can.
struct StageSettings {
    bool exactFit = true;
    bool fullScreen = false;
    bool keepAwake = false;
    bool landscape = true;
};

class Runtime {
public:
    static constexpr double kTickMs = 1000.0 / 60.0;

    Runtime(std::shared_ptr<AssetReader> assets, std::shared_ptr<GraphicFactory> graphics);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime the game code runs in (there is one at a time).
    static Runtime& get();
    static Runtime* current();

    const std::shared_ptr<Stage>& stage() const { return stage_; }
    AssetReader& assets() const { return *assets_; }
    const std::shared_ptr<AssetReader>& assetsPtr() const { return assets_; }
    GraphicFactory& graphics() const { return *graphics_; }
    // Code that will show this node at another scale (a lock it zooms into) has its drawings
    // got ready ahead at the scales they will show at, as they are now (their current frames),
    // so the frame it zooms on does not draw them.
    void drawAheadAt(const DisplayObject& node, double scale) const;
    Random& random() { return random_; }
    StageSettings& settings() { return settings_; }

    // --- time -------------------------------------------------------------------------
    void tick();
    void runTicks(int n);
    // Runs ticks until at least ms milliseconds of game time have passed.
    void advanceMs(double ms);
    double nowMs() const { return ticks_ * kTickMs; }
    unsigned long long ticks() const { return ticks_; }
    // Tick a clip made now counts as born in: made between ticks, it waits a whole tick
    // before it advances, so its first frame is shown.
    unsigned long long birthTick() const { return inTick_ ? ticks_ : ticks_ + 1; }

    // The scope of application code (not of any module); closed when the runtime ends.
    const ScopePtr& appScope() const { return appScope_; }
    // Parsed module descriptions, shared by every load of the same module.
    std::map<std::string, std::shared_ptr<const class ModuleDef>>& moduleCache() { return moduleCache_; }

    // Work delivered at step 2 of the next tick, in order, in the scope current now.
    // Safe to call from the game thread only; other threads use postFromThread.
    void post(std::function<void()> fn);
    // From any thread; delivered at step 2 of a later tick.
    void postFromThread(std::function<void()> fn);
    // The same for an answer a replay must deliver on the same tick as the recorded run: key
    // names it the same way in every run (a network answer: its request's number).
    void postFromThread(std::function<void()> fn, std::string key);

    // Record and replay of answers from other threads (the network's, which arrive when they
    // will). The observer is told the key of each keyed answer as it is delivered; a schedule,
    // replaying, gives the keys a tick must deliver: that tick waits (up to maxWaitMs of real
    // time) for those answers, and keeps answers it does not name for later ticks.
    void setThreadAnswerObserver(std::function<void(const std::string& key)> fn) { threadObserver_ = std::move(fn); }
    void setThreadAnswerSchedule(std::function<std::vector<std::string>(unsigned long long tick)> fn,
                                 double maxWaitMs = 10000) {
        threadSchedule_ = std::move(fn);
        threadWaitMs_ = maxWaitMs;
    }
    // Numbers requests in the order the game makes them, the same in every run.
    unsigned long long nextRequestNumber() { return ++requests_; }

    // --- input (stage coordinates) ------------------------------------------------------
    // Buttons act on press, so a double tap must not carry into the screen that its first
    // tap opened: a clip that appeared (came on the stage or was made visible, the clip
    // itself or one it is in) at a press or less than this long after it takes no press
    // until it has been shown this long. What was there before that press, or appeared
    // later by itself, takes presses at once.
    static constexpr double kSettleMs = 250;
    // Pointer presses so far, taken or not.
    unsigned long long presses() const { return presses_; }
    // Game time until a press on the node is taken; 0 when it is taken now.
    double settlingMs(const DisplayObject& node) const;
    // The same for the node a press at a stage point would reach.
    double settlingMsAt(double x, double y);

    void pointerMove(double x, double y);
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    // Told of each pointer input as it arrives (0 move, 1 down, 2 up), before the runtime acts
    // on it; a recording of the run keeps them. Moves the runtime makes itself are not told.
    void setPointerObserver(std::function<void(int what, double x, double y)> fn) { pointerObserver_ = std::move(fn); }
    // Returns true when a listener cancelled the key's default action.
    bool keyDown(Key key);
    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }
    // Hand cursor wanted (button mode of the node under the pointer).
    bool handCursor() const { return hand_; }
    bool pointerVisible() const { return pointerVisible_; }
    void showPointer() { pointerVisible_ = true; }
    void hidePointer() { pointerVisible_ = false; }

    // Dragging: the node follows the pointer, its registration point under the pointer
    // (lockCenter) or keeping the grab offset, optionally kept inside bounds (parent space).
    // A node that leaves the stage stops being dragged. A release while a node is dragged
    // is also told to that node ("mouseUp", not bubbling) when the pointer is over
    // something else.
    void startDrag(const DisplayPtr& node, bool lockCenter, std::optional<Rect> bounds = {});
    void stopDrag();
    DisplayObject* dragged() const { return drag_.node && drag_.node->stage() ? drag_.node.get() : nullptr; }

    // --- registration used by runtime pieces --------------------------------------------
    void addTimer(const std::shared_ptr<Timer>& t);
    void addTween(const std::shared_ptr<Tween>& t);
    // Older tweens of the same target give up the properties a new tween takes.
    void claimTweenProps(const Tween& newer, const TweenProps& props);
    // keepAlive: the object listens to its own per-frame event, so nobody else may hold it;
    // the runtime does, until it stops listening to itself or its module is unloaded.
    void noteEnterFrameListener(const std::shared_ptr<EventTarget>& t, bool keepAlive = false);
    // A child left a container (told by Container).
    static void noteChildRemoved();
    // Module loaders that have been asked to load, alive or on the stage or not (a shell
    // may keep a loader aside and show its content elsewhere); oldest first.
    void noteLoader(const std::shared_ptr<class ModuleLoader>& l);
    std::vector<std::shared_ptr<class ModuleLoader>> loaders() const;
    // Hook for sounds: called at step 3 of every tick with the clock's time.
    void setSoundTick(std::function<void(double nowMs)> fn) { soundTick_ = std::move(fn); }

    // Counts of live timed work, for leak checks.
    size_t activeTimers() const;
    size_t activeTweens() const;
    size_t enterFrameListeners() const;

    // Services the game reaches through the runtime (issue-specific interfaces live in
    // their own headers and are attached here by the application).
    // A service that is Flushable has its pending changes written at step 7 of every tick.
    template <class T>
    void setService(std::shared_ptr<T> s) {
        services_[typeid(T).name()] = std::static_pointer_cast<void>(s);
        if constexpr (std::is_base_of_v<Flushable, T>) {
            flushables_[typeid(T).name()] = s;
        }
    }
    template <class T>
    std::shared_ptr<T> service() const {
        auto it = services_.find(typeid(T).name());
        return it == services_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

    // Set by the application when the game asks to end; the backend stops its loop.
    void requestExit() { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }

private:
    void deliverQueued();
    void takeThreadAnswers(std::vector<std::function<void()>>& out);
    void advanceTimelines();
    void dispatchEnterFrame();
    // Forgets objects that no longer listen to the per-frame event, and lets go of those
    // that no longer listen to it themselves.
    void releaseEnterFrameTargets();
    void stepTweens();
    void flushServices();
    void updatePointer(bool dispatchMove);
    void applyDrag();
    void dropDragOffStage();
    DisplayObject* hitAt(double x, double y);

    std::shared_ptr<AssetReader> assets_;
    std::shared_ptr<GraphicFactory> graphics_;
    std::shared_ptr<Stage> stage_;
    Random random_;
    StageSettings settings_;
    unsigned long long ticks_ = 0;

    std::vector<std::pair<ScopePtr, std::function<void()>>> queue_;
    struct ThreadQueue;
    std::unique_ptr<ThreadQueue> threadQueue_;

    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    struct EnterFrameEntry {
        std::weak_ptr<EventTarget> target;
        std::shared_ptr<EventTarget> keep;  // set while it listens to itself
    };
    std::vector<EnterFrameEntry> enterFrame_;
    unsigned long long enterFrameSeen_ = ~0ull;  // EventTarget::enterFrameChanges() at the last look
    std::vector<std::weak_ptr<class ModuleLoader>> loaders_;
    // Reused every tick, so a tick in which nothing new is made allocates nothing.
    std::vector<std::shared_ptr<Timer>> scratchTimers_;
    // The timeline pass's clips by address (kept while the tree keeps its shape), and held
    // once a child has left a container.
    std::vector<Clip*> scratchRawClips_;
    bool clipsListed_ = false;
    unsigned long long clipsTreeVersion_ = 0;
    std::vector<std::shared_ptr<Clip>> scratchClips_;
    struct TimelinePass;
    Runtime* outerPass_ = nullptr;
    bool removedInPass_ = false;
    std::vector<Container*> scratchStack_;
    std::vector<std::shared_ptr<Tween>> scratchTweens_;
    std::function<void(double)> soundTick_;
    std::function<void(int, double, double)> pointerObserver_;
    std::function<void(const std::string&)> threadObserver_;
    std::function<std::vector<std::string>(unsigned long long)> threadSchedule_;
    double threadWaitMs_ = 10000;
    unsigned long long requests_ = 0;
    int pointerDepth_ = 0;

    double mouseX_ = 0, mouseY_ = 0;
    double lastDownMs_ = -1e300;  // game time of the last press, taken or not
    unsigned long long presses_ = 0;
    std::weak_ptr<DisplayObject> over_;
    std::weak_ptr<DisplayObject> pressed_;
    bool hand_ = false;
    bool pointerVisible_ = true;
    struct Drag {
        DisplayPtr node;
        bool lockCenter = false;
        double offX = 0, offY = 0;
        std::optional<Rect> bounds;
    } drag_;

    std::map<std::string, std::shared_ptr<void>> services_;
    std::map<std::string, std::shared_ptr<Flushable>> flushables_;
    std::map<std::string, std::shared_ptr<const class ModuleDef>> moduleCache_;
    ScopePtr appScope_;
    bool inTick_ = false;
    bool exitRequested_ = false;
    Runtime* previous_ = nullptr;
};

}  // namespace rt
