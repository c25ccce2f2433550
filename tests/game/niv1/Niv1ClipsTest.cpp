// The level's clips that carry frame scripts, played as the scenes play them: where each one
// stops and which events it says on the way. A redrawn clip that loses a stop or an event
// leaves its scene waiting for ever, so every play is checked, not only the first.
#include <string>
#include <vector>

#include "Niv1Fixture.h"
#include "runtime/Lookup.h"

namespace niv1test {
namespace {

class Niv1Clips : public Niv1Fixture {};

struct Play {
    const char* event;
    int stopsAt;  // 0: wherever this play ends (the move clips are ours to draw)
};

struct ClipCase {
    const char* what;
    int rootFrame;
    const char* ownerPath;  // a clip moved to ownerFrame first; empty: none
    int ownerFrame;
    const char* path;
    bool firstChild;        // the clip is the first child of path (a kitten's move)
    bool waitsOnFrame1;     // it does not play by itself when it appears
    std::vector<Play> plays;
};

TEST_F(Niv1Clips, EachScriptedClipStopsAndSpeaksWhereTheScenesWaitForIt) {
    const Play hop{"gataMiscare", 0};
    const ClipCase cases[] = {
        {"lock of scena_1", 1, "", 0, "scena_1/lacat", false, true, {{"gataLacat", 13}}},
        {"lock of scena_2", 1, "", 0, "scena_2/lacat", false, true, {{"gataLacat", 13}}},
        {"lock of scena_3", 1, "", 0, "scena_3/lacat", false, true, {{"gataLacat", 13}}},
        {"lock of scena_4", 1, "", 0, "scena_4/lacat", false, true, {{"gataLacat", 13}}},
        {"score table", 1, "", 0, "tabelaScor", false, true, {{"gataAnim", 4}, {"gataAnim2", 8}}},
        // Replayed from its last frame it starts over, so it can say it again.
        {"kitten leaving Vessa", 3, "sc_1/mcVessa", 2, "sc_1/mcVessa/p_1", false, false,
         {{"pisica1", 5}, {"pisica1", 5}}},
        {"cat_2 running the first way", 3, "sc_1/cat_2", 1, "sc_1/cat_2", true, false, {hop, hop, hop}},
        {"cat_2 running the second way", 3, "sc_1/cat_2", 2, "sc_1/cat_2", true, false, {hop, hop}},
        {"cat_3 running the first way", 3, "sc_1/cat_3", 1, "sc_1/cat_3", true, false, {hop, hop, hop}},
        {"cat_3 running the second way", 3, "sc_1/cat_3", 2, "sc_1/cat_3", true, false, {hop, hop}},
    };
    load();
    // A script-free copy of the level's root, so no controller moves anything meanwhile.
    auto def = root()->module();
    ASSERT_TRUE(def);
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto plain = def->instantiate(def->rootSymbol);
        ASSERT_TRUE(plain);
        h.stage().addChild(plain);
        plain->gotoAndStop(c.rootFrame);
        if (*c.ownerPath) rt::need(plain, c.ownerPath)->gotoAndStop(c.ownerFrame);
        rt::ClipPtr clip = rt::need(plain, c.path);
        if (c.firstChild) clip = std::dynamic_pointer_cast<rt::Clip>(clip->childAt(0));
        ASSERT_TRUE(clip);
        h.ticks(2);
        if (c.waitsOnFrame1) {
            EXPECT_EQ(clip->currentFrame(), 1);
            EXPECT_FALSE(clip->isPlaying());
        } else {
            h.until([&] { return !clip->isPlaying(); }, 3000);
        }
        for (size_t k = 0; k < c.plays.size(); ++k) {
            SCOPED_TRACE("play " + std::to_string(k + 1));
            const Play& p = c.plays[k];
            std::vector<int> heardAt;
            auto id = clip->on(p.event, [&](rt::Event&) { heardAt.push_back(clip->currentFrame()); });
            clip->play();
            h.until([&] { return !clip->isPlaying(); }, 3000);
            clip->off(id);
            int stopped = clip->currentFrame();
            if (p.stopsAt) {
                EXPECT_EQ(stopped, p.stopsAt);
            }
            EXPECT_EQ(heardAt, std::vector<int>{stopped}) << p.event << " once, on the frame it stops at";
        }
        h.stage().removeChild(plain);
    }
}

}  // namespace
}  // namespace niv1test
