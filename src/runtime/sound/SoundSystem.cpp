/*
 * Loads and caches each module's sounds, runs the playing channels against the runtime clock and
 * hands the sink a full list of voices after every change it makes. preload() reads files and
 * queues decode jobs, tick() later starts workers for them, and load() takes a finished or
 * unfinished job or decodes the file itself. Channels enter the list in start() and leave it by
 * stopping, by their scope closing or by reaching their end in tick(). Workers touch only the jobs
 * and a copy of the limits, so the caches and the channel list belong to the game thread.
 */
#include "runtime/sound/SoundSystem.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "runtime/Assets.h"
#include "runtime/Module.h"
#include "runtime/Runtime.h"
#include "runtime/Scope.h"
#include "runtime/Trace.h"

namespace rt {

namespace {
constexpr size_t kRecentPlays = 256;

// The asset path of a module's sound file. Descriptions give it either relative to the
// module folder or already under it; anything that would leave the folder is refused.
std::optional<std::string> soundPath(const ModuleDef& module, const std::string& file) {
    // A slash in the name would make the folder prefix point somewhere other than one folder under
    // modules.
    if (module.name.empty() || module.name.find('/') != std::string::npos) return std::nullopt;
    const std::string folder = "modules/" + module.name + "/";
    std::string path = file.rfind(folder, 0) == 0 ? file : folder + file;
    // For module Fix, both "a.wav" and "modules/Fix/a.wav" give "modules/Fix/a.wav". The size test
    // refuses an empty file name, which would leave just the folder.
    if (!isSafeRelativePath(path) || path.size() <= folder.size()) return std::nullopt;
    return path;
}
}  // namespace

SoundSystem& SoundSystem::of(Runtime& runtime) {
    auto sys = runtime.service<SoundSystem>();
    if (!sys) {
        sys = std::make_shared<SoundSystem>(runtime);
        runtime.setService(sys);
        std::weak_ptr<SoundSystem> weak = sys;
        // The hook holds a weak pointer, so the runtime's tick callback does not keep the system
        // alive.
        runtime.setSoundTick([weak](double nowMs) {
            if (auto s = weak.lock()) s->tick(nowMs);
        });
    }
    return *sys;
}

SoundSystem* SoundSystem::current() {
    Runtime* r = Runtime::current();
    return r ? &of(*r) : nullptr;
}

SoundSystem::SoundSystem(Runtime& runtime) : runtime_(runtime) {}

SoundSystem::~SoundSystem() {
    for (auto& w : workers_) w.wait();
    // Game code may hold a channel longer than the system lives; unlinked, its stop() only freezes
    // the position.
    for (auto& ch : channels_) ch->system_.reset();
}

void SoundSystem::setSink(std::shared_ptr<AudioSink> sink) {
    // The outgoing sink gets an empty list so that it drops its voices; setting the same sink
    // again skips this and avoids a gap.
    if (sink_ && sink_ != sink) sink_->update({});
    sink_ = std::move(sink);
    publish();
}

void SoundSystem::setGlobalVolume(double v) {
    global_ = std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
    publish();
}

// One file to decode, by the worker or by whoever wants it first.
struct SoundSystem::DecodeJob {
    std::string bytes;
    std::atomic<bool> taken{false};
    std::promise<Decoded> done;
    std::shared_future<Decoded> result = done.get_future().share();

    // A std::exception becomes error text here. Escaping on the worker, it would end the loop over
    // the remaining jobs and leave the promise unset while take() may be waiting for it.
    static Decoded decode(const std::string& bytes, const DecodeLimits& limits) {
        Decoded d;
        try {
            auto pcm = decodeSound(bytes, d.error, limits);
            if (pcm) d.pcm = std::make_shared<const Pcm>(std::move(*pcm));
        } catch (const std::exception& e) {
            d.error = e.what();
        }
        return d;
    }
    // The worker's turn: nothing when the game thread took the job already.
    void run(const DecodeLimits& limits) {
        // The exchange lets exactly one side decode: whoever sees false owns the job and its
        // bytes.
        if (taken.exchange(true)) return;
        done.set_value(decode(bytes, limits));
        // Swapping with a temporary releases the file's memory now; the job itself stays in the
        // cache until the sound is asked for.
        std::string().swap(bytes);
    }
    // The game thread's: decodes now unless the worker is on it, then waits for it.
    Decoded take(const DecodeLimits& limits, DecodeStats& stats) {
        auto begun = std::chrono::steady_clock::now();
        auto since = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count(); };
        // When the game thread wins, the promise is never fulfilled. That is fine because the
        // result is waited for only on the other branch, where the worker has claimed the job and
        // will set it.
        if (!taken.exchange(true)) {
            Decoded d = decode(bytes, limits);
            ++stats.onGameThread;
            stats.onGameThreadMs += since();
            return d;
        }
        Decoded d = result.get();
        stats.waitedMs += since();
        return d;
    }
};

// Finds the cache by address and checks it against the weak pointer. The definition must be owned
// by a shared_ptr: otherwise weak_from_this() is empty and every call clears the entry.
SoundSystem::ModuleCache& SoundSystem::cacheOf(const ModuleDef& module) {
    ModuleCache& entry = cache_[&module];
    // A definition freed and another made at the same address must not see old sounds.
    auto live = entry.def.lock();
    if (live.get() != &module) {
        entry.sounds.clear();
        entry.decoding.clear();
        entry.def = module.weak_from_this();
    }
    return entry;
}

PcmPtr SoundSystem::load(const ModuleDef& module, const std::string& linkageName) {
    ModuleCache& entry = cacheOf(module);
    if (auto it = entry.sounds.find(linkageName); it != entry.sounds.end()) return it->second;

    auto silent = std::make_shared<const Pcm>();
    PcmPtr& slot = entry.sounds[linkageName];
    // Silence goes in first, so each failing return below leaves it cached and the next request
    // returns early without a second trace.
    slot = silent;
    if (auto it = entry.decoding.find(linkageName); it != entry.decoding.end()) {
        // Job and path are moved out before the erase, which destroys the entry they live in.
        std::shared_ptr<DecodeJob> job = std::move(it->second.job);
        std::string path = std::move(it->second.path);
        entry.decoding.erase(it);
        Decoded d = job->take(limits_, stats_);
        if (!d.pcm) {
            tracef("sound \"", linkageName, "\": ", path, ": ", d.error, "; silent");
            return slot;
        }
        slot = std::move(d.pcm);
        return slot;
    }
    auto file = module.soundFiles.find(linkageName);
    if (file == module.soundFiles.end()) {
        tracef("sound \"", linkageName, "\": module ", module.name, " has no such sound; silent");
        return slot;
    }
    auto path = soundPath(module, file->second);
    if (!path) {
        tracef("sound \"", linkageName, "\" of module ", module.name, ": refused path \"", file->second,
               "\"; silent");
        return slot;
    }
    std::string why;
    auto bytes = runtime_.assets().readAtMost(*path, limits_.maxFileBytes, why);
    if (!bytes) {
        tracef("sound \"", linkageName, "\": ", why, "; silent");
        return slot;
    }
    std::string error;
    auto begun = std::chrono::steady_clock::now();
    auto pcm = decodeSound(*bytes, error, limits_);
    ++stats_.onGameThread;
    stats_.onGameThreadMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
    if (!pcm) {
        tracef("sound \"", linkageName, "\": ", *path, ": ", error, "; silent");
        return slot;
    }
    slot = std::make_shared<const Pcm>(std::move(*pcm));
    return slot;
}

// Reading happens on the calling thread and only decoding is deferred. Each job is shared between
// the queue, for the worker, and the decoding map, where load() finds it.
void SoundSystem::preload(const ModuleDef& module) {
    ModuleCache& entry = cacheOf(module);
    auto jobs = std::make_shared<std::vector<std::shared_ptr<DecodeJob>>>();
    for (const auto& [linkageName, file] : module.soundFiles) {
        if (entry.sounds.count(linkageName) || entry.decoding.count(linkageName)) continue;
        // Whatever cannot be read is left to load(), which traces it when the sound is wanted.
        auto path = soundPath(module, file);
        if (!path) continue;
        std::string why;
        auto bytes = runtime_.assets().readAtMost(*path, limits_.maxFileBytes, why);
        if (!bytes) continue;
        auto job = std::make_shared<DecodeJob>();
        job->bytes = std::move(*bytes);
        jobs->push_back(job);
        entry.decoding[linkageName] = Pending{std::move(job), *path};
    }
    if (jobs->empty()) return;
    queued_.push_back(std::move(jobs));
    // Restarts the countdown for everything queued. The next tick only sets the flag and the one
    // after starts the workers, so a module arriving in between delays the earlier ones too.
    queuedSeenATick_ = false;
}

void SoundSystem::startQueued() {
    // Workers already done are let go; the rest are waited for when the system goes.
    std::erase_if(workers_, [](auto& w) { return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    for (auto& jobs : queued_)
        workers_.push_back(std::async(std::launch::async, [jobs, limits = limits_] {
            for (auto& job : *jobs) job->run(limits);
        }));
    queued_.clear();
}

SoundChannelPtr SoundSystem::start(const Sound& sound, double startMs, int loops, double volume) {
    const ScopePtr& scope = currentScope();
    const double now = runtime_.nowMs();
    auto ch = rt::make<SoundChannel>(nextId_++, sound.pcm(), sound.name(), now, startMs, loops, volume, scope);
    if (!scope || !scope->open()) {
        // Code of an unloaded module must not start what nothing would ever stop.
        tracef("sound \"", sound.name(), "\": played in closed scope ", scope ? scope->name() : "?",
               "; not started");
        // The channel was never listed or linked to the system, so its state is set directly. The
        // caller still gets a valid object, resting at its clamped start.
        ch->state_ = SoundChannel::State::Stopped;
        ch->frozenPos_ = ch->startMs_;
        return ch;
    }
    ch->system_ = weak_from_this();
    channels_.push_back(ch);
    watchScope(scope);
    recent_.push_back({sound.name(), scope->name(), runtime_.ticks()});
    if (recent_.size() > kRecentPlays) recent_.pop_front();
    publish();
    return ch;
}

void SoundSystem::channelStopped(SoundChannel& ch) {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.get() == &ch; });
    if (it == channels_.end()) return;
    channels_.erase(it);
    publish();
}

void SoundSystem::watchScope(const std::shared_ptr<Scope>& scope) {
    auto it = watched_.find(scope.get());
    // An address alone is not enough, as a new scope can reuse that of a dead one. A live match
    // means the close hook is already installed, so each scope gets one hook however many sounds
    // it plays.
    if (it != watched_.end() && it->second.lock() == scope) return;
    watched_[scope.get()] = scope;
    std::weak_ptr<SoundSystem> weak = weak_from_this();
    const Scope* key = scope.get();
    // The raw pointer serves only as a key to compare and is never dereferenced.
    scope->onClose([weak, key] {
        if (auto s = weak.lock()) s->stopScope(key);
    });
}

void SoundSystem::stopScope(const Scope* scope) {
    watched_.erase(scope);
    // Collected first because stop() erases from channels_ through channelStopped(), which would
    // break a loop over that list.
    std::vector<SoundChannelPtr> mine;
    for (auto& ch : channels_)
        if (ch->scope().get() == scope) mine.push_back(ch);
    for (auto& ch : mine) ch->stop();
}

void SoundSystem::tick(double nowMs) {
    if (!queued_.empty()) {
        if (queuedSeenATick_) startQueued();
        else queuedSeenATick_ = true;
    }
    // A copy, since completion handlers may start or stop channels. One started by a handler is
    // not in it and ends at a later tick at the earliest, even with length 0.
    std::vector<SoundChannelPtr> due;
    for (auto& ch : channels_)
        if (ch->endMs() <= nowMs) due.push_back(ch);
    if (!due.empty()) {
        // Stable, so channels with equal end times complete in the order they started.
        std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->endMs() < b->endMs(); });
        for (auto& ch : due) {
            if (!ch->playing()) continue;  // stopped by an earlier completion handler
            // Finishing and removal come before the event, so a handler sees the channel completed
            // and off the list. The find succeeds because a channel that is still playing has not
            // been removed.
            ch->finish();
            channels_.erase(std::find(channels_.begin(), channels_.end(), ch));
            ch->dispatchEvent(ev::SOUND_COMPLETE);
        }
    }
    publish();
}

// Sends a complete snapshot, not changes: a voice missing from the list is one that no longer
// plays. Volumes multiply, so a channel at 0.5 under a global 0.5 goes out at 0.25.
void SoundSystem::publish() {
    if (!sink_) return;
    voices_.clear();
    const double now = runtime_.nowMs();
    for (auto& ch : channels_) {
        Voice v;
        v.id = ch->id();
        v.pcm = ch->pcm();
        ch->at(now, v.frame, v.passesLeft);
        v.volume = float(ch->volume() * global_);
        voices_.push_back(std::move(v));
    }
    sink_->update(voices_);
}

}  // namespace rt
