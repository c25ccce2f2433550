#include "Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rt {

namespace fs = std::filesystem;

bool isSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part.empty() || part == "..") return false;
        start = end + 1;
    }
    return true;
}

FolderAssets::FolderAssets(std::string root) : root_(std::move(root)) {}

std::optional<std::string> FolderAssets::resolve(const std::string& path) const {
    if (!isSafeRelativePath(path)) return std::nullopt;
    return root_ + "/" + path;
}

std::optional<std::string> FolderAssets::read(const std::string& path) const {
    auto full = resolve(path);
    if (!full) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*full, ec)) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool FolderAssets::exists(const std::string& path) const {
    auto full = resolve(path);
    std::error_code ec;
    return full && fs::exists(*full, ec);
}

std::vector<std::string> FolderAssets::list(const std::string& dir) const {
    std::vector<std::string> out;
    std::string full = root_;
    if (!dir.empty()) {
        auto r = resolve(dir);
        if (!r) return out;
        full = *r;
    }
    std::error_code ec;
    for (auto& e : fs::directory_iterator(full, ec)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace rt
