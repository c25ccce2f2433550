// A child's double tap: buttons act on press, and the screen a tap opens can have a button
// under the same spot. The second tap, 150 ms later, must not press it; a tap a moment later
// does, at once.
#include <functional>
#include <optional>
#include <vector>

#include "MenusFixture.h"

namespace menustest {
namespace {

using Spot = rt::Point;

// Points of a grid over the stage where the real hit test reaches the clip (or a child).
std::vector<Spot> spotsOn(rt::Runtime& runtime, const rt::DisplayObject& clip) {
    std::vector<Spot> out;
    auto* c = dynamic_cast<const rt::Container*>(&clip);
    for (int y = 2; y < rt::Stage::kHeight; y += 4)
        for (int x = 2; x < rt::Stage::kWidth; x += 4) {
            auto* hit = runtime.stage()->hitTarget({double(x), double(y)});
            if (hit && (hit == &clip || (c && c->contains(hit)))) out.push_back({double(x), double(y)});
        }
    return out;
}

// A spot on both the first button and the button of the screen it opens.
std::optional<Spot> sharedSpot(const std::vector<Spot>& first, const std::vector<Spot>& next) {
    for (const Spot& a : first)
        for (const Spot& b : next)
            if (a.x == b.x && a.y == b.y) return a;
    return std::nullopt;
}

void tap(MenusFixture& run, Spot at) {
    run.runtime().pointerMove(at.x, at.y);
    run.runtime().pointerDown(at.x, at.y);
    run.h->ticks(3);  // a finger rests a moment
    run.runtime().pointerUp(at.x, at.y);
}

// From the menu to the final screen, its Replay ready.
void toFinalScreen(MenusFixture& run) {
    run.toChooser();
    auto chooser = run.startLevel("niv2");
    run.finishLevel(chooser);
    ASSERT_EQ(run.root->currentFrame(), 5);
    run.h->advanceMs(3500);  // the tiles' fade; then Replay is wired
}

TEST(MenusDoubleTap, TheSecondTapDoesNotPressWhatTheFirstOpened) {
    const struct {
        const char* name;
        std::function<void(MenusFixture&)> toFirst;  // up to the screen of the first button
        const char* first;
        const char* next;  // on the screen the first opens
        int nextFrame;
        std::function<bool(MenusFixture&)> nextPressed;
    } cases[] = {
        {"Play, then the winter card", [](MenusFixture& r) { r.toMenu(); }, "btn_playGame", "niv2", 3,
         [](MenusFixture& r) { return r.root->currentFrame() == 4; }},
        {"Replay, then More games", toFinalScreen, "btn_replay", "btn_more", 2,
         [](MenusFixture& r) { return r.clip("moregames")->visible(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Where the next screen's button lies, seen on that screen in a game of its own.
        std::vector<Spot> nextSpots;
        {
            MenusRun look;
            c.toFirst(look);
            ASSERT_TRUE(look.h->press(std::string("main/") + c.first));
            look.h->ticks(1);
            ASSERT_EQ(look.root->currentFrame(), c.nextFrame);
            look.h->advanceMs(300);
            nextSpots = spotsOn(look.runtime(), *look.clip(c.next));
        }
        for (int delayMs : {150, 300}) {
            SCOPED_TRACE(delayMs);
            MenusRun run;
            c.toFirst(run);
            auto spot = sharedSpot(spotsOn(run.runtime(), *run.clip(c.first)), nextSpots);
            ASSERT_TRUE(spot) << c.first << " and " << c.next << " share no spot";
            tap(run, *spot);
            ASSERT_EQ(run.root->currentFrame(), c.nextFrame) << "the first tap acts on press";
            run.h->advanceMs(delayMs - 3 * rt::Runtime::kTickMs);
            tap(run, *spot);
            EXPECT_EQ(c.nextPressed(run), delayMs >= rt::Runtime::kSettleMs)
                << (delayMs < rt::Runtime::kSettleMs ? "the double tap carried into the next screen"
                                                     : "a later tap must still act at once");
        }
    }
}

}  // namespace
}  // namespace menustest
