#include "game/reusables/playOtherSound.h"
#include "game/reusables/playSoundB.h"

#include "ReusablesFixture.h"

namespace reustest {
namespace {

using reusables::playOtherSound;
using reusables::playSoundB;
using reusables::VarClass;

class ReusablesMusic : public ReusablesFixture {
protected:
    std::shared_ptr<playSoundB> start() {
        sw = clip("btnSunet");
        return inModule([&] { return rt::make<playSoundB>("muzica", sw); });
    }
    // Channels of the music now playing.
    int musicChannels() {
        int n = 0;
        for (auto& ch : sound().channels())
            if (ch->soundName() == "muzica" && ch->playing()) ++n;
        return n;
    }
    rt::ClipPtr sw;
};

TEST_F(ReusablesMusic, OffAndOnResumesThenStartsOverWithFiftyPasses) {
    VarClass::_vol = 0;
    auto music = start();
    double len = music->_soundB.length();
    ASSERT_GT(len, 500);
    EXPECT_EQ(VarClass::_vol, 1);
    EXPECT_EQ(music->_myChannel->passes(), playSoundB::kPasses);

    // Two passes and a bit in: off.
    ms(2 * len + 400);
    press(*sw);
    EXPECT_EQ(sw->currentFrame(), 2);
    EXPECT_FALSE(music->_playBol);
    EXPECT_EQ(VarClass::_vol, 0);
    EXPECT_EQ(musicChannels(), 0);
    EXPECT_NEAR(music->lastPosition, 400, 20) << "the position within the current pass";

    // Off for a while, then on: the rest of the pass once, from where it stopped.
    ms(5000);
    press(*sw);
    EXPECT_EQ(sw->currentFrame(), 1);
    EXPECT_TRUE(music->_playBol);
    EXPECT_EQ(VarClass::_vol, 1);
    auto resumed = music->_myChannel;
    EXPECT_EQ(resumed->passes(), 1);
    EXPECT_NEAR(resumed->position(), music->lastPosition, 20);
    EXPECT_EQ(musicChannels(), 1);

    double restAt = runtime().nowMs() + (len - music->lastPosition);
    h.until([&] { return music->_myChannel != resumed; }, len);
    EXPECT_NEAR(runtime().nowMs(), restAt, 40);
    EXPECT_TRUE(resumed->completed());
    EXPECT_EQ(music->_myChannel->passes(), playSoundB::kPasses);
    EXPECT_LT(music->_myChannel->position(), 40) << "starts over from the beginning";
    EXPECT_EQ(musicChannels(), 1);

    // The new run of 50 passes has no end handler: it ends for good.
    ms(playSoundB::kPasses * len + 100);
    EXPECT_EQ(musicChannels(), 0);
}

TEST_F(ReusablesMusic, LeftAloneEndsAfterFiftyPassesShowingOn) {
    auto music = start();
    double len = music->_soundB.length();
    ms((playSoundB::kPasses - 1) * len + len / 2);
    EXPECT_EQ(musicChannels(), 1);
    ms(len);
    EXPECT_EQ(musicChannels(), 0);
    EXPECT_TRUE(music->_myChannel->completed());
    EXPECT_EQ(sw->currentFrame(), 1);
    EXPECT_TRUE(music->_playBol);
}

TEST_F(ReusablesMusic, SwitchGlowsButNeverSwapsFramesOnHover) {
    auto music = start();
    hover(*sw);
    EXPECT_EQ(sw->currentFrame(), 1);
    EXPECT_EQ(sw->filters().size(), 1u);
    away();
    EXPECT_TRUE(sw->filters().empty());

    // Off, the switch keeps its off look under the pointer and after it has left.
    press(*sw);
    EXPECT_EQ(sw->currentFrame(), 2);
    away();
    EXPECT_EQ(sw->currentFrame(), 2);
    hover(*sw);
    EXPECT_EQ(sw->currentFrame(), 2);
    EXPECT_EQ(sw->filters().size(), 1u);
}

class ReusablesVoice : public ReusablesFixture {
protected:
    void SetUp() override {
        ReusablesFixture::SetUp();
        // The module's clips past their first frame, as a scene's are when it speaks, and
        // the mouth at rest.
        ticks(1);
        mouth = clip("mcFace/gura");
        mouth->gotoAndStop(1);
    }
    std::shared_ptr<playOtherSound> say(std::function<void()> done) {
        return inModule([&] { return rt::make<playOtherSound>("salut", mouth, std::move(done)); });
    }
    rt::ClipPtr mouth;
};

TEST_F(ReusablesVoice, TalksFollowsTheVolumeAndClosesAtTheEnd) {
    int done = 0;
    auto line = say([&] { ++done; });
    auto ch = line->_myChannel;
    double len = line->_soundB.length();
    ASSERT_GT(len, 1000);
    double endAt = runtime().nowMs() + len;
    EXPECT_EQ(ch->volume(), 1);
    ticks(3);
    EXPECT_TRUE(mouth->isPlaying());
    EXPECT_NE(mouth->currentFrame(), 1);

    // The music switched off mid-line silences it on the next frame, on again restores it.
    VarClass::_vol = 0;
    ticks(1);
    EXPECT_EQ(ch->volume(), 0);
    VarClass::_vol = 1;
    ticks(1);
    EXPECT_EQ(ch->volume(), 1);

    // Still talking halfway through: the mouth loops for as long as the line lasts.
    h.until([&] { return runtime().nowMs() >= endAt - len / 2; }, len);
    EXPECT_TRUE(mouth->isPlaying());

    line.reset();  // the player keeps itself alive while it plays
    h.until([&] { return done > 0; }, len + 500);
    EXPECT_NEAR(runtime().nowMs(), endAt, 40);
    EXPECT_EQ(mouth->currentFrame(), 1);
    EXPECT_FALSE(mouth->isPlaying());
    ms(500);
    EXPECT_EQ(done, 1);
}

TEST_F(ReusablesVoice, SilentWithTheMusicOffYetTalksAndCallsBack) {
    VarClass::_vol = 0;
    int done = 0;
    auto line = say([&] { ++done; });
    double len = line->_soundB.length();
    EXPECT_EQ(line->_myChannel->volume(), 0);
    ticks(2);
    EXPECT_TRUE(mouth->isPlaying());
    ms(len - 200);
    EXPECT_EQ(done, 0) << "not before the natural end";
    EXPECT_TRUE(mouth->isPlaying()) << "talks silently all along";
    ms(300);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(mouth->currentFrame(), 1);
}

TEST_F(ReusablesVoice, MouthAlreadyTalkingGoesOnFromThere) {
    auto m = mouth;
    m->gotoAndStop(4);
    int done = 0;
    auto line = say([&] { ++done; });
    ticks(1);
    EXPECT_EQ(m->currentFrame(), 5) << "plays on from its talking frame";
    ms(line->_soundB.length() + 100);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(m->currentFrame(), 1);
}

TEST_F(ReusablesVoice, WithoutMouthOrCallback) {
    auto line = inModule([] { return rt::make<playOtherSound>("beep"); });
    auto ch = line->_myChannel;
    ms(line->_soundB.length() + 100);
    EXPECT_TRUE(ch->completed());
}

}  // namespace
}  // namespace reustest
