/*
 * Gives out library sounds and does the timing arithmetic of their playback. A lookup that finds
 * no module or runtime still yields a sound, only a silent one, and play() still yields a channel,
 * already stopped. A channel derives its position from the clock time it began at and keeps no
 * running counter; once it leaves Playing, a frozen position answers instead.
 */
#include "runtime/sound/Sound.h"

#include <algorithm>
#include <cmath>

#include "runtime/Module.h"
#include "runtime/Runtime.h"
#include "runtime/Trace.h"
#include "runtime/sound/SoundSystem.h"

namespace rt {

Sound::Sound(PcmPtr pcm, std::string name) : pcm_(std::move(pcm)), name_(std::move(name)) {}

Sound Sound::library(const std::string& linkageName) {
    auto module = currentModule();
    if (!module) {
        tracef("sound \"", linkageName, "\": asked for outside any module's code; silent");
        return Sound(nullptr, linkageName);
    }
    return library(*module, linkageName);
}

Sound Sound::library(const ModuleDef& module, const std::string& linkageName) {
    SoundSystem* sys = SoundSystem::current();
    if (!sys) {
        tracef("sound \"", linkageName, "\": no runtime; silent");
        return Sound(nullptr, linkageName);
    }
    return Sound(sys->load(module, linkageName), linkageName);
}

SoundChannelPtr Sound::play(double startMs, int loops, double volume) const {
    if (SoundSystem* sys = SoundSystem::current()) return sys->start(*this, startMs, loops, volume);
    tracef("sound \"", name_, "\": played without a runtime; not started");
    // The sound system counts its ids from 1, so 0 is never one of its channels. With no system
    // linked, stop() only freezes the position.
    auto ch = rt::make<SoundChannel>(0, pcm_, name_, 0.0, startMs, loops, volume, currentScope());
    ch->stop();
    return ch;
}

namespace {
double clamp01(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }
}  // namespace

// The initialisers build on each other in member order: length, clamped start, passes, duration. A
// 1000 ms sound played from 400 with 3 loops lasts 600 + 2 * 1000 = 2600 ms.
SoundChannel::SoundChannel(uint64_t id, PcmPtr pcm, std::string name, double nowMs, double startMs,
                           int loops, double volume, ScopePtr scope)
    : id_(id),
      pcm_(std::move(pcm)),
      name_(std::move(name)),
      lengthMs_(pcm_ ? pcm_->lengthMs() : 0.0),
      begunMs_(nowMs),
      startMs_(std::isnan(startMs) ? 0.0 : std::clamp(startMs, 0.0, lengthMs_)),
      passes_(std::max(loops, 1)),
      duration_((lengthMs_ - startMs_) + double(passes_ - 1) * lengthMs_),
      volume_(clamp01(volume)),
      scope_(std::move(scope)) {}

double SoundChannel::positionAt(double nowMs) const {
    if (state_ != State::Playing) return frozenPos_;
    double elapsed = std::max(0.0, nowMs - begunMs_);
    // Also catches a silent sound, whose duration is 0, before fmod could divide by a zero length.
    if (elapsed >= duration_) return lengthMs_;
    double first = lengthMs_ - startMs_;
    if (elapsed < first) return startMs_ + elapsed;
    return std::fmod(elapsed - first, lengthMs_);
}

void SoundChannel::at(double nowMs, size_t& frame, int& passesLeft) const {
    double elapsed = std::max(0.0, nowMs - begunMs_);
    double first = lengthMs_ - startMs_;
    if (state_ != State::Playing || elapsed >= duration_ || !pcm_) {
        frame = pcm_ ? pcm_->frames() : 0;
        passesLeft = 1;
        return;
    }
    if (elapsed < first) {
        frame = pcm_->frameAt(startMs_ + elapsed);
        passesLeft = passes_;
        return;
    }
    double later = elapsed - first;
    double done = std::floor(later / lengthMs_);
    frame = pcm_->frameAt(later - done * lengthMs_);
    // The pass under way counts as left. In the 2600 ms example, 1700 ms in gives later = 1100,
    // done = 1, frame time 100 and 3 - 1 - 1 = 1.
    passesLeft = std::max(1, passes_ - 1 - int(done));
}

double SoundChannel::position() const {
    Runtime* r = Runtime::current();
    return positionAt(r ? r->nowMs() : begunMs_);
}

void SoundChannel::stop() {
    if (state_ != State::Playing) return;
    // Must precede the state change: positionAt() computes only while Playing.
    frozenPos_ = position();
    state_ = State::Stopped;
    if (auto sys = system_.lock()) sys->channelStopped(*this);
}

void SoundChannel::finish() {
    frozenPos_ = lengthMs_;
    state_ = State::Completed;
}

void SoundChannel::setVolume(double v) { volume_ = clamp01(v); }

}  // namespace rt
