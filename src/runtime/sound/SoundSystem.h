#pragma once
// The runtime's sound service: the decoded sounds of each module, the playing channels,
// the global volume and the sink that makes them audible.
//
// One per runtime, reached as SoundSystem::of(runtime) (also the runtime service
// Runtime::service<SoundSystem>()). It is created silent the first time it is needed;
// the application gives it a sink (src/platform/audio). Channels end at step 3 of a tick,
// after the timers, in the order of their end times.
#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/sound/AudioSink.h"
#include "runtime/sound/Decode.h"
#include "runtime/sound/Sound.h"

namespace rt {

class Runtime;
class Scope;

class SoundSystem : public std::enable_shared_from_this<SoundSystem> {
public:
    // The runtime's sound system, installed (silent) on first use.
    static SoundSystem& of(Runtime& runtime);
    // That of the current runtime, or null when there is none.
    static SoundSystem* current();

    explicit SoundSystem(Runtime& runtime);
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Null: silent. The sink is told the current channels at once.
    void setSink(std::shared_ptr<AudioSink> sink);
    const std::shared_ptr<AudioSink>& sink() const { return sink_; }

    // 0..1; multiplies every channel's volume (0 silences all at once).
    void setGlobalVolume(double v);
    double globalVolume() const { return global_; }

    // Decoded once per module and linkage name; a fault is traced once and cached as a
    // silent sound of length 0.
    PcmPtr load(const ModuleDef& module, const std::string& linkageName);
    // Decodes every sound of the module ahead of use on a worker thread, so no tick that
    // plays a sound pays for decoding it; the module loader calls it when a module arrives.
    // The files are read here; the worker starts two ticks later, so it leaves the frame
    // that first shows the module alone. A sound asked for before the worker reached it is
    // decoded at once, one the worker is decoding is waited for: what plays, and when it
    // ends, is the same as decoding on first use.
    void preload(const ModuleDef& module);
    // What decoding cost the game thread: sounds it decoded itself (on first use, or ahead
    // of a worker that had not reached them) and the time it waited for a worker.
    struct DecodeStats {
        size_t onGameThread = 0;
        double onGameThreadMs = 0, waitedMs = 0;
    };
    const DecodeStats& decodeStats() const { return stats_; }
    void setLimits(const DecodeLimits& lim) { limits_ = lim; }

    // Playing channels in the order they started.
    const std::vector<SoundChannelPtr>& channels() const { return channels_; }

    // The last sounds started (newest last), for tests and the debug trace.
    struct Played {
        std::string name;
        std::string scope;
        unsigned long long tick = 0;
    };
    const std::deque<Played>& recentPlays() const { return recent_; }

    // Used by Sound and SoundChannel.
    SoundChannelPtr start(const Sound& sound, double startMs, int loops, double volume);
    void channelStopped(SoundChannel& ch);
    void channelChanged() { publish(); }

    // The clock hook: ends due channels, then tells the sink.
    void tick(double nowMs);

private:
    void watchScope(const std::shared_ptr<Scope>& scope);
    void stopScope(const Scope* scope);
    void publish();

    Runtime& runtime_;
    std::shared_ptr<AudioSink> sink_;
    double global_ = 1;
    DecodeLimits limits_;
    uint64_t nextId_ = 1;
    std::vector<SoundChannelPtr> channels_;
    std::vector<Voice> voices_;  // kept between ticks so publishing does not allocate
    std::deque<Played> recent_;

    struct Decoded {
        PcmPtr pcm;         // null when the file would not decode
        std::string error;  // why, traced when the sound is first asked for
    };
    struct DecodeJob;
    struct Pending {
        std::shared_ptr<DecodeJob> job;
        std::string path;
    };
    struct ModuleCache {
        std::weak_ptr<const ModuleDef> def;
        std::map<std::string, PcmPtr> sounds;
        std::map<std::string, Pending> decoding;  // started by preload, not yet asked for
    };
    ModuleCache& cacheOf(const ModuleDef& module);
    std::map<const ModuleDef*, ModuleCache> cache_;
    std::map<const Scope*, std::weak_ptr<Scope>> watched_;
    std::vector<std::future<void>> workers_;  // waited for before the system goes
    DecodeStats stats_;
    // Jobs of modules that just arrived: their worker starts a tick later, so it does not
    // compete with the frame that first shows the module (start-up's first frame).
    std::vector<std::shared_ptr<std::vector<std::shared_ptr<DecodeJob>>>> queued_;
    bool queuedSeenATick_ = false;
    void startQueued();
};

}  // namespace rt
