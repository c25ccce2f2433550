/*
 * Starts the program as a child process with its output and error streams sent to two files in a
 * temporary folder, waits for it and reads the files back. With files in place of pipes the child
 * cannot block on a full pipe while the parent waits.
 */
#include "RunBinary.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace apptest {

// A file that cannot be opened contributes no characters, so the result is an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

std::vector<std::string> environment(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    // Changes apply in order, and each first removes the old entry, so a name set here appears
    // once.
    for (const auto& c : changes) {
        std::string name = c.substr(0, c.find('='));
        // Comparing up to and including "=" keeps a change to VESSA from also removing
        // VESSA_ASSETS.
        std::erase_if(env, [&](const std::string& v) { return v.compare(0, name.size() + 1, name + "=") == 0; });
        if (c.find('=') != std::string::npos) env.push_back(c);
    }
    return env;
}

}  // namespace

RunResult runVessa(const std::vector<std::string>& args, const std::vector<std::string>& env,
                   const std::string& cwd) {
    RunResult r;
    std::string tmpl = (std::filesystem::temp_directory_path() / "vessa-run-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return r;
    std::string outPath = tmpl + "/out", errPath = tmpl + "/err";

    std::vector<std::string> argv{VESSA_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // The pointers refer into argv's strings, so argv must be complete before this loop and stay
    // unchanged until the spawn; envs and cenv follow the same rule.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    auto envs = environment(env);
    std::vector<char*> cenv;
    for (auto& e : envs) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, cargv[0], &fa, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc == 0) {
        int st = 0;
        // A child ended by a signal has no exit status, so status keeps its -1.
        if (waitpid(pid, &st, 0) == pid && WIFEXITED(st)) r.status = WEXITSTATUS(st);
    }
    r.out = slurp(outPath);
    r.err = slurp(errPath);
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
    return r;
}

}  // namespace apptest
