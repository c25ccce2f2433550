// Every committed play under plays/ runs through the real program from the title screen,
// headless, with a fresh data folder (an empty store), in strict mode and with the plays'
// seed. A play fails when the program does not end well (a failing expect or until, a
// content fault) and, when plays/<name>.out exists, when the program's printed lines
// (its print, store and sounds commands) differ from that file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "RunBinary.h"
#include "services/TempDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPlays = fs::path(VESSA_ASSETS_DIR).parent_path() / "plays";
constexpr const char* kSeed = "1";

std::vector<std::string> plays() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kPlays, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".play") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Test names take letters, digits and '_' only.
std::string testName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class Plays : public testing::TestWithParam<std::string> {};

TEST_P(Plays, PlaysToItsEnd) {
    const std::string name = GetParam();
    fs::path play = kPlays / (name + ".play");
    if (!fs::exists(play)) GTEST_SKIP() << "plays/" << name << ".play is gone since the tests were built";
    svctest::TempDir data, cwd;
    auto r = apptest::runVessa({"--headless", "--strict", "--seed", kSeed, "--assets", VESSA_ASSETS_DIR, "--data-dir",
                                data.path(), "--script", play.string()},
                               {"VESSA_DATA_DIR", "VESSA_ASSETS"}, cwd.path());
    EXPECT_EQ(r.status, 0) << "plays/" << name << ".play:\n" << r.err << r.out;
    fs::path expected = kPlays / (name + ".out");
    if (fs::exists(expected)) {
        EXPECT_EQ(r.out, apptest::slurp(expected.string())) << "printed by plays/" << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Committed, Plays, testing::ValuesIn(plays()), testName);
// A checkout without plays yet is not a failure of the runner.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Plays);

}  // namespace
