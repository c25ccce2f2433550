// Application files: sizes are checked before a file is read, so a huge file is refused
// without filling memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/Assets.h"
#include "services/TempDir.h"

namespace {

TEST(Assets, FilesOverTheirLimitAreRefusedBeforeTheyAreRead) {
    svctest::TempDir dir;
    dir.write("small.txt", "12345");
    // Sparse: a gibibyte on paper, nothing on the disk; reading it whole would take seconds
    // and a gibibyte of memory.
    std::filesystem::resize_file((std::ofstream(dir.file("huge.ogg")), dir.file("huge.ogg")), 1ull << 30);
    rt::FolderAssets assets(dir.path());
    struct Case {
        const char* path;
        size_t limit;
        bool ok;
        const char* why;
    };
    const Case cases[] = {
        {"small.txt", 5, true, ""},
        {"small.txt", 4, false, "small.txt is 5 bytes, more than the 4 allowed"},
        {"huge.ogg", 32u << 20, false, "huge.ogg is 1073741824 bytes, more than the 33554432 allowed"},
        {"missing.txt", 100, false, "missing.txt: missing or unreadable"},
        {"../escape.txt", 100, false, "missing or unreadable"},
    };
    for (const auto& c : cases) {
        std::string why;
        auto bytes = assets.readAtMost(c.path, c.limit, why);
        EXPECT_EQ(bytes.has_value(), c.ok) << c.path;
        if (c.ok) {
            EXPECT_EQ(*bytes, "12345");
        } else {
            EXPECT_NE(why.find(c.why), std::string::npos) << c.path << " -> " << why;
        }
    }
}

TEST(Assets, FilesAreReadWholeAndExactly) {
    svctest::TempDir dir;
    std::string large(100000, 'a');
    for (size_t i = 0; i < large.size(); i += 7) large[i] = char(i % 251);  // NULs and high bytes too
    const std::pair<const char*, std::string> files[] = {
        {"empty.txt", ""},
        {"binary.bin", std::string("\0\xff\r\n\0x", 6)},
        {"large.svg", large},
    };
    rt::FolderAssets assets(dir.path());
    for (const auto& [name, text] : files) {
        dir.write(name, text);
        auto bytes = assets.read(name);
        ASSERT_TRUE(bytes) << name;
        EXPECT_EQ(*bytes, text) << name;
    }
    std::filesystem::create_directory(dir.file("folder"));
    EXPECT_FALSE(assets.read("folder"));
}

}  // namespace
