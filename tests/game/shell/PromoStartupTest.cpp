#include "ShellFixture.h"

#include "game/interstitialaAs.h"
#include "game/specialized/Tamsel.h"

using namespace shelltest;

namespace {

struct Startup : Shell {
    std::vector<std::pair<std::string, double>> answers;
    void listen() {
        ASSERT_TRUE(untilReal([&] { return h->find("main/mcInter/interstitialaAs") != nullptr; }, 1000));
        auto panel = h->find("main/mcInter/interstitialaAs");
        for (const char* a : {"TRUE", "FALSE"})
            panel->on(a, [this, a](rt::Event&) { answers.emplace_back(a, h->runtime().nowMs()); });
    }
    int menus() {
        int n = 0;
        for (auto& c : mainRoot()->children())
            if (std::dynamic_pointer_cast<specialized::Tamsel>(c)) ++n;
        return n;
    }
};

TEST_F(Startup, AnswersOfThePromotionPanel) {
    struct Case {
        const char* name;
        int pictureStatus;
        int pictureDelayMs;
        std::string feedBody;
        std::vector<std::string> expect;
        bool answerAtTimer;  // the first answer comes from the 5 s timer
        bool interBol;
        bool opensLink;  // a press on the picture afterwards opens the feed's link
        int feedDelayMs = 0;
        int feedStatus = 200;
    };
    const std::string png = fileBytes("promo/promo1.png");
    // The picture comes a little after the feed, as from a real server.
    const Case cases[] = {
        {"shown", 200, 250, feed("1", "other.game"), {"TRUE"}, false, true, true},
        {"advertises this game", 200, 250, feed("1", VESSA_APP_ID), {"TRUE"}, false, false, true},
        {"switched off", 200, 250, feed("0", "other.game"), {"FALSE"}, false, false, true},
        {"unparsable feed", 200, 250, "<data><GAME>", {"FALSE"}, true, false, false},
        {"picture fails", 404, 0, feed("1", "other.game"), {"FALSE", "FALSE"}, false, false, false},
        {"picture too late", 200, 3000, feed("1", "other.game"), {"FALSE"}, true, false, false},
        // The other order of arrival gives the same answers.
        {"feed after the picture", 200, 0, feed("1", "other.game"), {"TRUE"}, false, true, true, 300},
        {"feed after the picture, switched off", 200, 0, feed("0", "other.game"), {"FALSE"}, false, false, true, 300},
        {"feed fails after the picture", 200, 0, "", {"FALSE"}, false, false, false, 300, 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        reusables::VarClass::reset();
        server.route("/vessa/promoExit.xml", {c.feedStatus, c.feedBody, c.feedDelayMs});
        server.route("/vessa/interstitiala.png", {c.pictureStatus, c.pictureStatus == 200 ? png : "", c.pictureDelayMs});
        start();
        listen();
        bool late = c.pictureDelayMs > 1000;
        // A late picture: the game's 5 s pass at once, long before the picture can come.
        realTicks(6000, late ? 0 : 2);
        if (late) {  // then let the picture arrive: it must change nothing
            std::this_thread::sleep_for(std::chrono::milliseconds(c.pictureDelayMs));
            realTicks(500);
        }
        std::vector<std::string> got;
        for (auto& a : answers) got.push_back(a.first);
        EXPECT_EQ(got, c.expect);
        ASSERT_FALSE(answers.empty());
        if (c.answerAtTimer) {
            EXPECT_NEAR(answers[0].second, 5000, 20);
        } else {
            EXPECT_LT(answers[0].second, 4000);
        }
        if (got.size() == 2) {
            EXPECT_NEAR(answers[1].second, 5000, 20);
        }
        EXPECT_EQ(reusables::VarClass::_interBol, c.interBol);
        // Whatever came, the menu opened once.
        EXPECT_EQ(mainRoot()->currentFrame(), 2);
        EXPECT_EQ(menus(), 1);
        // Once the panel has given up (or has no feed), its picture leads nowhere.
        links->opened.clear();
        rt::Event click(rt::ev::CLICK, true);
        h->find("main/mcInter/interstitialaAs/mc")->dispatchEvent(click);
        EXPECT_EQ(links->opened, c.opensLink ? std::vector<std::string>{"market://details?id=server.inter"}
                                             : std::vector<std::string>{});
        h.reset();
    }
}

TEST_F(Startup, PromotionPanelOpensItsLinkAndClosesOnce) {
    server.route("/vessa/promoExit.xml", {200, feed("1", "other.game")});
    server.route("/vessa/interstitiala.png", {200, fileBytes("promo/promo2.png"), 250});
    start();
    listen();
    ASSERT_TRUE(untilReal([&] { return !answers.empty(); }, 5000));
    ASSERT_TRUE(h->click("main/btn_playGame"));
    h->ticks(2);
    ASSERT_TRUE(h->find("main/mcInter")->visible());  // first visit of the chooser
    ASSERT_TRUE(h->click("main/mcInter/interstitialaAs/mc"));
    EXPECT_EQ(links->opened, (std::vector<std::string>{"market://details?id=server.inter"}));
    int exits = 0;
    h->find("main/mcInter/interstitialaAs")->on("EXIT", [&](rt::Event&) { ++exits; });
    ASSERT_TRUE(h->click("main/mcInter/interstitialaAs/bt_exit"));
    h->ticks(1);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(h->find("main/mcInter")->visible());
    // Shown again by hand, its close button no longer answers.
    h->find("main/mcInter")->setVisible(true);
    ASSERT_TRUE(h->click("main/mcInter/interstitialaAs/bt_exit"));
    h->ticks(1);
    EXPECT_EQ(exits, 1);
}

}  // namespace
