/*
 * Turns the text of an input script into a list of commands, checking the form of each argument
 * before any command runs. parseScript cuts the text into lines, splitWords cuts a line into
 * words, and the first word picks the branch that counts, converts and stores the arguments in one
 * Command. Paths are checked for shape only; whether a clip exists is not asked here. The first
 * fault ends the parse with its line number, while commands already read stay in the output, so a
 * caller must look at the result before using them.
 */
#include "app/Script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {

// The whole word must be a number: strtod stops at the first character it cannot use, so "12ms"
// leaves end on "m" and is refused. It also accepts "inf" and "nan", which isfinite turns away.
// errno is cleared first because strtod sets it on overflow but never resets it. On failure out
// keeps its old value.
bool toNumber(const std::string& s, double& out) {
    if (s.empty() || s.size() > 40) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Whole decimal numbers from 0 to max; "1e3" is refused because strtol stops at the "e". Callers
// narrow the result to int, so max must not exceed what an int holds.
bool toCount(const std::string& s, long max, long& out) {
    if (s.empty() || s.size() > 12) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno || *end || v < 0 || v > max) return false;
    out = v;
    return true;
}

// Needs at least one character before the extension, so ".png" alone is refused, and ignores case,
// so "A.PNG" passes.
bool endsWithPng(const std::string& f) {
    if (f.size() < 5) return false;
    std::string ext = f.substr(f.size() - 4);
    for (auto& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

// Refuses empty segments: "a/b" passes, while "/a", "a/" and "a//b" do not.
bool validPath(const std::string& p) {
    if (p.empty() || p.front() == '/' || p.back() == '/') return false;
    return p.find("//") == std::string::npos;
}

}  // namespace

// Byte 0x1b comes out as \x1b, its high and low four bits each picking a hex digit. Bytes from
// 0x80 up pass unchanged, so UTF-8 text stays readable. A backslash already in the text is not
// escaped, so the result cannot be turned back for certain.
std::string printable(const std::string& s) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

// A "#" starts a comment only where a word could start, so a#b is one word. Quotes likewise count
// only at the start of a word; "" gives an empty word, which is how a script writes an empty
// value. A carriage return separates words, so lines ending in CR LF read the same as plain ones.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= n || line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < n) {
                    char e = line[i++];
                    // Backslash n gives a line feed; any other character after a backslash stands
                    // for itself, so \t gives a plain t.
                    w += e == 'n' ? '\n' : e;
                } else {
                    w += c;
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
        }
        words.push_back(std::move(w));
    }
    return true;
}

bool parseScript(const std::string& text, const std::string& name, Script& out, ScriptError& error) {
    out.name = name;
    out.commands.clear();
    error = {name, 0, ""};
    if (text.size() > kMaxScriptBytes) {
        error.message = "script larger than " + std::to_string(kMaxScriptBytes) + " bytes";
        return false;
    }
    int lineNo = 0;
    // Editors on some systems start UTF-8 files with a byte-order mark.
    size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::vector<std::string> w;
    // Text that ends in a newline gets one more pass with an empty line, which yields no words and
    // is skipped. Without a final newline, pos moves to size + 1 and the loop ends.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // Always returns false, so a branch can record the fault and leave parseScript in one
        // statement.
        auto fail = [&](std::string msg) {
            error.line = lineNo;
            error.message = std::move(msg);
            return false;
        };
        if (line.size() > kMaxLineBytes) return fail("line longer than " + std::to_string(kMaxLineBytes) + " bytes");
        std::string why;
        if (!splitWords(line, w, why)) return fail(why);
        if (w.empty()) continue;

        Command c;
        c.line = lineNo;
        const std::string& cmd = w[0];
        size_t args = w.size() - 1;
        // Counts the words after the command. It must pass before a branch reads w[1] or later, as
        // nothing else guards those indexes.
        auto arity = [&](size_t lo, size_t hi, const char* usage) -> bool {
            if (args < lo || args > hi) {
                fail(std::string("usage: ") + usage);
                return false;
            }
            return true;
        };
        auto pathAt = [&](size_t i) -> bool {
            if (!validPath(w[i])) {
                fail("not a clip path: \"" + w[i] + "\"");
                return false;
            }
            c.path = w[i];
            return true;
        };

        if (cmd == "wait") {
            if (!arity(1, 1, "wait MS")) return false;
            c.op = Op::Wait;
            // The conversion stands first, so the range is tested only on a number that was really
            // read.
            if (!toNumber(w[1], c.ms) || c.ms < 0 || c.ms > kMaxWaitMs)
                return fail("wait: not a number of milliseconds from 0 to 3600000: " + w[1]);
        } else if (cmd == "seed") {
            // Starts the game's random numbers again, so a part recorded on a fresh run can
            // follow other parts in one play.
            if (!arity(1, 1, "seed N")) return false;
            c.op = Op::Seed;
            long n = 0;
            if (!toCount(w[1], 2147483647L, n)) return fail("seed: not a whole number from 0 to 2147483647: " + w[1]);
            // The seed travels in the frames field; its upper limit is the largest 32-bit int, so
            // the cast loses nothing.
            c.frames = int(n);
        } else if (cmd == "frames") {
            if (!arity(1, 1, "frames N")) return false;
            c.op = Op::Frames;
            long n = 0;
            // 3600000 / 1000 * 60 = 216000, the same hour that wait allows, at 60 frames a second.
            if (!toCount(w[1], long(kMaxWaitMs / 1000 * 60), n))
                return fail("frames: not a count of frames from 0 to 216000: " + w[1]);
            c.frames = int(n);
        } else if (cmd == "move") {
            if (!arity(1, 2, "move X Y | move PATH")) return false;
            // The number of arguments alone decides the form: "move 412" looks for a clip named
            // 412, "move 412 300" goes to a point.
            if (args == 1) {
                c.op = Op::Move;
                if (!pathAt(1)) return false;
            } else {
                c.op = Op::MoveTo;
                if (!toNumber(w[1], c.x) || !toNumber(w[2], c.y) || std::abs(c.x) > 1e5 || std::abs(c.y) > 1e5)
                    return fail("move: not stage coordinates: " + w[1] + " " + w[2]);
            }
        } else if (cmd == "click" || cmd == "down" || cmd == "up") {
            c.op = cmd == "click" ? Op::Click : cmd == "down" ? Op::Down : Op::Up;
            if (c.op == Op::Click) {
                if (!arity(1, 1, "click PATH") || !pathAt(1)) return false;
            } else {
                // Without an argument the path stays empty, which the runner takes as the
                // pointer's present place.
                if (!arity(0, 1, c.op == Op::Down ? "down [PATH]" : "up [PATH]")) return false;
                if (args == 1 && !pathAt(1)) return false;
            }
        } else if (cmd == "key") {
            if (!arity(1, 1, "key back|left|right|up|down")) return false;
            c.op = Op::Key;
            const std::string& k = w[1];
            if (k == "back") c.key = rt::Key::Back;
            else if (k == "left") c.key = rt::Key::Left;
            else if (k == "right") c.key = rt::Key::Right;
            else if (k == "up") c.key = rt::Key::Up;
            else if (k == "down") c.key = rt::Key::Down;
            else return fail("key: unknown key \"" + k + "\" (back, left, right, up, down)");
        } else if (cmd == "tilt") {
            if (!arity(2, 2, "tilt X Y")) return false;
            c.op = Op::Tilt;
            if (!toNumber(w[1], c.x) || !toNumber(w[2], c.y) || std::abs(c.x) > 10 || std::abs(c.y) > 10)
                return fail("tilt: not readings from -10 to 10: " + w[1] + " " + w[2]);
        } else if (cmd == "screenshot") {
            if (!arity(1, 1, "screenshot FILE.png")) return false;
            c.op = Op::Screenshot;
            if (!endsWithPng(w[1])) return fail("screenshot: the file name must end in .png: " + w[1]);
            c.file = w[1];
        } else if (cmd == "print") {
            if (!arity(1, 1, "print PATH") || !pathAt(1)) return false;
            c.op = Op::Print;
        } else if (cmd == "store") {
            if (!arity(0, 1, "store [KEY]")) return false;
            c.op = Op::Store;
            if (args == 1) c.storeKey = w[1];
        } else if (cmd == "background" || cmd == "foreground" || cmd == "sounds") {
            if (!arity(0, 0, cmd.c_str())) return false;
            c.op = cmd == "background" ? Op::Background : cmd == "foreground" ? Op::Foreground : Op::Sounds;
        } else if (cmd == "expect" && args >= 1 && w[1] == "store") {
            // Tested before the general expect, so "expect store" always means the progress store
            // and never a clip of that name. "until store" has no such case and reads a clip path.
            if (!arity(3, 3, "expect store KEY VALUE")) return false;
            c.op = Op::ExpectStore;
            c.storeKey = w[2];
            c.value = w[3];
        } else if (cmd == "expect" || cmd == "until") {
            bool isUntil = cmd == "until";
            const char* usage = isUntil ? "until PATH PROPERTY VALUE [MS]" : "expect PATH PROPERTY VALUE";
            if (!arity(3, isUntil ? 4 : 3, usage) || !pathAt(1)) return false;
            c.op = isUntil ? Op::Until : Op::Expect;
            auto p = propertyByName(w[2]);
            if (!p) return fail("unknown property \"" + w[2] + "\" (" + propertyNames() + ")");
            c.prop = *p;
            // Checked against the property now, so a value that could not be one ends the parse
            // instead of failing later in the play.
            if (!validValue(c.prop, w[3]))
                return fail(std::string("not a value for ") + propertyName(c.prop) + ": \"" + w[3] + "\"");
            c.value = w[3];
            // The limit when until gives none; a fourth argument overwrites it. expect gets it too
            // but does not wait.
            c.ms = kDefaultUntilMs;
            if (args == 4 && (!toNumber(w[4], c.ms) || c.ms < 0 || c.ms > kMaxWaitMs))
                return fail("until: not a limit in milliseconds from 0 to 3600000: " + w[4]);
        } else {
            return fail("unknown command \"" + cmd + "\"");
        }
        out.commands.push_back(std::move(c));
    }
    return true;
}

}  // namespace app
