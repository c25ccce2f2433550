#pragma once
// A runtime for sound tests: files from memory first, then the real assets folder (for the
// generated sounds); sounds made in code; a sink that records what it is told.
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Module.h"
#include "runtime/Runtime.h"
#include "runtime/sound/SoundSystem.h"

namespace sndtest {

class TestAssets : public rt::AssetReader {
public:
    TestAssets() : folder_(VESSA_ASSETS_DIR) {}
    std::map<std::string, std::string> files;
    mutable std::map<std::string, int> reads;

    std::optional<std::string> read(const std::string& path) const override {
        ++reads[path];
        if (auto it = files.find(path); it != files.end()) return it->second;
        return folder_.read(path);
    }
    bool exists(const std::string& path) const override { return files.count(path) || folder_.exists(path); }
    std::vector<std::string> list(const std::string& dir) const override { return folder_.list(dir); }

private:
    rt::FolderAssets folder_;
};

class NoGraphics : public rt::GraphicFactory {
public:
    rt::GraphicAssetPtr fromSvg(const std::string&, const std::string&, std::string& error) override {
        error = "no drawings in sound tests";
        return nullptr;
    }
};

class RecordingSink : public rt::AudioSink {
public:
    std::vector<rt::Voice> last;
    int updates = 0;
    void update(const std::vector<rt::Voice>& voices) override {
        last = voices;
        ++updates;
    }
};

// Mono 16-bit sound of a whole number of milliseconds (8000 frames a second).
inline rt::PcmPtr tone(int ms, int16_t value = 1000) {
    auto p = std::make_shared<rt::Pcm>();
    p->rate = 8000;
    p->channels = 1;
    p->samples.assign(size_t(ms) * 8, value);
    return p;
}

// A WAV file in memory.
inline std::string wav(int formatTag, int channels, int rate, int bits, const std::string& data,
                       bool extensible = false) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    int block = channels * bits / 8;
    std::string fmt = u16(extensible ? 0xFFFE : uint16_t(formatTag)) + u16(uint16_t(channels)) + u32(uint32_t(rate)) +
                      u32(uint32_t(rate * block)) + u16(uint16_t(block)) + u16(uint16_t(bits));
    if (extensible) {
        fmt += u16(22) + u16(uint16_t(bits)) + u32(3) + u16(uint16_t(formatTag));
        fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    std::string body = "WAVE" + std::string("fmt ") + u32(uint32_t(fmt.size())) + fmt + "data" +
                       u32(uint32_t(data.size())) + data;
    if (data.size() & 1) body += '\0';
    return "RIFF" + u32(uint32_t(body.size())) + body;
}

inline std::string i16(std::initializer_list<int16_t> v) {
    std::string s;
    for (int16_t x : v) s += std::string{char(x & 0xFF), char((x >> 8) & 0xFF)};
    return s;
}

struct SoundFixture {
    std::shared_ptr<TestAssets> assets = std::make_shared<TestAssets>();
    rt::Runtime runtime{assets, std::make_shared<NoGraphics>()};
    rt::SoundSystem& sound = rt::SoundSystem::of(runtime);
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();

    SoundFixture() { sound.setSink(sink); }

    // A module known to the runtime, with sounds by linkage name.
    std::shared_ptr<rt::ModuleDef> module(const std::string& name, std::map<std::string, std::string> sounds) {
        auto def = std::make_shared<rt::ModuleDef>();
        def->name = name;
        def->soundFiles = std::move(sounds);
        runtime.moduleCache()[name] = def;
        return def;
    }
    // Ticks until the channel ends or maxMs pass; the clock time of its completion, or -1.
    double runUntilComplete(const rt::SoundChannelPtr& ch, double maxMs) {
        double at = -1;
        auto id = ch->on(rt::ev::SOUND_COMPLETE, [&](rt::Event&) { at = runtime.nowMs(); });
        while (at < 0 && runtime.nowMs() <= maxMs) runtime.tick();
        ch->off(id);
        return at;
    }
};

}  // namespace sndtest
