/*
 * Keeps a run as lines of text, each input with its tick, and plays such a run back while checking
 * that the game does the same. Recorder writes the header, the seed and the inputs, with a digest
 * of the state before the first input of a tick and another at the end. parseRecording reads the
 * lines into a Recording, and replay runs the clock to each entry's tick, applies the input or
 * compares the digest. Writer and reader share the header, the key names and digestState, so a
 * change to one of these affects recordings already kept.
 */
#include "app/Recording.h"

#include <cmath>
#include <cstring>
#include <sstream>

#include "app/App.h"
#include "app/Driver.h"
#include "app/NodePath.h"
#include "runtime/Clip.h"
#include "runtime/Graphic.h"
#include "runtime/services/Accelerometer.h"

namespace app {

namespace {

const char* kHeader = "vessa-recording 1";

// These names go into the file. A key without its own case is written as "other" and comes back as
// rt::Key::Other.
const char* keyName(rt::Key k) {
    switch (k) {
        case rt::Key::Back: return "back";
        case rt::Key::Left: return "left";
        case rt::Key::Right: return "right";
        case rt::Key::Up: return "up";
        case rt::Key::Down: return "down";
        default: return "other";
    }
}

std::optional<rt::Key> keyByName(const std::string& s) {
    // Searches through keyName so that each name is spelled once; a key added there has to join
    // this list to be readable.
    for (rt::Key k : {rt::Key::Back, rt::Key::Left, rt::Key::Right, rt::Key::Up, rt::Key::Down, rt::Key::Other})
        if (s == keyName(k)) return k;
    return std::nullopt;
}

// FNV-1a over the text of the state: cheap, and a digest only has to tell states apart.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void add(const std::string& s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        // An end mark after each string keeps "ab" then "c" apart from "a" then "bc". The byte
        // 0xff does not occur in UTF-8 text.
        h = (h ^ 0xff) * 1099511628211ull;
    }
    // Rounded to hundredths, so 12.341 and 12.344 both add "1234" and do not count as a
    // difference.
    void add(double v) { add(std::to_string(std::llround(v * 100))); }
};

// Depth first, in child order. The order of the fields is part of the digest: changing it makes
// existing recordings diverge.
void walk(const rt::DisplayObject& node, Hash& h) {
    h.add(node.name());
    h.add(node.x());
    h.add(node.y());
    h.add(node.scaleX());
    h.add(node.scaleY());
    h.add(node.rotation());
    h.add(node.alpha());
    h.add(node.visible() ? "v" : "h");
    if (auto* clip = dynamic_cast<const rt::Clip*>(&node)) h.add(std::to_string(clip->currentFrame()));
    if (auto* text = dynamic_cast<const rt::TextField*>(&node)) h.add(text->text());
    if (auto* c = dynamic_cast<const rt::Container*>(&node)) {
        // The brackets record nesting, so a node with a child differs from the same two nodes side
        // by side.
        h.add("[");
        for (const auto& child : c->children()) walk(*child, h);
        h.add("]");
    }
}

std::string hex(uint64_t v) {
    // Sixteen digits and the terminating null; 255 gives "00000000000000ff".
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

std::string number(double v) {
    std::ostringstream s;
    // Seventeen significant digits bring a double back unchanged. The default of six would turn
    // 123.4567 into 123.457 and replay the pointer elsewhere.
    s.precision(17);
    s << v;
    return s.str();
}

}  // namespace

StateDigest digestState(App& app) {
    Hash h;
    walk(*app.stage(), h);
    if (auto store = app.services().store) h.add(store->dump());
    StateDigest d;
    d.digest = hex(h.h);
    for (const auto& l : app.runtime().loaders()) {
        // The summary lists only loaded modules whose content is on the stage, as in
        // "main:3,Demo:12". It is there for messages and is not part of the digest.
        if (!l->loaded() || !l->content()->stage()) continue;
        if (!d.summary.empty()) d.summary += ',';
        d.summary += l->moduleName() + ":" + std::to_string(l->content()->currentFrame());
    }
    // parseRecording reads the summary as one word, so an empty one would make the line
    // unreadable.
    if (d.summary.empty()) d.summary = "-";
    return d;
}

// Starts from an empty Recording; on failure out keeps the entries read so far and error names the
// line. A missing "end" entry is accepted, so the log of a run that broke off still loads.
bool parseRecording(const std::string& text, Recording& out, std::string& error) {
    out = {};
    std::istringstream in(text);
    std::string line;
    int n = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(n) + ": " + why;
        return false;
    };
    if (!std::getline(in, line) || (++n, line != kHeader)) return fail("not a recording (no \"" + std::string(kHeader) + "\")");
    unsigned long long last = 0;
    bool ended = false;
    while (std::getline(in, line)) {
        ++n;
        if (line.empty()) continue;
        if (ended) return fail("entries after the end");
        std::istringstream w(line);
        std::string first;
        w >> first;
        // As the first word, "seed" is the seed of the run; after a tick it is a reseed during
        // play.
        if (first == "seed") {
            if (!(w >> out.seed)) return fail("bad seed");
            continue;
        }
        if (first == "module") {
            if (!(w >> out.module) || !isModuleName(out.module)) return fail("bad module name");
            continue;
        }
        RecordedInput r;
        char* end = nullptr;
        r.tick = std::strtoull(first.c_str(), &end, 10);
        // Ticks may repeat but not go back, since replay only moves the clock forward: 40 after 40
        // is fine, 39 after 40 is refused.
        if (first.empty() || *end || r.tick < last || r.tick > 1000000000ull) return fail("bad tick \"" + first + "\"");
        last = r.tick;
        std::string what;
        w >> what;
        auto coords = [&] { return bool(w >> r.x >> r.y) && std::isfinite(r.x) && std::isfinite(r.y); };
        if (what == "move" || what == "down" || what == "up") {
            r.kind = what == "move" ? RecordedInput::Kind::Move
                     : what == "down" ? RecordedInput::Kind::Down : RecordedInput::Kind::Up;
            if (!coords()) return fail("bad coordinates");
        } else if (what == "tilt") {
            r.kind = RecordedInput::Kind::Tilt;
            if (!coords()) return fail("bad tilt");
        } else if (what == "key") {
            r.kind = RecordedInput::Kind::Key;
            std::string k;
            w >> k;
            auto key = keyByName(k);
            if (!key) return fail("unknown key \"" + k + "\"");
            r.key = *key;
        } else if (what == "active") {
            r.kind = RecordedInput::Kind::Active;
            int on = 0;
            if (!(w >> on) || (on != 0 && on != 1)) return fail("active takes 0 or 1");
            r.active = on == 1;
        } else if (what == "seed") {
            r.kind = RecordedInput::Kind::Seed;
            if (!(w >> r.seed)) return fail("bad seed");
        } else if (what == "answer") {
            std::string key;
            // Takes the rest of the line because an answer's key may contain spaces; only the
            // separating space is dropped.
            std::getline(w, key);
            if (!key.empty() && key[0] == ' ') key.erase(0, 1);
            if (key.empty() || key.size() > 200) return fail("bad answer");
            // Answers are kept by tick, in file order, and not among the inputs, because replay
            // hands them out through a schedule.
            out.answers[r.tick].push_back(key);
            continue;
        } else if (what == "check" || what == "end") {
            r.kind = what == "check" ? RecordedInput::Kind::Check : RecordedInput::Kind::End;
            if (!(w >> r.digest >> r.summary)) return fail("bad digest");
            ended = r.kind == RecordedInput::Kind::End;
        } else {
            return fail("unknown entry \"" + what + "\"");
        }
        out.inputs.push_back(std::move(r));
    }
    return true;
}

Recorder::Recorder(App& app, const std::string& path, uint64_t seed) : app_(app), path_(path) {
    // Replaces an existing file. If it cannot be opened, file_ stays null, line() does nothing and
    // the run goes on unrecorded.
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return;
    line(kHeader);
    line("seed " + std::to_string(seed));
    if (!app.options().module.empty()) line("module " + app.options().module);
}

Recorder::~Recorder() {
    // Writes no "end" entry; finish has to be called before this for one.
    if (file_) std::fclose(file_);
}

void Recorder::line(const std::string& text) {
    if (!file_) return;
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
    // Flushed at once: a run that crashes still leaves every input it had.
    std::fflush(file_);
}

void Recorder::check() {
    auto tick = app_.runtime().ticks();
    // One check per tick, before its first input. Replay compares it before applying that input,
    // so callers must record an input before the game gets it.
    if (tick == lastCheck_) return;
    lastCheck_ = tick;
    auto d = digestState(app_);
    line(std::to_string(tick) + " check " + d.digest + " " + d.summary);
}

void Recorder::pointer(RecordedInput::Kind kind, double x, double y) {
    // parseRecording refuses entries after "end", so input that comes after finish is dropped.
    if (finished_) return;
    check();
    const char* what = kind == RecordedInput::Kind::Move ? "move" : kind == RecordedInput::Kind::Down ? "down" : "up";
    line(std::to_string(app_.runtime().ticks()) + " " + what + " " + number(x) + " " + number(y));
}

void Recorder::key(rt::Key k) {
    if (finished_) return;
    check();
    line(std::to_string(app_.runtime().ticks()) + " key " + keyName(k));
}

void Recorder::tilt(double x, double y) {
    if (finished_) return;
    check();
    line(std::to_string(app_.runtime().ticks()) + " tilt " + number(x) + " " + number(y));
}

void Recorder::active(bool on) {
    if (finished_) return;
    check();
    line(std::to_string(app_.runtime().ticks()) + " active " + (on ? "1" : "0"));
}

void Recorder::seed(uint64_t n) {
    if (finished_) return;
    check();
    line(std::to_string(app_.runtime().ticks()) + " seed " + std::to_string(n));
}

void Recorder::answer(const std::string& key) {
    if (finished_) return;
    // No check goes first here, since replay does not treat an answer as a step in the order of
    // inputs.
    line(std::to_string(app_.runtime().ticks()) + " answer " + key);
}

void Recorder::finish() {
    if (finished_) return;
    finished_ = true;
    // Taken directly and not through check(), so the end is written even when this tick already
    // has a check.
    auto d = digestState(app_);
    line(std::to_string(app_.runtime().ticks()) + " end " + d.digest + " " + d.summary);
}

// Returns an empty string when the digests agree, else the first difference. rec.seed and
// rec.module are not applied here, so the game must already have been started with them.
std::string replay(const Recording& rec, Driver& driver) {
    App& app = driver.app();
    auto& rt = app.runtime();
    // Network answers come on the ticks they came in the recorded run.
    rt.setThreadAnswerSchedule([answers = rec.answers](unsigned long long tick) {
        // The function holds its own copy of the answers, so it does not depend on rec staying
        // alive. A tick without answers gives an empty list.
        auto it = answers.find(tick);
        return it == answers.end() ? std::vector<std::string>{} : it->second;
    });
    for (const auto& in : rec.inputs) {
        // Entries with the same tick are applied one after another with the clock standing still.
        while (rt.ticks() < in.tick) {
            // Tested before each tick: once the game has ended the clock no longer moves, and the
            // loop would not finish.
            if (rt.exitRequested())
                return "replay diverged at tick " + std::to_string(rt.ticks()) +
                       ": the game ended, the recording goes on to tick " + std::to_string(in.tick);
            driver.loop().runTicks(1);
        }
        switch (in.kind) {
            case RecordedInput::Kind::Move: rt.pointerMove(in.x, in.y); break;
            case RecordedInput::Kind::Down: rt.pointerDown(in.x, in.y); break;
            case RecordedInput::Kind::Up: rt.pointerUp(in.x, in.y); break;
            case RecordedInput::Kind::Key: app.pressKey(in.key); break;
            case RecordedInput::Kind::Active: app.setActive(in.active); break;
            case RecordedInput::Kind::Seed: app.reseed(in.seed); break;
            case RecordedInput::Kind::Tilt:
                // Without an accelerometer service the tilt is skipped.
                if (auto accel = rt.service<rt::Accelerometer>()) accel->setReading(in.x, in.y);
                break;
            case RecordedInput::Kind::Check:
            case RecordedInput::Kind::End: {
                auto now = digestState(app);
                if (now.digest == in.digest) break;
                std::string at = "replay diverged at tick " + std::to_string(in.tick) + ": ";
                // The digests already differ; the summaries only choose the message. Recorded
                // "main:3" against "main:4" shows which module is off, while equal summaries mean
                // the difference lies deeper.
                if (now.summary != in.summary)
                    return at + "recorded " + in.summary + ", now " + now.summary + " (module:root frame)";
                return at + "the display tree or the store differs (" + now.summary + ")";
            }
        }
    }
    return {};
}

}  // namespace app
