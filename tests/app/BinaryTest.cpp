// The built program, run as a user runs it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FixtureModule.h"
#include "RunBinary.h"

namespace {

using apptest::slurp;

bool has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

struct AppBinaryTest : ::testing::Test {
    apptest::FixtureAssets assets;
    // Arguments for a windowless run of module Fix with the given script. The file name s.txt
    // matters, as the failure tests look for it in the messages.
    std::vector<std::string> headless(const std::string& script) {
        return {"--headless", "--assets", assets.dir(), "--module", "Fix", "--script", assets.write("s.txt", script)};
    }
};

TEST_F(AppBinaryTest, HelpDescribesTheCommandLine) {
    auto r = apptest::runVessa({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(has(r.out, "Usage: vessa"));
    EXPECT_TRUE(has(r.out, "--headless"));
    EXPECT_TRUE(r.err.empty());
}

// Each case is wrong in its own way: an unknown option, a seed that is not a number, a module name
// leading out of its folder, a missing script and a folder given as one. Status 2 means the run
// could not begin, while a run that fails underway gives 1.
TEST_F(AppBinaryTest, BadCommandLineExitsWithStatus2) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--nope"}, {"--seed", "x"}, {"--module", "../x"},
                                          {"--headless", "--script", "/nonexistent/script.txt"},
                                          {"--headless", "--script", assets.dir()}}) {  // a folder
        auto r = apptest::runVessa(args);
        EXPECT_EQ(r.status, 2) << args.front();
        EXPECT_TRUE(has(r.err, "vessa: ")) << r.err;
    }
}

TEST_F(AppBinaryTest, ScriptPrintsWhatItSees) {
    auto r = apptest::runVessa(headless(
        "until Fix exists true 1000\n"
        "until Fix label end\n"
        "print Fix/walker\n"
        "print Fix/txtScore\n"
        "expect Fix/walker x 200\n"
        "expect Fix/ghost visible false\n"
        "expect Fix numChildren 10\n"
        "expect Fix/nobody exists false\n"
        "store\n"
        "store punctaj\n"
        "tilt 0.5 0\n"));
    EXPECT_EQ(r.status, 0) << r.err;
    // The whole output is compared, so this also checks that until, expect, tilt and a store
    // without a name print nothing.
    EXPECT_EQ(r.out,
              "Fix/walker frame=1 label=- x=200 y=400 scale=1/1 alpha=1 visible=true\n"
              "Fix/txtScore frame=- label=- x=10 y=10 scale=1/1 alpha=1 visible=true text=\"0\"\n"
              "punctaj=(absent)\n");
}

TEST_F(AppBinaryTest, FailedScriptsExitWithStatus1NamingTheLine) {
    struct Case {
        const char* script;
        const char* fragment;
    };
    const Case cases[] = {
        {"until Fix exists true 1000\nexpect Fix/walker x 55\n", "s.txt:2: expected Fix/walker x \"55\", got \"0\""},
        {"until Fix exists true 1000\n\nuntil Fix frame 7 300\n", "s.txt:3: waited 300 ms for Fix frame \"7\", but it is \"3\""},
        {"until Fix/cat exists true 1000\nclick Fix/cat\n", "s.txt:2: Fix/cat: Fix/cat is covered by Fix/box"},
        {"frames 5\nprint Fix/tail\n", "s.txt:2: Fix/tail: no \"tail\" in Fix"},
        {"wait 100\nexpect Fix/dog text woof\n", "s.txt:2: expected Fix/dog text \"woof\", but it is not a text field"},
        {"frames 1\nfly away\n", "s.txt:2: unknown command \"fly\""},
    };
    for (const auto& c : cases) {
        auto r = apptest::runVessa(headless(c.script));
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_TRUE(has(r.err, c.fragment)) << c.script << " -> " << r.err;
    }
}

// The two runs differ only in --strict, so the missing module alone must not fail a lenient run.
TEST_F(AppBinaryTest, StrictRunStopsOnAContentFault) {
    auto r = apptest::runVessa({"--headless", "--strict", "--assets", assets.dir(), "--module", "Gone", "--seconds", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.err, "content fault: module Gone cannot be loaded")) << r.err;
    auto lenient = apptest::runVessa({"--headless", "--assets", assets.dir(), "--module", "Gone", "--seconds", "1"});
    EXPECT_EQ(lenient.status, 0) << lenient.err;
}

TEST_F(AppBinaryTest, SameSeedAndScriptGiveTheSameBytes) {
    const char* script =
        "until Fix exists true 1000\n"
        "move 420 130\n"
        "click Fix/dog\n"
        "frames 1\n"
        "print Fix/walker\n"
        "wait 500\n";
    // Each run writes its own screenshot so that both are there to compare; everything else on the
    // command line is the same.
    auto run = [&](const std::string& shot) {
        auto args = headless(script);
        for (const char* a : {"--seed", "42", "--screenshot"}) args.push_back(a);
        args.push_back(assets.file(shot));
        return apptest::runVessa(args);
    };
    auto a = run("a.png"), b = run("b.png");
    // ASSERT stops here on a failed run, whose screenshot might not exist.
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(a.out, b.out);
    std::string pa = slurp(assets.file("a.png")), pb = slurp(assets.file("b.png"));
    // Without the size and signature checks, two empty files would count as equal. A PNG file
    // starts with a non-text byte, so the letters are at offset 1.
    EXPECT_GT(pa.size(), 1000u);
    EXPECT_EQ(pa.substr(1, 3), "PNG");
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary files on a mismatch.
    EXPECT_TRUE(pa == pb) << "screenshots differ";
}

TEST_F(AppBinaryTest, WindowWithoutDisplayExplainsAndExitsWithStatus2) {
    // No --headless here, so the program needs a window. The second list names the variables
    // through which X11 and Wayland clients find their display. The program must report the
    // problem and suggest the option, not switch to headless by itself.
    auto r = apptest::runVessa({"--assets", assets.dir(), "--module", "Fix", "--seconds", "1"},
                               {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, "vessa: no display available (")) << r.err;
    EXPECT_TRUE(has(r.err, "Run with --headless to play without a window.")) << r.err;
}

}  // namespace
