#pragma once
// Library sounds and their playback channels.
//
// A sound's playback is timed by the runtime clock from the decoded length, never by the
// audio device, so a channel ends on the same tick in a window and headless.
//
// Loop count: play(start, loops) plays max(loops, 1) passes in a row (0 and 1 both mean
// once). The first pass starts at `start` (clamped to the length); every later pass
// starts at 0. So a channel lasts (length - start) + (passes - 1) * length ms, and
// "soundComplete" is dispatched at the first tick at or after that.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/EventTarget.h"
#include "runtime/sound/Pcm.h"

namespace rt {

class ModuleDef;
class SoundSystem;
class SoundChannel;
using SoundChannelPtr = std::shared_ptr<SoundChannel>;

class Sound {
public:
    Sound() = default;  // silent, length 0
    Sound(PcmPtr pcm, std::string name);

    // The library sound of the calling code's module by linkage name. An unknown name or a
    // bad file is traced and gives a silent sound of length 0.
    static Sound library(const std::string& linkageName);
    static Sound library(const ModuleDef& module, const std::string& linkageName);

    double length() const { return pcm_ ? pcm_->lengthMs() : 0.0; }
    const std::string& name() const { return name_; }
    const PcmPtr& pcm() const { return pcm_; }

    // Starts a channel in the current scope; see the loop rule above. Volume 0..1.
    SoundChannelPtr play(double startMs = 0, int loops = 0, double volume = 1) const;

private:
    PcmPtr pcm_;
    std::string name_;
};

class SoundChannel : public EventTarget {
public:
    // Made by Sound::play.
    SoundChannel(uint64_t id, PcmPtr pcm, std::string name, double nowMs, double startMs, int loops,
                 double volume, ScopePtr scope);

    // Position in ms within the current pass; after stop(), where it stopped; after the
    // end, the length of the sound.
    double position() const;
    // Stops for good without "soundComplete". Safe to call more than once.
    void stop();
    double volume() const { return volume_; }
    void setVolume(double v);
    bool playing() const { return state_ == State::Playing; }
    bool completed() const { return state_ == State::Completed; }

    const std::string& soundName() const { return name_; }
    uint64_t id() const { return id_; }
    const PcmPtr& pcm() const { return pcm_; }
    const ScopePtr& scope() const { return scope_; }
    int passes() const { return passes_; }
    // Clock time at which the last pass ends.
    double endMs() const { return begunMs_ + duration_; }
    // Where playback is at a clock time: the frame in the pcm and the passes left.
    void at(double nowMs, size_t& frame, int& passesLeft) const;

private:
    friend class SoundSystem;
    enum class State { Playing, Stopped, Completed };
    double positionAt(double nowMs) const;
    void finish();

    uint64_t id_;
    PcmPtr pcm_;
    std::string name_;
    double lengthMs_;
    double begunMs_;
    double startMs_;
    int passes_;
    double duration_;
    double volume_;
    ScopePtr scope_;
    std::weak_ptr<SoundSystem> system_;
    State state_ = State::Playing;
    double frozenPos_ = 0;
};

}  // namespace rt
