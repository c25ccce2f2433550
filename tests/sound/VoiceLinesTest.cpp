// The generated sounds as the game gets them: every voiced line of every module's lines.txt has
// its Ogg file, the runtime decodes it, nothing clips, and the voices keep one loudness with the
// music under them. The levels are those tools/gen_voices.sh and tools/gen_sfx.sh aim at
// (docs/sound.md); a line added without running the generator, or a voice retuned too loud or
// too soft, fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Assets.h"
#include "runtime/sound/Decode.h"

namespace fs = std::filesystem;

namespace {

// Voices are levelled to -20 dBFS RMS; the window leaves room for a line whose peaks had to be
// held under the ceiling.
constexpr double kVoiceRmsDb = -20.0;
constexpr double kVoiceWindowDb = 1.5;
// The music plays at full volume under the voices and must stay clearly below them.
constexpr double kMusicUnderVoicesDb = 4.0;
const char* const kMusic[] = {"main/soundB", "Orlavine/soundB", "Skarvelle/iarna"};

struct Line {
    std::string module, id, speaker, text, where;
};

std::string modulesDir() { return std::string(VESSA_ASSETS_DIR) + "/modules"; }

// Every line of every lines.txt; a malformed line is reported and left out.
std::vector<Line> allLines() {
    std::vector<Line> lines;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(modulesDir()))
        if (fs::is_regular_file(entry.path() / "lines.txt")) files.push_back(entry.path() / "lines.txt");
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            if (!text.empty() && text.back() == '\r') text.pop_back();
            auto first = text.find_first_not_of(" \t");
            if (first == std::string::npos || text[first] == '#') continue;
            std::string where = file.parent_path().filename().string() + "/lines.txt:" + std::to_string(number);
            auto a = text.find('|');
            auto b = a == std::string::npos ? a : text.find('|', a + 1);
            if (b == std::string::npos || a == 0 || b == a + 1 || b + 1 >= text.size()) {
                ADD_FAILURE() << where << ": expected identifier|speaker|text: " << text;
                continue;
            }
            lines.push_back({file.parent_path().filename().string(), text.substr(0, a), text.substr(a + 1, b - a - 1),
                             text.substr(b + 1), where});
        }
    }
    return lines;
}

struct Decoded {
    std::optional<rt::Pcm> pcm;
    std::string error;
};

Decoded decode(const std::string& assetPath) {
    Decoded d;
    auto bytes = rt::FolderAssets(VESSA_ASSETS_DIR).read(assetPath);
    if (!bytes) {
        d.error = "missing";
        return d;
    }
    d.pcm = rt::decodeSound(*bytes, d.error);
    return d;
}

double rmsDb(const rt::Pcm& pcm) {
    double sum = 0;
    for (int16_t s : pcm.samples) sum += double(s) * s;
    double rms = std::sqrt(sum / double(std::max<size_t>(pcm.samples.size(), 1))) / 32768.0;
    return rms > 0 ? 20 * std::log10(rms) : -200;
}

// Samples at full scale: where the encoder or the decoder had to cut the wave off.
size_t clippedSamples(const rt::Pcm& pcm) {
    return size_t(std::count_if(pcm.samples.begin(), pcm.samples.end(),
                                [](int16_t s) { return s >= 32767 || s <= -32767; }));
}

TEST(VoiceLines, EveryLineHasItsSoundAtTheVoicesLoudness) {
    auto lines = allLines();
    ASSERT_FALSE(lines.empty()) << "no lines.txt under " << modulesDir();
    std::map<std::string, std::string> seen;
    for (const auto& line : lines) {
        SCOPED_TRACE(line.where + " " + line.id);
        auto [it, fresh] = seen.emplace(line.module + "/" + line.id, line.where);
        EXPECT_TRUE(fresh) << "identifier already at " << it->second;

        auto d = decode("modules/" + line.module + "/sounds/" + line.id + ".ogg");
        if (!d.pcm) {
            ADD_FAILURE() << "sounds/" << line.id << ".ogg: " << d.error << " (run tools/gen_voices.sh)";
            continue;
        }
        EXPECT_EQ(d.pcm->rate, 22050);
        EXPECT_EQ(d.pcm->channels, 1);
        // Long enough to hold speech, and not one that ran on past its words.
        EXPECT_GT(d.pcm->lengthMs(), 300.0);
        EXPECT_LT(d.pcm->lengthMs(), 2000.0 + 150.0 * double(line.text.size()));
        EXPECT_NEAR(rmsDb(*d.pcm), kVoiceRmsDb, kVoiceWindowDb);
    }
}

TEST(VoiceLines, NoGeneratedSoundClips) {
    size_t checked = 0;
    for (const auto& module : fs::directory_iterator(modulesDir())) {
        fs::path sounds = module.path() / "sounds";
        if (!fs::is_directory(sounds)) continue;
        for (const auto& file : fs::directory_iterator(sounds)) {
            if (file.path().extension() != ".ogg") continue;
            std::string path = "modules/" + module.path().filename().string() + "/sounds/" +
                               file.path().filename().string();
            SCOPED_TRACE(path);
            auto d = decode(path);
            if (!d.pcm) {
                ADD_FAILURE() << d.error;
                continue;
            }
            EXPECT_EQ(clippedSamples(*d.pcm), 0u);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0u);
}

TEST(VoiceLines, MusicStaysUnderTheVoices) {
    double quietestVoice = 0;
    for (const auto& line : allLines()) {
        auto d = decode("modules/" + line.module + "/sounds/" + line.id + ".ogg");
        if (d.pcm) quietestVoice = std::min(quietestVoice, rmsDb(*d.pcm));
    }
    ASSERT_LT(quietestVoice, 0.0);
    for (const char* name : kMusic) {
        std::string id(name);
        auto slash = id.find('/');
        auto d = decode("modules/" + id.substr(0, slash) + "/sounds/" + id.substr(slash + 1) + ".ogg");
        ASSERT_TRUE(d.pcm) << name << ": " << d.error;
        EXPECT_LE(rmsDb(*d.pcm), quietestVoice - kMusicUnderVoicesDb) << name;
    }
}

}  // namespace
