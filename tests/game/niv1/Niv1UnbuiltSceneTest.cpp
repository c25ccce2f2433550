// A scene whose controller is not built yet: its room shows, but no next arrow that nothing
// would answer.
#include <string>

#include "Niv1Fixture.h"

namespace niv1test {
namespace {

// Takes a scene's class out of the registry for the test's length.
struct NotBuilt {
    std::string name;
    rt::ClassRegistry::Factory factory;
    explicit NotBuilt(std::string n) : name(std::move(n)), factory(rt::ClassRegistry::take(name)) {}
    ~NotBuilt() {
        if (factory) rt::ClassRegistry::add(name, factory);
    }
};

class Niv1UnbuiltScene : public Niv1Fixture {};

TEST_F(Niv1UnbuiltScene, ItsRoomShowsNoNextArrow) {
    for (int scene = 2; scene <= 4; ++scene) {
        SCOPED_TRACE(scene);
        harness::GameHarness game;
        reusables::VarClass::reset();
        NotBuilt gone("specialized::Niv1::Tamsel_sc" + std::to_string(scene));
        ASSERT_TRUE(gone.factory) << "the scene is registered in the game";
        auto& st = *game.runtime().service<rt::Store>();
        for (int n = 1; n <= 4; ++n) {
            st.setInt("l" + std::to_string(n), 1);
            st.setBool("f" + std::to_string(n), false);
        }
        auto ld = game.loadModule("Orlavine");
        ASSERT_TRUE(ld && ld->loaded());
        game.until([&] { return game.clip(kM + "scena_1")->buttonMode(); }, 3000);
        ASSERT_TRUE(game.press(kM + "scena_" + std::to_string(scene)));
        game.ticks(2);
        auto next = game.find(kM + "btn_next");
        ASSERT_TRUE(next) << "the arrow is drawn in every room";
        EXPECT_FALSE(next->visible()) << "a next arrow that does nothing";
        reusables::VarClass::reset();
    }
}

}  // namespace
}  // namespace niv1test
