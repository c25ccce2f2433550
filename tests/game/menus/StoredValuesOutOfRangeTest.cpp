// A store file that is well formed but holds values the game never writes (an older version,
// a hand edit): every value is read into its range, so the menus and the hub show sane states
// and nothing overflows (the sanitizer build stops on an overflow).
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "app/RunBinary.h"
#include "runtime/services/StoreCodec.h"
#include "services/TempDir.h"

namespace {

TEST(StoredValuesOutOfRange, AreReadIntoTheirRangeAndTraced) {
    svctest::TempDir dir;
    rt::StoreMap values = {
        {"level1", INT_MAX}, {"level2", INT_MIN}, {"l1", INT_MAX}, {"l2", INT_MIN}, {"l3", 7}, {"l4", -1},
        {"f1", true},        {"f2", true},        {"f3", true},     {"f4", true},
        {"punctaj", INT_MAX}, {"arrPunctaj", std::vector<int>{INT_MAX, INT_MIN, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"l1_1", INT_MAX},   {"l2_1", INT_MIN},
    };
    std::ofstream(dir.file("level"), std::ios::binary) << rt::storecodec::encode(values);
    std::ofstream(dir.file("play.txt")) << "until main label menu 8000\n"
                                           "click main/btn_playGame\n"
                                           "until main label chooser\n"
                                           "expect main/niv1 frame 2\n"  // open
                                           "click main/niv1\n"
                                           "until Orlavine exists true 5000\n"
                                           "wait 3000\n"
                                           "expect Orlavine/scena_1 frame 3\n"  // done
                                           "expect Orlavine/scena_2 frame 1\n"  // locked
                                           "expect Orlavine/scena_3 frame 3\n"
                                           "expect Orlavine/scena_4 frame 1\n";
    auto r = apptest::runVessa({"--headless", "--trace", "--script", dir.file("play.txt"), "--data-dir", dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("store: level1 = 2147483647 is outside 0..2; read as 2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("store: l2 = -2147483648 is outside 0..2; read as 0"), std::string::npos);
}

}  // namespace
