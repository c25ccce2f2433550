#pragma once
// The headless input script: plain text, one command a line; "#" starts a comment.
// Words are separated by blanks; a word in double quotes may hold blanks ("\"" and "\\"
// inside). The commands are listed in docs/cli.md.
#include <string>
#include <vector>

#include "app/Probe.h"
#include "runtime/Event.h"

namespace app {

enum class Op {
    Wait, Frames, Move, MoveTo, Click, Down, Up, Key, Tilt, Screenshot, Print, Store, Expect, Until,
    Background, Foreground, Sounds, ExpectStore, Seed
};

struct Command {
    int line = 0;
    Op op = Op::Wait;
    std::string path;   // a clip path (may be empty for down/up: where the pointer is)
    double x = 0, y = 0;
    double ms = 0;      // wait, and the limit of until
    int frames = 0;
    rt::Key key = rt::Key::None;
    std::string file;   // screenshot
    std::string storeKey;
    Property prop = Property::Exists;
    std::string value;  // expect / until
};

struct Script {
    std::string name;   // for messages: the file name
    std::vector<Command> commands;
};

// Control bytes shown as \xNN, so a message never writes raw bytes of a script to a terminal.
std::string printable(const std::string& s);

struct ScriptError {
    std::string name;
    int line = 0;
    std::string message;
    std::string str() const { return printable(name + ":" + std::to_string(line) + ": " + message); }
};

// Bounds that keep a script's work finite.
inline constexpr size_t kMaxScriptBytes = 1u << 20;
inline constexpr size_t kMaxLineBytes = 4096;
inline constexpr double kMaxWaitMs = 3600.0 * 1000;  // one hour of game time
inline constexpr double kDefaultUntilMs = 10000;

// Splits a line into words; false with a message on an unclosed quote.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error);

// Stops at the first fault.
bool parseScript(const std::string& text, const std::string& name, Script& out, ScriptError& error);

}  // namespace app
