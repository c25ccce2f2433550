// The progress store: values, persistence and recovery from damaged files.
#include <gtest/gtest.h>

#include "platform/render/SvgGraphic.h"
#include "runtime/Runtime.h"
#include "runtime/Trace.h"
#include "runtime/services/Store.h"
#include "runtime/services/StoreCodec.h"
#include "services/TempDir.h"

namespace {

using svctest::TempDir;

const rt::StoreMap kSample = {
    {"level1", 1}, {"punctaj", -40}, {"f1", true}, {"f2", false},
    {"arrPunctaj", std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}}, {"empty", std::vector<int>{}},
};

std::string goodFile(const rt::StoreMap& values = kSample) { return rt::storecodec::encode(values); }

TEST(StoreValues, EachTypeRoundTripsThroughTheFile) {
    TempDir dir;
    {
        auto s = rt::Store::open(dir.path());
        s->setInt("level1", 1);
        s->setInt("punctaj", -40);
        s->setInt("big", 2147483647);
        s->setBool("f1", true);
        s->setBool("f2", false);
        s->setInts("arrPunctaj", {0, 10, 20, 30, 40, 50, 60, 70, 80, 90});
        s->setInts("empty", {});
        EXPECT_TRUE(s->flush());
    }
    auto s = rt::Store::open(dir.path());
    EXPECT_EQ(s->getInt("level1"), 1);
    EXPECT_EQ(s->getInt("punctaj"), -40);
    EXPECT_EQ(s->getInt("big"), 2147483647);
    EXPECT_EQ(s->getBool("f1"), true);
    EXPECT_EQ(s->getBool("f2"), false);
    EXPECT_EQ(s->getInts("arrPunctaj"), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
    EXPECT_EQ(s->getInts("empty"), std::vector<int>{});
}

TEST(StoreValues, AbsentAndWronglyTypedKeysReadAsAbsent) {
    auto s = rt::Store::inMemory();
    s->setInt("l1", 2);
    s->setBool("f1", true);
    s->setInts("arr", {1});
    EXPECT_FALSE(s->getInt("never"));
    EXPECT_FALSE(s->getBool("l1"));
    EXPECT_FALSE(s->getInts("l1"));
    EXPECT_FALSE(s->getInt("f1"));
    EXPECT_FALSE(s->getInt("arr"));
    // A write of another type replaces the value.
    s->setBool("l1", false);
    EXPECT_FALSE(s->getInt("l1"));
    EXPECT_EQ(s->getBool("l1"), false);
}

TEST(StoreValues, KeysThatCannotBeStoredAreRefused) {
    auto s = rt::Store::inMemory();
    for (const std::string& key : std::vector<std::string>{"", "two words", "new\nline", std::string(65, 'k')}) {
        s->setInt(key, 1);
        EXPECT_FALSE(s->has(key)) << key;
    }
    EXPECT_FALSE(s->dirty());
}

// Changes reach the disk at the end of the runtime's next tick, once, however many there
// were; the runtime does it because the store is attached to it.
TEST(StoreValues, ChangesAreWrittenOnTheNextTick) {
    TempDir dir;
    rt::Runtime runtime(std::make_shared<rt::FolderAssets>(dir.path()), std::make_shared<plat::SvgFactory>());
    auto s = rt::Store::open(dir.path());
    runtime.setService<rt::Store>(s);
    s->setInt("punctaj", 10);
    s->setInt("punctaj", 20);
    s->setBool("f1", true);
    EXPECT_FALSE(dir.exists("level"));
    runtime.tick();
    EXPECT_FALSE(s->dirty());
    std::string error;
    auto onDisk = rt::storecodec::decode(dir.read("level"), error);
    ASSERT_TRUE(onDisk) << error;
    EXPECT_EQ(onDisk->at("punctaj"), rt::StoreValue(20));
    EXPECT_EQ(onDisk->at("f1"), rt::StoreValue(true));
    // The second write keeps the first as the backup.
    s->setInt("punctaj", 30);
    runtime.tick();
    auto backup = rt::storecodec::decode(dir.read("level.bak"), error);
    ASSERT_TRUE(backup) << error;
    EXPECT_EQ(backup->at("punctaj"), rt::StoreValue(20));
}

// A store nobody attached is written only when asked; a write that fails is tried again
// after the next change, not at every tick.
TEST(StoreValues, OnlyAnAttachedStoreIsWrittenByTheTickAndAFailedWriteWaitsForAChange) {
    TempDir dir;
    rt::Runtime runtime(std::make_shared<rt::FolderAssets>(dir.path()), std::make_shared<plat::SvgFactory>());
    auto loose = rt::Store::open(dir.path(), "loose");
    loose->setInt("punctaj", 10);
    runtime.runTicks(3);
    EXPECT_FALSE(dir.exists("loose"));
    EXPECT_TRUE(loose->flush());
    EXPECT_TRUE(dir.exists("loose"));

    // Its folder cannot be made while a plain file stands where a parent folder should be.
    dir.write("plain", "x");
    auto s = rt::Store::open(dir.file("plain/data"));
    runtime.setService<rt::Store>(s);
    rt::clearTraceLog();
    s->setInt("punctaj", 20);
    runtime.runTicks(5);
    auto failures = [] {
        int n = 0;
        for (const auto& line : rt::traceLog()) n += line.find("write failed") != std::string::npos;
        return n;
    };
    EXPECT_EQ(failures(), 1);
    EXPECT_TRUE(s->dirty());
    runtime.runTicks(5);
    EXPECT_EQ(failures(), 1) << "nothing new to write";
    std::filesystem::remove(dir.file("plain"));
    s->setInt("punctaj", 30);
    runtime.tick();
    EXPECT_FALSE(s->dirty());
    EXPECT_EQ(rt::Store::open(dir.file("plain/data"))->getInt("punctaj"), 30);
}

struct Damage {
    const char* name;
    std::string text;
};
// Test listings name the damage instead of dumping the struct's bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

std::vector<Damage> damages() {
    using rt::storecodec::seal;
    std::string good = goodFile();
    std::string flipped = good;
    flipped[good.find("level1") + 7] = '7';
    return {
        {"empty", ""},
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"cut before the trailer", good.substr(0, good.find("end "))},
        {"garbage", "\x01\x02\xff not a store at all\n"},
        {"value changed after writing", flipped},
        {"other header", seal("other-store 1\n", 0)},
        // Well sealed, but the entries are not what the store writes.
        {"wrongly typed value", seal("vessa-store 1\nbool f1 yes\n", 1)},
        {"integer out of range", seal("vessa-store 1\nint l1 99999999999\n", 1)},
        {"unknown type", seal("vessa-store 1\nfloat l1 1.5\n", 1)},
        {"bad list entry", seal("vessa-store 1\nints a 1 x 3\n", 1)},
        {"duplicate key", seal("vessa-store 1\nint l1 1\nint l1 2\n", 2)},
        {"entry count mismatch", seal("vessa-store 1\nint l1 1\n", 2)},
    };
}

class StoreRecovery : public ::testing::TestWithParam<Damage> {};

TEST_P(StoreRecovery, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    TempDir dir;
    dir.write("level", GetParam().text);
    rt::clearTraceLog();
    auto s = rt::Store::open(dir.path());
    EXPECT_TRUE(s->values().empty());
    auto aside = dir.named("level.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].size(), std::string("level.corrupt-YYYYmmdd-HHMMSS").size()) << aside[0];
    EXPECT_EQ(dir.read(aside[0]), GetParam().text);
    EXPECT_TRUE(rt::traceContains("damaged"));
}

TEST_P(StoreRecovery, DamagedFileGivesWayToAGoodBackup) {
    TempDir dir;
    dir.write("level", GetParam().text);
    dir.write("level.bak", goodFile());
    auto s = rt::Store::open(dir.path());
    EXPECT_EQ(s->values(), kSample);
    EXPECT_EQ(dir.named("level.corrupt-").size(), 1u);
    // The backup is put back in place, so the next start reads a good file directly.
    std::string error;
    EXPECT_TRUE(rt::storecodec::decode(dir.read("level"), error)) << error;
}

INSTANTIATE_TEST_SUITE_P(Damages, StoreRecovery, ::testing::ValuesIn(damages()),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (auto& c : n) if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST(StoreRecoveryCases, DamagedBackupIsAlsoKeptAside) {
    TempDir dir;
    dir.write("level", "junk");
    dir.write("level.bak", "junk too");
    auto s = rt::Store::open(dir.path());
    EXPECT_TRUE(s->values().empty());
    EXPECT_EQ(dir.named("level.corrupt-").size(), 1u);
    EXPECT_EQ(dir.named("level.bak.corrupt-").size(), 1u);
}

// A write cut short leaves level.tmp behind; whatever it holds, the good file wins.
TEST(StoreRecoveryCases, LeftoverTemporaryFileNeverReplacesGoodData) {
    for (std::string leftover : {std::string("vessa-store 1\nint level1 9"), goodFile({{"level1", 9}})}) {
        TempDir dir;
        dir.write("level", goodFile());
        dir.write("level.tmp", leftover);
        auto s = rt::Store::open(dir.path());
        EXPECT_EQ(s->values(), kSample);
        EXPECT_FALSE(dir.exists("level.tmp"));
        EXPECT_TRUE(dir.named("level.corrupt-").empty());
    }
}

// A crash between moving the old file to the backup and renaming the new one in.
TEST(StoreRecoveryCases, MissingFileWithBackupUsesTheBackup) {
    TempDir dir;
    dir.write("level.bak", goodFile());
    dir.write("level.tmp", goodFile({{"level1", 9}}));
    auto s = rt::Store::open(dir.path());
    EXPECT_EQ(s->values(), kSample);
    EXPECT_FALSE(dir.exists("level.tmp"));
}

TEST(StoreRecoveryCases, ValuesSurviveAfterRecoveryAndANewWrite) {
    TempDir dir;
    dir.write("level", "junk");
    dir.write("level.bak", goodFile());
    {
        auto s = rt::Store::open(dir.path());
        s->setInt("l2", 1);
        ASSERT_TRUE(s->flush());
    }
    auto s = rt::Store::open(dir.path());
    EXPECT_EQ(s->getInt("level1"), 1);
    EXPECT_EQ(s->getInt("l2"), 1);
}

TEST(StoreRecoveryCases, MissingFolderIsCreatedOnWrite) {
    TempDir dir;
    auto s = rt::Store::open(dir.file("a/b"));
    EXPECT_TRUE(s->values().empty());
    s->setBool("f1", true);
    EXPECT_TRUE(s->flush());
    EXPECT_TRUE(dir.exists("a/b/level"));
}

}  // namespace

namespace {

// Folders someone left under the store's temporary and backup names must not make every
// save fail, and the trace says what really happened to them.
TEST(StoreRecoveryCases, FoldersUnderTheTemporaryAndBackupNamesAreSetAside) {
    TempDir dir;
    dir.write("level", goodFile());
    for (const char* blocked : {"level.tmp", "level.bak"}) {
        std::filesystem::create_directory(dir.file(blocked));
        dir.write(std::string(blocked) + "/inside", "x");
    }
    rt::clearTraceLog();
    {
        auto s = rt::Store::open(dir.path());
        EXPECT_EQ(s->values(), kSample);
        s->setInt("l2", 2);
        EXPECT_TRUE(s->flush());
    }
    EXPECT_EQ(rt::Store::open(dir.path())->getInt("l2"), 2);
    EXPECT_EQ(dir.named("level.tmp.blocked-").size(), 1u);
    EXPECT_EQ(dir.named("level.bak.blocked-").size(), 1u);
    bool toldRemoved = false, toldSetAside = false;
    for (const auto& line : rt::traceLog()) {
        toldRemoved |= line.find("temporary file from an interrupted write removed") != std::string::npos;
        toldSetAside |= line.find("level.tmp was not a file; set aside") != std::string::npos;
    }
    EXPECT_FALSE(toldRemoved);
    EXPECT_TRUE(toldSetAside);
}

}  // namespace
