#pragma once
// The one way files of the application are read, so the same code can read from a
// folder on the desktop or from an Android package.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class AssetReader {
public:
    virtual ~AssetReader() = default;
    // Contents of an application file (path relative to the assets root, "/" separated),
    // or nothing when it does not exist or cannot be read.
    virtual std::optional<std::string> read(const std::string& path) const = 0;
    virtual bool exists(const std::string& path) const = 0;
    // Size in bytes without reading the file; nothing when unknown (the file is then read to
    // learn it).
    virtual std::optional<uint64_t> size(const std::string& path) const { return std::nullopt; }

    // Contents of a file of at most maxBytes. A larger file is refused before it is read, so a
    // huge file never fills memory; why says what went wrong (missing, or too large).
    std::optional<std::string> readAtMost(const std::string& path, size_t maxBytes, std::string& why) const;
    // Names of the entries of a folder (files and folders), sorted; empty when absent.
    virtual std::vector<std::string> list(const std::string& dir) const = 0;
};

// Reads from a folder of the file system. Paths that climb out of it ("..", absolute
// paths) are refused.
class FolderAssets : public AssetReader {
public:
    explicit FolderAssets(std::string root);
    std::optional<std::string> read(const std::string& path) const override;
    bool exists(const std::string& path) const override;
    std::optional<uint64_t> size(const std::string& path) const override;
    std::vector<std::string> list(const std::string& dir) const override;
    const std::string& root() const { return root_; }

private:
    std::optional<std::string> resolve(const std::string& path) const;
    std::string root_;
};

// True for a relative path without "..", empty or absolute parts.
bool isSafeRelativePath(const std::string& path);

}  // namespace rt
