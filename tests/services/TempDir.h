/*
 * Creates a uniquely named folder on construction, hands out paths and simple file operations
 * inside it, and deletes the whole tree on destruction. The methods share one stored path and
 * build every file name from it, so they are usable only during the object's lifetime.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace svctest {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vessa-svc-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer ending in
        // a null byte.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
        path_ = buf.data();
    }
    ~TempDir() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(file(name), std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
    // Names of the entries that start with a prefix.
    std::vector<std::string> named(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(path_)) {
            auto n = e.path().filename().string();
            // Searching backwards from position 0 can match only at the start; an empty prefix
            // accepts every entry.
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        }
        return out;
    }

private:
    std::string path_;
};

}  // namespace svctest
