/*
 * Mixes voices by adding each one, resampled and scaled by its gain, into a float buffer that is
 * clamped at the end. update() matches the runtime's voice list to playing_ by id, adding,
 * correcting or releasing entries; render() then advances their cursors and drops those both
 * finished and released. Both change playing_ without a lock of their own.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace plat {

Mixer::Mixer(int outRate, int outChannels) : outRate_(std::max(outRate, 1)), outChannels_(std::max(outChannels, 1)) {
    playing_.reserve(32);
}

void Mixer::update(const std::vector<rt::Voice>& voices) {
    for (auto& p : playing_) p.seen = false;
    for (const auto& v : voices) {
        if (!v.pcm || v.pcm->frames() == 0) continue;
        // A released entry is not matched, so an id that returns while its old sound fades gets a
        // new entry.
        auto it = std::find_if(playing_.begin(), playing_.end(),
                               [&](const Playing& p) { return p.id == v.id && !p.released; });
        if (it == playing_.end()) {
            Playing p;
            p.id = v.id;
            p.pcm = v.pcm;
            p.cursor = double(v.frame);
            p.passesLeft = v.passesLeft;
            p.gain = p.target = v.volume;
            p.seen = true;
            playing_.push_back(std::move(p));
            continue;
        }
        Playing& p = *it;
        p.seen = true;
        p.target = v.volume;
        // Compare progress across pass boundaries: a pass wrap on one side only is no drift.
        const double frames = double(p.pcm->frames());
        // Progress is counted back from the end of the last pass. With 1000 frames, cursor 990 and
        // 2 passes left give -1010, clock frame 10 with 1 left gives -990: 20 apart, so no jump.
        // At 44100 Hz the limit is 5292 frames.
        double mine = p.cursor - p.passesLeft * frames;
        double clock = double(v.frame) - v.passesLeft * frames;
        if (std::abs(mine - clock) > kResyncMs * p.pcm->rate / 1000.0) {
            p.cursor = double(v.frame);
            p.passesLeft = v.passesLeft;
        }
    }
    for (auto& p : playing_)
        if (!p.seen) {
            p.released = true;
            p.target = 0;
        }
}

// Returns false when the voice has nothing more to play, by its last pass ending or its fade
// reaching zero.
bool Mixer::renderVoice(Playing& p, float* out, size_t frames) {
    const rt::Pcm& pcm = *p.pcm;
    const size_t n = pcm.frames();
    const int ch = pcm.channels;
    const int16_t* s = pcm.samples.data();
    const double step = double(pcm.rate) / outRate_;
    // Largest gain change per output frame: at 48000 Hz a full swing from 0 to 1 takes 288 frames,
    // or 6 ms.
    const float rampStep = float(1000.0 / (kRampMs * outRate_));
    constexpr float kScale = 1.0f / 32768.0f;
    for (size_t i = 0; i < frames; ++i) {
        if (p.cursor >= double(n)) {
            if (p.passesLeft <= 1) return false;
            // Subtracting the length instead of setting zero keeps the fraction, so 1000.5 of 1000
            // goes on at 0.5 and the loop stays in step.
            p.cursor -= double(n);
            --p.passesLeft;
        }
        float d = p.target - p.gain;
        p.gain += std::clamp(d, -rampStep, rampStep);
        if (p.released && p.gain <= 0) return false;
        size_t a = size_t(p.cursor);
        // The next frame for interpolation: across a loop it is the start of the sound.
        size_t b = a + 1 < n ? a + 1 : (p.passesLeft > 1 ? 0 : a);
        float t = float(p.cursor - double(a));
        float l = (s[a * ch] * (1 - t) + s[b * ch] * t) * kScale * p.gain;
        float r = ch > 1 ? (s[a * ch + 1] * (1 - t) + s[b * ch + 1] * t) * kScale * p.gain : l;
        float* o = out + i * outChannels_;
        if (outChannels_ == 1) {
            // Mono output takes the average of both sides; with more than two channels only the
            // first two receive sound.
            o[0] += 0.5f * (l + r);
        } else {
            o[0] += l;
            o[1] += r;
        }
        p.cursor += step;
    }
    return true;
}

void Mixer::render(float* out, size_t frames) {
    std::fill(out, out + frames * outChannels_, 0.0f);
    for (auto& p : playing_)
        if (!p.done && !renderVoice(p, out, frames)) p.done = true;
    std::erase_if(playing_, [](const Playing& p) { return p.done && p.released; });
    for (size_t i = 0; i < frames * outChannels_; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace plat
