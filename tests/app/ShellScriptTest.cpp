// Script commands that reach the game's shell: what a module off the stage is, the
// application going to the background, the playing sounds, and another promotion server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunBinary.h"
#include "services/LoopbackServer.h"
#include "services/TempDir.h"

namespace {

bool has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

struct ShellScriptTest : ::testing::Test {
    svctest::TempDir dir;
    apptest::RunResult play(const std::string& script, std::vector<std::string> extra = {}) {
        std::string path = dir.path() + "/play.txt";
        std::ofstream(path) << script;
        std::vector<std::string> args{"--headless", "--script", path, "--data-dir", dir.path()};
        args.insert(args.end(), extra.begin(), extra.end());
        return apptest::runVessa(args);
    }
};

TEST_F(ShellScriptTest, ExitDialogIsReachedOnlyWhileShown) {
    auto r = play(
        "until main label menu 8000\n"
        "expect fer_iesire exists false\n"
        "key back\n"
        "until fer_iesire exists true 2000\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(ShellScriptTest, BackgroundWritesTheStoreAndSilencesTheGame) {
    auto r = play(
        "until main label menu 8000\n"
        "sounds\n"
        "background\n"
        "sounds\n"
        "foreground\n"
        "sounds\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "soundB volume 1 at 0 ms\n1 sound playing, global volume 1\n"
              "soundB volume 1 at 0 ms\n1 sound playing, global volume 0\n"
              "soundB volume 1 at 0 ms\n1 sound playing, global volume 1\n");
    bool stored = false;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        stored |= e.path().filename().string().find("level") != std::string::npos;
    EXPECT_TRUE(stored) << "the store was written when the game went to the background";
}

TEST_F(ShellScriptTest, PromoBasePointsTheRunAtAnotherServer) {
    svctest::LoopbackServer server;
    auto r = play("until main label menu 8000\n", {"--trace", "--promo-base", server.url("/promo")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(server.answered(), 0);
    EXPECT_TRUE(has(r.err, server.url("/promo/vessa/"))) << r.err;
}

}  // namespace
