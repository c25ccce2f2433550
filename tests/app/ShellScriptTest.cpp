// Script commands that reach the game's shell: what a module off the stage is, the
// application going to the background, the playing sounds, and another promotion server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "RunBinary.h"
#include "services/LoopbackServer.h"
#include "services/TempDir.h"

namespace {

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
    auto r = play("until main label menu 8000\n", {"--promo-base", server.url("/promo")});
    ASSERT_EQ(r.status, 0) << r.err;
    // The game's clock does not wait for the network, so the run may end before the server has
    // read its requests; they are in its queue all the same.
    for (int i = 0; i < 500 && server.answered() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(server.answered(), 0) << "the run asked the given server";
}

}  // namespace
