// The shell host: the stage it asks for, the application identifier it records, and the
// background, where every sound goes silent and coming back restores full volume without
// touching the music's own switch.
#include "ShellFixture.h"

#include "game/StartTamsel.h"
#include "game/reusables/playSoundB.h"

using namespace shelltest;

namespace {

TEST_F(Shell, PreparesThePhoneAndRecordsTheApplicationIdentifier) {
    start();
    auto& settings = h->runtime().settings();
    EXPECT_TRUE(settings.landscape);
    EXPECT_TRUE(settings.fullScreen);
    EXPECT_TRUE(settings.exactFit);
    auto life = h->runtime().service<rt::Lifecycle>();
    EXPECT_TRUE(life->keepAwake());
    EXPECT_EQ(reusables::VarClass::_appID, VESSA_APP_ID);

    // The system may let the screen dim while the game is away; going away asks again.
    life->setKeepAwake(false);
    h->app().setActive(false);
    EXPECT_TRUE(life->keepAwake());
}

TEST_F(Shell, BackgroundDuringPlayLeavesTheMusicSwitchAlone) {
    struct Case {
        const char* name;
        bool switchOff;
    } cases[] = {{"music on", false}, {"music switched off", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reusables::VarClass::reset();
        start();
        realTicks(6000);  // no server: the menu opens at 5 s
        auto title = std::dynamic_pointer_cast<StartTamsel>(mainRoot());
        ASSERT_TRUE(title && title->_snd);
        if (c.switchOff) {
            ASSERT_TRUE(h->click("main/btn_sound"));
        }
        const int look = h->clip("main/btn_sound")->currentFrame();

        h->app().setActive(false);
        EXPECT_DOUBLE_EQ(volume(), 0);
        h->ticks(2);
        h->app().setActive(true);
        EXPECT_DOUBLE_EQ(volume(), 1);

        EXPECT_EQ(h->clip("main/btn_sound")->currentFrame(), look);
        EXPECT_EQ(title->_snd->_playBol, !c.switchOff);
        EXPECT_EQ(reusables::VarClass::_vol, c.switchOff ? 0 : 1);
        EXPECT_EQ(title->_snd->_myChannel->playing(), !c.switchOff) << "the music kept running underneath";
        h.reset();
    }
}

}  // namespace
