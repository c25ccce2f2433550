#pragma once
// Record and replay of a run: the seed, the module started and every input with the tick it
// arrived before, so a run can be played again to the identical state. Before each input (and
// at the end) the recording keeps a digest of the state; a replay compares them and names the
// first tick where the game went another way.
//
// The file is plain text, one entry a line, written and flushed as the run goes, so a run that
// crashes still leaves its recording:
//   vessa-recording 1
//   seed 17
//   module Orlavine            (absent: the game's shell)
//   120 check 5f3a... main:1    (tick, digest, each shown module with its root frame)
//   120 move 412 300
//   120 down 412 300 / up X Y / key back / tilt X Y / active 0|1
//   121 answer request 3       (a network answer delivered on that tick)
//   300 seed 5                 (the random numbers seeded again, as a script's seed does)
//   900 end
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Event.h"

namespace rt {
class Runtime;
}

namespace app {

class App;

struct RecordedInput {
    enum class Kind { Move, Down, Up, Key, Tilt, Active, Seed, Check, End };
    unsigned long long tick = 0;
    Kind kind = Kind::Move;
    double x = 0, y = 0;
    rt::Key key = rt::Key::None;
    bool active = false;
    uint64_t seed = 0;            // Seed
    std::string digest, summary;  // Check
};

struct Recording {
    uint64_t seed = 0;
    std::string module;
    std::vector<RecordedInput> inputs;
    // Network answers by the tick that delivered them, in order.
    std::map<unsigned long long, std::vector<std::string>> answers;
};

// The state a digest covers: every node on the stage (name, place, look, frame, text) and the
// progress store. summary: each shown module with its root frame, for messages.
struct StateDigest {
    std::string digest, summary;
};
StateDigest digestState(App& app);

// Reads a recording; false with a message (naming the line) when it is not one.
bool parseRecording(const std::string& text, Recording& out, std::string& error);

// Writes the run's inputs to a file as they happen.
class Recorder {
public:
    Recorder(App& app, const std::string& path, uint64_t seed);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool ok() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

    void pointer(RecordedInput::Kind kind, double x, double y);
    void key(rt::Key k);
    void tilt(double x, double y);
    void active(bool on);
    void answer(const std::string& key);
    void seed(uint64_t n);
    // The last line: the tick the run ended at, with the final digest.
    void finish();

private:
    void check();
    void line(const std::string& text);

    App& app_;
    std::string path_;
    std::FILE* file_ = nullptr;
    unsigned long long lastCheck_ = ~0ull;
    bool finished_ = false;
};

class Driver;

// Plays a recording back through the driver. Empty when the run went the same way;
// otherwise where and how it went another way.
std::string replay(const Recording& rec, Driver& driver);

}  // namespace app
