/*
 * Drives the tiles of the more-games panel and the exit dialog against a server that has nothing,
 * one that answers with unusable feeds, and one that serves everything but a single picture.
 * Routes, where a test has them, are set before start(); six seconds of ticks then bring the menu
 * to frame 2, and the panels are opened by a click or the Back key. What counts is the list of
 * opened links and the picture loaders found inside each tile. The links list grows through a run,
 * so a check clears it first, reads its last entry or compares all of it.
 */
#include "ShellFixture.h"

#include <functional>

#include "runtime/Trace.h"
#include "runtime/services/PictureLoader.h"

using namespace shelltest;

namespace {

// Keeps the order of the children, so callers can take index 0 as the server's picture and index 1
// as the packaged one. Loaders nested deeper are not found, and mc has to be an existing
// container.
std::vector<std::shared_ptr<rt::PictureLoader>> picturesOf(const rt::DisplayPtr& mc) {
    std::vector<std::shared_ptr<rt::PictureLoader>> out;
    auto c = std::dynamic_pointer_cast<rt::Container>(mc);
    for (auto& k : c->children())
        if (auto p = std::dynamic_pointer_cast<rt::PictureLoader>(k)) out.push_back(p);
    return out;
}

TEST_F(Shell, WithoutNetworkBothPanelsUseThePackagedCopies) {
    // Nothing on the server at all: the promotion panel gives up at 5 s and the menu opens.
    start();
    realTicks(6000);
    ASSERT_EQ(mainRoot()->currentFrame(), 2);
    struct Panel {
        const char* path;
        const char* packagedPicture;
        // An ASSERT inside these lambdas leaves only the lambda: a panel that fails to open is
        // recorded as a failure, and the loop below still goes on to its tiles.
        std::function<void()> open, close;
    } panels[] = {
        {"main/moregames/moregamesAs", "moreGames/game", [&] { ASSERT_TRUE(h->click("main/btn_more")); },
         [&] { ASSERT_TRUE(h->click("main/moregames/moregamesAs/bt_back")); }},
        {"fer_iesire", "promo/promo", [&] { ASSERT_TRUE(h->key(rt::Key::Back)); },
         [&] { ASSERT_TRUE(h->click("fer_iesire/bt_nu")); }},
    };
    for (const auto& p : panels) {
        SCOPED_TRACE(p.path);
        // Without this the second panel would be compared with six links instead of its own three.
        links->opened.clear();
        p.open();
        h->ticks(2);
        const std::string path = p.path;
        for (const char* tile : {"/joc1", "/joc2", "/joc3"}) ASSERT_TRUE(h->click(path + tile));
        EXPECT_EQ(links->opened, (std::vector<std::string>{"market://details?id=ro.studio.lumea",
                                                             "market://details?id=ro.studio.zana",
                                                             "market://details?id=ro.studio.racheta"}));
        for (const char* tile : {"/joc1/mc", "/joc2/mc", "/joc3/mc"}) {
            auto pics = picturesOf(h->find(path + tile));
            // An ASSERT, because pics[1] is read next. The server's loader stays in the tile even
            // though its download failed, hence two.
            ASSERT_EQ(pics.size(), 2u) << tile;  // the server's, then the packaged one above it
            // rfind with position 0 is a starts-with test: "promo/promo1.png" would pass for
            // "promo/promo", "x/promo/promo1.png" would not.
            EXPECT_EQ(pics[1]->source().rfind(p.packagedPicture, 0), 0u) << pics[1]->source();
            EXPECT_TRUE(pics[1]->content()) << tile;
        }
        p.close();
        h->ticks(1);
    }
}

// A server that answers with something that is not a feed (a portal's page with status 200,
// an XML file without the tiles' entries) is as good as no server: the packaged feeds fill
// the tiles of both panels, and the trace says why.
TEST(ShellUnusableFeeds, CountAsFailedDownloads) {
    const struct {
        const char* name;
        std::string body;
        // Fragment sought in the trace. Markup without tile entries gives "no tile links", whether
        // or not it is well formed; text that is no markup gives "not usable".
        const char* why;
    } cases[] = {
        {"portal page", "<!DOCTYPE html>\n<html><head><title>Wi-Fi</title></head><body><p>Sign in</p></body></html>",
         "no tile links"},
        {"portal page, well formed", "<html><body><p>Sign in</p></body></html>", "no tile links"},
        {"other XML", "<data><NEWS><item>snow</item></NEWS></data>", "no tile links"},
        {"not XML at all", "{\"status\": \"ok\"}", "not usable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reusables::VarClass::reset();
        // A fresh fixture for each case, made by hand inside a plain TEST. TestBody is overridden
        // only because gtest leaves it pure virtual, and SetUp and TearDown have to be called
        // explicitly since gtest does not run them for a local object.
        struct Run : Shell {
            void TestBody() override {}
        } run;
        run.SetUp();
        run.server.route("/vessa/moreGames/moreGames.xml", {200, c.body});
        run.server.route("/vessa/promoExit.xml", {200, c.body});
        // Three cases expect the same fragment, so a line left by an earlier case would let a
        // later one pass.
        rt::clearTraceLog();
        run.start();
        run.realTicks(6000);
        ASSERT_EQ(run.mainRoot()->currentFrame(), 2);
        EXPECT_TRUE(rt::traceContains(c.why)) << "the trace says why the server's feed was not used";

        ASSERT_TRUE(run.h->click("main/btn_more"));
        run.h->ticks(1);
        for (const char* tile : {"joc1", "joc2", "joc3"})
            ASSERT_TRUE(run.h->click(std::string("main/moregames/moregamesAs/") + tile));
        ASSERT_TRUE(run.h->click("main/moregames/moregamesAs/bt_back"));
        run.h->ticks(1);
        run.h->key(rt::Key::Back);
        run.h->ticks(2);
        for (const char* tile : {"joc1", "joc2", "joc3"}) ASSERT_TRUE(run.h->click(std::string("fer_iesire/") + tile));
        const std::vector<std::string> packaged = {"market://details?id=ro.studio.lumea",
                                                   "market://details?id=ro.studio.zana",
                                                   "market://details?id=ro.studio.racheta"};
        // The list is not cleared between the panels: three taps in more-games and then three in
        // the exit dialog give the packaged links twice, six in all.
        std::vector<std::string> both = packaged;
        both.insert(both.end(), packaged.begin(), packaged.end());
        EXPECT_EQ(run.links->opened, both);
        run.TearDown();
    }
}

TEST_F(Shell, ThirdServerPictureDecidesAndServerLinksAreUsed) {
    // One picture's bytes serve every route; the test depends on whether a picture arrives, not on
    // what it shows.
    const std::string png = fileBytes("promo/promo3.png");
    server.route("/vessa/moreGames/moreGames.xml", {200, feed("0", "", "more")});
    server.route("/vessa/moreGames/game1.png", {200, png});
    server.route("/vessa/moreGames/game2.png", {200, png});
    server.route("/vessa/moreGames/game3.png", {200, png});
    server.route("/vessa/promoExit.xml", {200, feed("0", "", "exit")});
    server.route("/vessa/promo1.png", {200, png});
    server.route("/vessa/promo2.png", {200, png});
    server.route("/vessa/promo3.png", {404, ""});
    start();
    realTicks(6000);

    // More-games panel: all three server pictures came; the server's links open.
    ASSERT_TRUE(h->click("main/btn_more"));
    h->ticks(1);
    for (const char* tile : {"main/moregames/moregamesAs/joc1/mc", "main/moregames/moregamesAs/joc3/mc"}) {
        auto pics = picturesOf(h->find(tile));
        // A single loader means no packaged copy was laid over the server's picture.
        ASSERT_EQ(pics.size(), 1u) << tile;
        EXPECT_TRUE(pics[0]->content()) << tile;
    }
    ASSERT_TRUE(h->click("main/moregames/moregamesAs/joc2"));
    EXPECT_EQ(links->opened.back(), "market://details?id=more.two");
    ASSERT_TRUE(h->click("main/moregames/moregamesAs/bt_back"));
    h->ticks(1);
    EXPECT_FALSE(h->find("main/moregames")->visible());

    // Exit dialog: the third picture failed, so every tile shows the packaged one.
    h->key(rt::Key::Back);
    h->ticks(2);
    for (const char* tile : {"fer_iesire/joc1/mc", "fer_iesire/joc2/mc", "fer_iesire/joc3/mc"}) {
        auto pics = picturesOf(h->find(tile));
        // Tiles 1 and 2 have a second loader too, although their own pictures were served: one
        // failure switches the whole set.
        ASSERT_EQ(pics.size(), 2u) << tile;
        EXPECT_TRUE(pics[1]->content()) << tile;
    }
    ASSERT_TRUE(h->click("fer_iesire/joc2"));
    // Pictures and links fall back separately: the tile shows the packaged picture but still opens
    // the link from the server's feed.
    EXPECT_EQ(links->opened.back(), "market://details?id=exit.two");
}

}  // namespace
