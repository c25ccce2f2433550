/*
 * Serves application files from one root folder, with every path from a caller passing resolve(),
 * which refuses unsafe ones before the disk is touched. Failures come back as empty results, and
 * readAtMost() builds on the virtual size() and read() so that its limit works for other readers
 * too.
 */
#include "Assets.h"

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <memory>

namespace rt {

namespace fs = std::filesystem;

// Works on the text alone and looks nothing up on disk. Backslashes are refused because some
// systems treat them as separators, and a NUL because it would cut the path short at fopen.
bool isSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" the second round starts at 2, equal to the
    // size, finds an empty part and refuses the path.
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
    // Folders are turned away here, since some systems let fopen open one.
    if (!fs::is_regular_file(*full, ec)) return std::nullopt;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(full->c_str(), "rb"), &std::fclose);
    if (!in) return std::nullopt;
    // Straight into the string, in pieces as large as the file: no stream buffer between,
    // no second copy. A file that changes size meanwhile is still read to its end.
    std::setvbuf(in.get(), nullptr, _IONBF, 0);
    const auto expected = fs::file_size(*full, ec);
    // If the size is unknown the string starts empty, the first read gets 0 of 0 bytes, and the
    // loop below reads the whole file.
    std::string out(ec ? 0 : size_t(expected), '\0');
    const size_t got = std::fread(out.data(), 1, out.size(), in.get());
    const bool filled = got == out.size();
    out.resize(got);
    // A short first read means the end or an error came early. A full one may have more behind it:
    // a file measured at 10 bytes that grew to 15 gives its last 5 here.
    if (filled) {
        char more[4096];
        while (size_t n = std::fread(more, 1, sizeof more, in.get())) out.append(more, n);
    }
    // A read that broke off midway gives nothing rather than part of a file.
    if (std::ferror(in.get())) return std::nullopt;
    return out;
}

std::optional<uint64_t> FolderAssets::size(const std::string& path) const {
    auto full = resolve(path);
    if (!full) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*full, ec)) return std::nullopt;
    auto n = fs::file_size(*full, ec);
    if (ec) return std::nullopt;
    return n;
}

std::optional<std::string> AssetReader::readAtMost(const std::string& path, size_t maxBytes, std::string& why) const {
    auto tooLarge = [&](uint64_t n) {
        why = path + " is " + std::to_string(n) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
        return std::nullopt;
    };
    // An unknown size is no refusal; the check after reading decides then.
    if (auto n = size(path); n && *n > maxBytes) return tooLarge(*n);
    auto bytes = read(path);
    if (!bytes) {
        why = path + ": missing or unreadable";
        return std::nullopt;
    }
    // The file may have grown since, or the reader may not know sizes.
    if (bytes->size() > maxBytes) return tooLarge(bytes->size());
    return bytes;
}

// Unlike read() and size(), this is also true for a folder.
bool FolderAssets::exists(const std::string& path) const {
    auto full = resolve(path);
    std::error_code ec;
    return full && fs::exists(*full, ec);
}

std::vector<std::string> FolderAssets::list(const std::string& dir) const {
    std::vector<std::string> out;
    std::string full = root_;
    // An empty dir means the root itself, which resolve() would refuse.
    if (!dir.empty()) {
        auto r = resolve(dir);
        if (!r) return out;
        full = *r;
    }
    std::error_code ec;
    for (auto& e : fs::directory_iterator(full, ec)) out.push_back(e.path().filename().string());
    // The file system gives entries in no set order, so sorting keeps results the same everywhere.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace rt
