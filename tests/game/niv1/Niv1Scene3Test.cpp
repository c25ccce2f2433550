#include <string>

#include "Niv1Scene3Fixture.h"

namespace niv1test {
namespace {

using reusables::VarClass;

class Niv1Scene3 : public Niv1Scene3Fixture {};

TEST_F(Niv1Scene3, BeltStageThroughRealInput) {
    toHubWithScene3Open();
    startScene3();
    EXPECT_FALSE(clip("btn_next")->visible());
    EXPECT_FALSE(clip("sc_3/banda")->visible());
    dress();
    EXPECT_EQ(clip("sc_3/mcVessa")->currentFrame(), 2);
    EXPECT_EQ(store().getInt("punctaj").value_or(-1), 60);
    waitBelt();
    EXPECT_FALSE(clip("sc_3/mcVessa")->visible());
    fillBelt();
    waitNext();
    EXPECT_EQ(store().getInt("punctaj").value_or(-1), 360);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(clip("sc_3/drop_" + std::to_string(i))->currentFrame(), 3);
    ASSERT_TRUE(h.press(kM + "btn_next"));
    h.ticks(1);
    EXPECT_EQ(root()->currentFrame(), 10);
    EXPECT_TRUE(baking());
}

}  // namespace
}  // namespace niv1test
