// The boards' clips as the games rely on them: which rest where they are put, which play by
// themselves and where they stop and what they say, and the names the games look up.
#include <string>
#include <vector>

#include "MinigamesFixture.h"

namespace minigamestest {
namespace {

class BoardClips : public MinigamesFixture {};

TEST_F(BoardClips, ClipsRestOrPlayAndStopWhereTheGamesExpect) {
    struct Case {
        const char* symbol;
        int frames;
        const char* event;  // said once where it stops; empty: it rests at frame 1
        int stopsAt;
    } cases[] = {
        {"CatchFlake", 4, "", 1},  {"FlakeCore", 2, "", 1},  {"CatchBasket", 4, "", 1},
        {"CatcherFigure", 5, "", 1}, {"CatchMarker", 2, "", 1}, {"MemoCard", 8, "", 1},
        {"memoMc", 3, "", 1},      {"SplashBlue", 8, "gataFulg", 8}, {"SplashGreen", 9, "gataFulg", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        auto clip = placeBoard(c.symbol);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->totalFrames(), c.frames);
        int heard = 0, heardAt = 0;
        if (*c.event) clip->on(c.event, [&](rt::Event&) { ++heard, heardAt = clip->currentFrame(); });
        h.ticks(30);
        EXPECT_FALSE(clip->isPlaying());
        EXPECT_EQ(clip->currentFrame(), c.stopsAt);
        if (*c.event) {
            EXPECT_EQ(heard, 1);
            EXPECT_EQ(heardAt, c.stopsAt);
        }
        // Put on any of its frames by a game, a resting clip stays there.
        if (!*c.event)
            for (int f = 1; f <= c.frames; ++f) {
                clip->gotoAndStop(f);
                h.ticks(2);
                EXPECT_EQ(clip->currentFrame(), f);
            }
        host->removeChild(clip);
    }
}

TEST_F(BoardClips, TheCaughtLookOfAFlakeOutlivesAChangeOfKind) {
    // A flake caught once stays caught whatever kind it shows on its next drop.
    auto flake = placeBoard("CatchFlake");
    auto whole = std::dynamic_pointer_cast<rt::Clip>(flake->childAt(0));
    ASSERT_TRUE(whole);
    whole->gotoAndStop(2);
    for (int kind : {2, 3, 4, 1}) {
        flake->gotoAndStop(kind);
        h.ticks(1);
        EXPECT_EQ(flake->childAt(0), whole);
        EXPECT_EQ(whole->currentFrame(), 2);
    }
}

TEST_F(BoardClips, BoardsHoldEveryNameTheGamesAndTheirHostLookUp) {
    auto game = placeBoard("gameMc", 400, 0);
    std::vector<std::string> names{"decor", "cos", "cos/mc", "cos/hitMc", "bt_exit"};
    for (int i = 0; i < 10; ++i) names.push_back("pica_" + std::to_string(i));
    for (int i = 0; i < 5; ++i) names.push_back("v_" + std::to_string(i));
    for (auto& n : names) EXPECT_TRUE(rt::findPath(*game, n)) << "gameMc/" << n;

    auto memo = placeBoard("memoMc");
    for (int layout = 1; layout <= 3; ++layout) {
        memo->gotoAndStop(layout);
        h.ticks(1);
        EXPECT_TRUE(rt::findPath(*memo, "txt_Min"));
        EXPECT_TRUE(rt::findPath(*memo, "txt_Sec"));
        const int count = 4 + 4 * layout;
        for (int i = 1; i <= 16; ++i) {
            const std::string suffix = std::to_string(i) + std::to_string(layout);
            auto card = rt::findPath(*memo, "mc_" + suffix);
            auto cover = rt::findPath(*memo, "peste_" + suffix);
            EXPECT_EQ(bool(card), i <= count) << "mc_" << suffix;
            EXPECT_EQ(bool(cover), i <= count) << "peste_" << suffix;
            if (!card || !cover) continue;
            // A cover hides its card at scale 1: same place, at least the card's size.
            rt::Rect c = card->getBounds(), k = cover->getBounds();
            EXPECT_NEAR(c.x + c.width / 2, k.x + k.width / 2, 1) << suffix;
            EXPECT_NEAR(c.y + c.height / 2, k.y + k.height / 2, 1) << suffix;
            EXPECT_GE(k.width + 0.5, c.width) << suffix;
            EXPECT_GE(k.height + 0.5, c.height) << suffix;
        }
    }
}

}  // namespace
}  // namespace minigamestest
