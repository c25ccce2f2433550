#pragma once
// Files of a description parsed on worker threads while the reader goes through the ones
// before them. yaml-cpp's scanner is most of what a load costs, and a level's description
// is several files, so they are parsed side by side. The reader takes each file as it comes
// to it, in its own order, and parses it itself when no worker has begun it; so the faults,
// their order and their places are the same as when every file is parsed in turn, and the
// reader never waits for a worker that has not started.
#include <yaml-cpp/yaml.h>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace rt::modread {

class ParseAhead {
public:
    // What parsing a file gave: the document, or the exception the parser threw.
    struct Parsed {
        std::string text;
        YAML::Node doc;
        std::exception_ptr error;
    };

    ParseAhead();
    // Waits for the files workers are parsing (a worker must not be inside yaml-cpp when the
    // process ends); those not begun are dropped.
    ~ParseAhead();
    ParseAhead(const ParseAhead&) = delete;
    ParseAhead& operator=(const ParseAhead&) = delete;

    // Queues a file, its text already read.
    void add(const std::string& path, std::string text);
    // Starts workers on what is queued, when there is work for them.
    void start();
    bool has(const std::string& path) const;
    // The parse of a queued file, taken out of the queue; nothing when it was not queued.
    std::optional<Parsed> take(const std::string& path);
    // Bytes of text queued and not yet taken, to keep what is read ahead within bounds.
    size_t pendingBytes() const { return pendingBytes_; }

    static Parsed parse(std::string text);

private:
    struct Job;
    struct Shared;
    std::shared_ptr<Shared> shared_;
    size_t pendingBytes_ = 0;
};

}  // namespace rt::modread
