/*
 * Turns the argument words into an Options value in two stages. The loop reads each word with its
 * value and checks the form of that value; then the mode is settled and the options are checked
 * against it and against each other. The first failure ends parsing with a message, and what was
 * filled in before it stays in the result, so callers test ok() before using the options.
 */
#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "runtime/services/Url.h"

namespace app {

namespace {

// The whole string has to be a number: "1e3" gives 1000, while "5s" stops at the "s" and is
// refused. The upper bound is 365 days, 31536000 seconds. On failure out keeps its value.
bool parseSeconds(const std::string& s, double& out) {
    if (s.empty() || s.size() > 32) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old value would make a good
    // number fail.
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno || *end || !std::isfinite(v) || v < 0 || v > 86400.0 * 365) return false;
    out = v;
    return true;
}

bool parseSeed(const std::string& s, uint64_t& out) {
    // Twenty characters hold the largest 64-bit value, 18446744073709551615; larger numbers of
    // that length set errno. A leading sign is refused because strtoull accepts "-1" and wraps it
    // to that maximum.
    if (s.empty() || s.size() > 20 || s[0] == '-' || s[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno || *end) return false;
    out = v;
    return true;
}

}  // namespace

bool isModuleName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (unsigned char c : name) {
        // Spelled-out ranges keep the result independent of the locale. Separators and dots fall
        // outside them, so "a/b" fails at its second character.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

ParseResult parseOptions(const std::vector<std::string>& args, const std::string& defaultAssets,
                         const char* envAssets) {
    ParseResult r;
    Options& o = r.options;
    bool headless = false, check = false, storyboard = false, help = false;
    std::vector<std::string> positional;

    // Returns a copy of r with the message set, so "return fail(...)" both reports and stops.
    auto fail = [&](std::string msg) {
        r.error = std::move(msg);
        return r;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index on, so the value is not read again as an option. The next
        // word is taken whatever it looks like: "--script --trace" names a script called
        // "--trace".
        auto value = [&](std::string& into) -> bool {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--draw-every-frame") {
            o.drawEveryFrame = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--strict") {
            o.strict = true;
        } else if (a == "--check") {
            check = true;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return fail("--seconds needs a number of seconds");
            if (!parseSeconds(v, s)) return fail("--seconds: not a usable number of seconds: " + v);
            o.seconds = s;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v)) return fail("--seed needs a whole number");
            if (!parseSeed(v, s)) return fail("--seed: not a whole number from 0 to 2^64-1: " + v);
            o.seed = s;
        } else if (a == "--script") {
            // An empty word counts as a missing value, since an empty string in Options means the
            // option was not given.
            if (!value(o.script) || o.script.empty()) return fail("--script needs a file");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file");
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--assets") {
            if (!value(o.assets) || o.assets.empty()) return fail("--assets needs a folder");
        } else if (a == "--record") {
            if (!value(o.record) || o.record.empty()) return fail("--record needs a file");
        } else if (a == "--replay") {
            if (!value(o.replay) || o.replay.empty()) return fail("--replay needs a recording file");
        } else if (a == "--promo-base") {
            if (!value(o.promoBase)) return fail("--promo-base needs an http or https address");
            if (!rt::isHttpUrl(o.promoBase) || o.promoBase.size() > 2048)
                return fail("--promo-base: not an http or https address: " + o.promoBase);
            // The stored base ends in a slash. The length was checked before this, so it can reach
            // 2049 characters.
            if (o.promoBase.back() != '/') o.promoBase += '/';
        } else if (a == "--out") {
            if (!value(o.out) || o.out.empty()) return fail("--out needs a file");
        } else if (a == "--module") {
            if (!value(o.module)) return fail("--module needs a module name");
            if (!isModuleName(o.module)) return fail("--module: not a module name: " + o.module);
        } else if (a == "--storyboard") {
            // "--storyboard main cat --out f.png" sets module "main" and symbol "cat"; without
            // "cat" the next word starts with "--" and the symbol stays empty.
            storyboard = true;
            if (!value(o.storyboardModule)) return fail("--storyboard needs a module name");
            if (!isModuleName(o.storyboardModule))
                return fail("--storyboard: not a module name: " + o.storyboardModule);
            // An optional symbol name follows unless the next word is an option.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.storyboardSymbol = args[++i];
        } else if (a.rfind("-", 0) == 0) {
            // Has to come after the known names, since it catches whatever else starts with a
            // dash.
            return fail("unknown option " + a);
        } else {
            positional.push_back(a);
        }
    }
    // Stray words are refused only after the loop, so a bad option later on the line is reported
    // before them.
    if (!positional.empty()) return fail("unexpected argument " + positional.front());

    // Help skips the checks below, so it works beside options that exclude each other; a malformed
    // word has already failed.
    if (help) {
        o.mode = Mode::Help;
        return r;
    }
    int modes = int(headless) + int(check) + int(storyboard);
    if (modes > 1) return fail("--headless, --check and --storyboard exclude each other");
    if (check) o.mode = Mode::Check;
    else if (storyboard) o.mode = Mode::Storyboard;
    else if (headless) o.mode = Mode::Headless;
    else o.mode = Mode::Window;

    if (o.mode == Mode::Storyboard && o.out.empty()) return fail("--storyboard needs --out FILE");
    if (o.mode != Mode::Storyboard && !o.out.empty()) return fail("--out belongs to --storyboard");
    if (o.mode != Mode::Headless && !o.script.empty()) return fail("--script needs --headless");
    if (o.mode != Mode::Headless && !o.replay.empty()) return fail("--replay needs --headless");
    if (o.mode != Mode::Headless && o.mode != Mode::Window && !o.record.empty())
        return fail("--record is for the game, headless or in a window");
    // o.seed is an optional, so this asks whether a seed was given: "--seed 0" is refused here
    // too.
    if (!o.replay.empty() && (!o.script.empty() || o.seed || !o.module.empty()))
        return fail("--replay takes its seed, module and input from the recording");
    if (o.mode != Mode::Headless && !o.screenshot.empty())
        return fail("--screenshot needs --headless");
    if (o.mode != Mode::Headless && o.drawEveryFrame)
        return fail("--draw-every-frame needs --headless (a window draws every frame anyway)");
    if (o.mode != Mode::Window && o.fullscreen) return fail("--fullscreen is for the window");

    // An empty environment variable counts as unset. Null is tested before the first character is
    // read.
    if (o.assets.empty()) o.assets = (envAssets && *envAssets) ? envAssets : defaultAssets;
    return r;
}

// This text is not derived from parseOptions; an option changed there has to be changed here by
// hand.
std::string helpText() {
    return R"(Usage: vessa [OPTIONS]

Plays Vessa in a window, or without one for tests and tools.

Modes:
  (none)                 the game in a resizable window
  --headless             no window; the clock runs as fast as the machine allows
  --check                check every content module; "file:line: message" per problem,
                         exit status 1 when there is any
  --storyboard MODULE [SYMBOL] --out FILE
                         every frame of a symbol (default: the module's root) on one PNG
  --help, -h             this text

Options:
  --fullscreen           start the window full screen (F11 toggles it)
  --seconds S            run S seconds of game time, then exit (window and headless)
  --script FILE          headless input script (see docs/cli.md)
  --record FILE          keep the seed and every input of the run in FILE
  --replay FILE          play a recording back headless; says where a replay diverges
  --promo-base URL       promotion server for this run (headless default: none reachable)
  --screenshot FILE      headless: write the last frame as PNG
  --draw-every-frame     headless: draw each frame as a window would (to measure, and to
                         catch render faults in long plays)
  --seed N               seed of the game's random numbers (headless default: 1)
  --module NAME          start the content module NAME instead of the game's shell
  --assets DIR           assets folder (default: $VESSA_ASSETS, else the built-in one)
  --data-dir DIR         where the progress store is kept
  --trace                write the debug trace to standard error
  --strict               stop on the first content fault (exit status 1)

Keys in the window: Escape is the back key, arrows tilt, F11 toggles full screen.

Exit status: 0 done, 1 content fault or failed script, 2 bad command line or no display.
)";
}

}  // namespace app
