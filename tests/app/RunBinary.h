#pragma once
// Runs the built vessa program without a shell and collects what it printed.
#include <string>
#include <vector>

namespace apptest {

struct RunResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out, err;
};

// env: "NAME=value" to set, "NAME" alone to remove, on top of this process's environment.
// cwd: the folder the program starts in (empty: this process's).
RunResult runVessa(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                   const std::string& cwd = {});

// The whole contents of a file (empty when it cannot be read).
std::string slurp(const std::string& path);

}  // namespace apptest
