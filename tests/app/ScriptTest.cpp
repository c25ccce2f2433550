/*
 * Tests the script reader alone; no command is carried out. parseScript turns a text into a list
 * of commands, each with its line number, or fills an error with the line and message of the
 * fault. The name passed beside the text is used to begin that error's str(). The last test looks
 * at splitWords by itself, where quotes, escapes and comments are decided.
 */
#include <gtest/gtest.h>

#include "app/Script.h"

namespace {

TEST(AppScript, ReadsCommandsAndKeepsTheirLines) {
    const char* text =
        "# opening\n"
        "\n"
        "wait 250\n"
        "   frames 3   # trailing comment\n"
        "move 10.5 20\n"
        "click Demo/cat\n"
        "down\n"
        "key back\n"
        "expect Demo/txtPT text \"1 2 \\\"3\\\"\"\n"
        "until Demo frame 12 500\n"
        "until Demo label intro\n"
        "store punctaj\n"
        "screenshot out/end.PNG\n";
    app::Script s;
    app::ScriptError e;
    ASSERT_TRUE(app::parseScript(text, "t.txt", s, e)) << e.str();
    // The checks below index up to c[10], so a wrong count must stop the test here.
    ASSERT_EQ(s.commands.size(), 11u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].op, app::Op::Wait);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_DOUBLE_EQ(c[0].ms, 250);
    EXPECT_EQ(c[1].frames, 3);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].op, app::Op::MoveTo);
    EXPECT_DOUBLE_EQ(c[2].x, 10.5);
    EXPECT_EQ(c[3].path, "Demo/cat");
    EXPECT_EQ(c[4].op, app::Op::Down);
    // A down without a path is valid and leaves path empty, whereas a click without one is
    // refused.
    EXPECT_TRUE(c[4].path.empty());
    EXPECT_EQ(c[5].key, rt::Key::Back);
    EXPECT_EQ(c[6].prop, app::Property::Text);
    // The script itself holds \"3\" inside a quoted word; the reader removes the outer quotes and
    // the backslashes.
    EXPECT_EQ(c[6].value, "1 2 \"3\"");
    EXPECT_DOUBLE_EQ(c[7].ms, 500);
    // The limit at the end of an until is optional: c[7] gives 500, and c[8] falls back to the
    // default.
    EXPECT_DOUBLE_EQ(c[8].ms, app::kDefaultUntilMs);
    EXPECT_EQ(c[9].storeKey, "punctaj");
    EXPECT_EQ(c[10].file, "out/end.PNG");
    EXPECT_EQ(c[10].line, 13);
}

TEST(AppScript, FaultsNameTheLineAndTheProblem) {
    struct Case {
        const char* text;
        int line;
        const char* fragment;
    };
    // Values are checked while reading, by the kind of the property, so "frame two" fails before
    // anything runs. The expected line is that of the faulty command: in the second row blank and
    // comment lines bring it to 4.
    const Case cases[] = {
        {"jump 3", 1, "unknown command \"jump\""},
        {"wait 10\n\n# c\nwait soon", 4, "wait: not a number"},
        {"wait -5", 1, "wait: not a number"},
        {"wait 99999999", 1, "from 0 to 3600000"},
        {"frames 2.5", 1, "frames: not a count"},
        {"seed -1", 1, "seed: not a whole number"},
        {"seed", 1, "usage: seed N"},
        {"move 10 y", 1, "move: not stage coordinates"},
        {"move 1 2 3", 1, "usage: move"},
        {"click", 1, "usage: click PATH"},
        {"click Demo//cat", 1, "not a clip path"},
        {"click /Demo", 1, "not a clip path"},
        {"key escape", 1, "unknown key \"escape\""},
        {"tilt 1", 1, "usage: tilt X Y"},
        {"tilt 50 0", 1, "tilt: not readings"},
        {"screenshot shot.txt", 1, "must end in .png"},
        {"print", 1, "usage: print PATH"},
        {"expect Demo/cat", 1, "usage: expect"},
        {"expect Demo/cat colour red", 1, "unknown property \"colour\""},
        {"expect Demo/cat frame two", 1, "not a value for frame"},
        {"expect Demo/cat visible maybe", 1, "not a value for visible"},
        {"expect Demo/cat x 1 2", 1, "usage: expect"},
        {"until Demo/cat x 1 forever", 1, "until: not a limit"},
        {"print \"Demo/cat", 1, "unclosed quote"},
        {"store a b", 1, "usage: store"},
        {"wait 1\nframes 1\nexpect A x 1\nbogus", 4, "unknown command \"bogus\""},
        {"background now", 1, "usage: background"},
        {"sounds all", 1, "usage: sounds"},
        {"expect store l1", 1, "usage: expect store KEY VALUE"},
        {"\xEF\xBB\xBFwait 1\nwait x", 2, "wait: not a number"},  // a byte-order mark is skipped
    };
    for (const auto& c : cases) {
        app::Script s;
        app::ScriptError e;
        EXPECT_FALSE(app::parseScript(c.text, "s.txt", s, e)) << c.text;
        EXPECT_EQ(e.line, c.line) << c.text;
        EXPECT_NE(e.message.find(c.fragment), std::string::npos) << c.text << " -> " << e.message;
        // rfind with position 0 can match only at the start, so this requires str() to begin with
        // the file name and the line.
        EXPECT_EQ(e.str().rfind("s.txt:" + std::to_string(c.line) + ": ", 0), 0u) << e.str();
    }
}

TEST(AppScript, MessagesEscapeControlBytes) {
    app::Script s;
    app::ScriptError e;
    ASSERT_FALSE(app::parseScript("jump\x1b[31m", "s.txt", s, e));
    // The escape byte must come out as the four visible characters \x1b; printed raw, the sequence
    // would change the colour of a terminal.
    EXPECT_EQ(e.str(), "s.txt:1: unknown command \"jump\\x1b[31m\"");
}

TEST(AppScript, RefusesOversizedInput) {
    app::Script s;
    app::ScriptError e;
    EXPECT_FALSE(app::parseScript(std::string(app::kMaxScriptBytes + 1, '#'), "big", s, e));
    EXPECT_FALSE(app::parseScript("wait 1\n" + std::string(app::kMaxLineBytes + 1, 'x'), "long", s, e));
    EXPECT_EQ(e.line, 2);
}

TEST(AppScript, SplitsWordsWithQuotes) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // A # starts a comment only outside quotes, and a pair of empty quotes still gives a word.
    // Within quotes a backslash escapes a quote or another backslash, and \n becomes a line break.
    // The last row drops the carriage return left by Windows line ends.
    const Case cases[] = {
        {"  a\tb  c ", {"a", "b", "c"}},
        {"a # b c", {"a"}},
        {"a \"b # c\" d", {"a", "b # c", "d"}},
        {"\"\" x", {"", "x"}},
        {"\"say \\\"hi\\\" \\\\ ok\\n\"", {"say \"hi\" \\ ok\n"}},
        {"a\r", {"a"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> w;
        std::string error;
        ASSERT_TRUE(app::splitWords(c.line, w, error)) << c.line;
        EXPECT_EQ(w, c.words) << c.line;
    }
}

}  // namespace
