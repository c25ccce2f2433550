#include "ShellFixture.h"

#include "runtime/services/PictureLoader.h"

using namespace shelltest;

namespace {

std::vector<std::shared_ptr<rt::PictureLoader>> picturesOf(const rt::DisplayPtr& mc) {
    std::vector<std::shared_ptr<rt::PictureLoader>> out;
    auto c = std::dynamic_pointer_cast<rt::Container>(mc);
    for (auto& k : c->children())
        if (auto p = std::dynamic_pointer_cast<rt::PictureLoader>(k)) out.push_back(p);
    return out;
}

TEST_F(Shell, ExitFeedFallsBackToThePackagedCopy) {
    // Nothing on the server at all.
    start();
    realTicks(1000);
    ASSERT_TRUE(h->key(rt::Key::Back));
    h->ticks(2);
    ASSERT_TRUE(h->click("fer_iesire/joc1"));
    ASSERT_TRUE(h->click("fer_iesire/joc3"));
    EXPECT_EQ(links->opened, (std::vector<std::string>{"market://details?id=ro.studio.lumea",
                                                         "market://details?id=ro.studio.racheta"}));
    for (const char* tile : {"fer_iesire/joc1/mc", "fer_iesire/joc2/mc", "fer_iesire/joc3/mc"}) {
        auto pics = picturesOf(h->find(tile));
        ASSERT_EQ(pics.size(), 2u) << tile;  // the server's, then the packaged one above it
        EXPECT_EQ(pics[1]->source().rfind("promo/promo", 0), 0u) << pics[1]->source();
        EXPECT_TRUE(pics[1]->content()) << tile;
    }
}

TEST_F(Shell, ThirdServerPictureDecidesAndServerLinksAreUsed) {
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
        ASSERT_EQ(pics.size(), 2u) << tile;
        EXPECT_TRUE(pics[1]->content()) << tile;
    }
    ASSERT_TRUE(h->click("fer_iesire/joc2"));
    EXPECT_EQ(links->opened.back(), "market://details?id=exit.two");
}

}  // namespace
