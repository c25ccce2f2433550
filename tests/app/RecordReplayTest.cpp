// A recorded run replays to the same state, and a replay that goes another way says where.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunBinary.h"
#include "app/Recording.h"
#include "services/TempDir.h"

namespace fs = std::filesystem;

namespace {

using apptest::slurp;

bool has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

// Into level 1 and its first scene, with a tilt, a trip to the background and the random
// numbers seeded again (which lays out the scene) on the way.
const char* kPlay =
    "until main label menu 8000\n"
    "click main/btn_playGame\n"
    "click main/niv1\n"
    "until Orlavine exists true 5000\n"
    "wait 3000\n"
    "tilt 0.5 -0.25\n"
    "background\n"
    "foreground\n"
    "seed 3\n"
    "click Orlavine/scena_1\n"
    "wait 4000\n"
    "move 300 300\n"
    "wait 1000\n";

struct RecordReplayTest : ::testing::Test {
    svctest::TempDir dir;
    std::string file(const std::string& name) { return dir.file(name); }
    void mkdir(const std::string& name) { fs::create_directories(file(name)); }
};

TEST_F(RecordReplayTest, ReplayReachesTheSameStoreAndTheSameFrame) {
    std::ofstream(file("play.txt")) << kPlay;
    mkdir("a");
    mkdir("b");
    auto rec = apptest::runVessa({"--headless", "--script", file("play.txt"), "--seed", "7", "--data-dir", file("a"),
                                  "--record", file("run.rec"), "--screenshot", file("a.png")});
    ASSERT_EQ(rec.status, 0) << rec.err;
    auto rep = apptest::runVessa({"--headless", "--replay", file("run.rec"), "--data-dir", file("b"), "--screenshot",
                                  file("b.png")});
    ASSERT_EQ(rep.status, 0) << rep.err;
    EXPECT_FALSE(slurp(file("a.png")).empty());
    EXPECT_EQ(slurp(file("a.png")), slurp(file("b.png")));
    EXPECT_FALSE(slurp(file("a/level")).empty());
    EXPECT_EQ(slurp(file("a/level")), slurp(file("b/level")));
    std::string text = slurp(file("run.rec"));
    EXPECT_TRUE(has(text, "seed 7\n"));
    EXPECT_TRUE(has(text, " tilt 0.5 -0.25\n"));
    EXPECT_TRUE(has(text, " active 0\n"));
    EXPECT_TRUE(has(text, " seed 3\n"));
    EXPECT_TRUE(has(text, " end "));
    // The promotion panel's downloads answer from the network's thread, whenever they come; a
    // replay delivers them on the recorded ticks.
    EXPECT_TRUE(has(text, " answer request 1\n"));
}

TEST_F(RecordReplayTest, ReplayAgainstChangedContentNamesTheFirstDivergence) {
    std::ofstream(file("play.txt")) << kPlay;
    auto rec = apptest::runVessa({"--headless", "--script", file("play.txt"), "--record", file("run.rec")});
    ASSERT_EQ(rec.status, 0) << rec.err;
    // The same game with the Play button moved: the recorded press lands beside it.
    fs::copy(VESSA_ASSETS_DIR, file("assets"), fs::copy_options::recursive);
    std::string yaml = slurp(file("assets/modules/main/module.yaml"));
    auto line = yaml.find("btn_playGame");
    auto at = yaml.find("x: ", line);
    ASSERT_TRUE(line != std::string::npos && at < yaml.find('\n', line)) << "the Play button's x is on its line";
    yaml.insert(at + 3, "1");
    std::ofstream(file("assets/modules/main/module.yaml")) << yaml;
    auto rep = apptest::runVessa({"--headless", "--replay", file("run.rec"), "--assets", file("assets")});
    EXPECT_EQ(rep.status, 1);
    EXPECT_TRUE(has(rep.err, "replay diverged at tick ")) << rep.err;
}

TEST(Recording, RefusesWhatIsNotARecording) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"", "not a recording"},
        {"vessa-recording 1\nseed x\n", "line 2: bad seed"},
        {"vessa-recording 1\n5 move 1\n", "bad coordinates"},
        {"vessa-recording 1\n5 move 1 nan\n", "bad coordinates"},
        {"vessa-recording 1\n9 key back\n5 key back\n", "line 3: bad tick"},
        {"vessa-recording 1\n5 jump\n", "unknown entry"},
        {"vessa-recording 1\nmodule ../x\n", "bad module name"},
        {"vessa-recording 1\n5 end 00 main:1\n6 key back\n", "entries after the end"},
    };
    for (const auto& c : cases) {
        app::Recording r;
        std::string error;
        EXPECT_FALSE(app::parseRecording(c.text, r, error)) << c.text;
        EXPECT_TRUE(has(error, c.fragment)) << c.text << " -> " << error;
    }
}

}  // namespace
