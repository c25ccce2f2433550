// The examples of the docs and the README are run as written, so they cannot drift from the
// program: every ```script block is an input script, every indented `build/release/vessa` line
// a command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "RunBinary.h"

namespace fs = std::filesystem;

namespace {

struct Example {
    std::string where;  // file:line
    std::string text;   // a script, or the arguments of a command line
};

// parent_path drops the last component, so VESSA_ASSETS_DIR must not end in a slash; "/p/assets"
// gives "/p", but "/p/assets/" would give "/p/assets".
fs::path projectRoot() { return fs::path(VESSA_ASSETS_DIR).parent_path(); }

std::vector<fs::path> documents() {
    std::vector<fs::path> docs{projectRoot() / "README.md"};
    for (const auto& e : fs::directory_iterator(projectRoot() / "docs"))
        if (e.path().extension() == ".md") docs.push_back(e.path());
    // Directory iteration has no fixed order; sorting keeps the order of the runs the same on each
    // machine.
    std::sort(docs.begin(), docs.end());
    return docs;
}

// Reads one document line by line and appends to both lists. A fence switches between prose and
// block: script blocks are gathered whole, command lines are taken from prose only, and other
// blocks are skipped.
void collect(const fs::path& doc, std::vector<Example>& scripts, std::vector<Example>& commands) {
    std::ifstream in(doc);
    std::string line, name = doc.filename().string();
    int n = 0, start = 0;
    bool inScript = false, inFence = false;
    std::string body;
    while (std::getline(in, line)) {
        ++n;
        if (line.rfind("```", 0) == 0) {
            if (!inFence) {
                // The match is exact, so a fence with anything after "script", even a space, opens
                // a block that is not run.
                inScript = line == "```script";
                // The opening fence's line is what a failure message will point to.
                start = n;
                body.clear();
            } else if (inScript) {
                scripts.push_back({name + ":" + std::to_string(start), body});
            }
            // The same marker opens and closes, so the flag flips each time. A script is stored
            // only at its closing fence.
            inFence = !inFence;
            continue;
        }
        if (inFence) {
            if (inScript) body += line + "\n";
            continue;
        }
        const std::string prog = "    build/release/vessa ";
        // The trailing space in prog keeps it from matching a bare program name; cutting prog off
        // leaves just the arguments.
        if (line.rfind(prog, 0) == 0) commands.push_back({name + ":" + std::to_string(n), line.substr(prog.size())});
    }
}

// Splits at whitespace only and knows no quotes, so a documented argument containing a space would
// arrive as two words.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string x; in >> x;) w.push_back(x);
    return w;
}

struct Scratch {
    fs::path dir;
    Scratch() {
        std::string t = (fs::temp_directory_path() / "vessa-doc-XXXXXX").string();
        // mkdtemp fills in the X characters inside t itself. If it fails, dir stays empty, which
        // the test checks before using the folder.
        if (mkdtemp(t.data())) dir = t;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST(DocExamples, EveryScriptAndCommandLineRuns) {
    std::vector<Example> scripts, commands;
    for (const auto& d : documents()) collect(d, scripts, commands);
    ASSERT_FALSE(scripts.empty()) << "the command-line page shows an example script";

    for (const auto& s : scripts) {
        Scratch scratch;
        ASSERT_FALSE(scratch.dir.empty());
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the program starts.
        std::ofstream(scratch.dir / "play.txt") << s.text;
        fs::create_directory(scratch.dir / "data");
        // The script and data folder are given as relative names because the program starts in the
        // scratch folder; relative screenshot paths then land there as well.
        auto r = apptest::runVessa({"--headless", "--script", "play.txt", "--seed", "3", "--data-dir", "data"}, {},
                                   scratch.dir.string());
        EXPECT_EQ(r.status, 0) << s.where << ":\n" << r.err;
        std::istringstream lines(s.text);
        for (std::string l; std::getline(lines, l);) {
            auto w = words(l);
            // Only lines of exactly two words count as screenshots here, which leaves out those
            // with a trailing comment.
            if (w.size() == 2 && w[0] == "screenshot") {
                EXPECT_TRUE(fs::exists(scratch.dir / w[1])) << s.where << ": no " << w[1];
            }
        }
    }
    for (const auto& c : commands) {
        auto r = apptest::runVessa(words(c.text));
        EXPECT_EQ(r.status, 0) << c.where << ": vessa " << c.text << "\n" << r.err;
    }
}

}  // namespace
