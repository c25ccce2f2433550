// Text and picture loaders against a loopback server and application files.
#include <thread>

#include "platform/desktop/CairoPngDecoder.h"
#include "runtime/services/ImageDecoder.h"
#include "runtime/services/PictureLoader.h"
#include "runtime/services/TextLoader.h"
#include "runtime/services/Url.h"
#include "services/LoaderFixture.h"

namespace {

using svctest::Heard;
using svctest::LoaderTest;
using svctest::LoopbackServer;
using svctest::pngBytes;

// The name labels a failing case in the test output. The errorFragment is only searched for when
// completes is false, so the cases that succeed leave it empty.
struct NetCase {
    const char* name;
    LoopbackServer::Reply reply;
    bool completes;
    const char* errorFragment;
};

// The test replies are sized against these limits: slow replies wait 3000 ms against a total of
// 300 ms, and oversized bodies of 100 KiB (text) and 80 KiB (picture) go past the 64 KiB allowed.
// Changing a limit means checking those replies too.
rt::FetchLimits smallLimits() {
    rt::FetchLimits l;
    l.connectTimeoutMs = 1000;
    l.totalTimeoutMs = 300;
    l.maxBytes = 64u << 10;
    return l;
}

TEST_F(LoaderTest, TextOverTheNetwork) {
    std::string big(100u << 10, 'x');
    // Both oversized cases send the same 102400 bytes. The streamed one has no Content-Length, so
    // the excess can only be noticed while the body is arriving.
    NetCase cases[] = {
        {"success", {200, "<data>feed</data>"}, true, ""},
        {"missing", {404, "gone"}, false, "404"},
        {"server error", {500, "oops"}, false, "500"},
        {"slow server", {200, "late", 3000}, false, "timed out"},
        {"oversized, announced", {200, big}, false, "larger"},
        {"oversized, streamed", {200, big, 0, false}, false, "larger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The index comes from the element's address, so c has to stay a reference into cases;
        // with a copy the subtraction would be meaningless. The first case gets "/0", the second
        // "/1", and so on.
        std::string path = "/" + std::to_string(&c - cases);
        server.route(path, c.reply);
        auto loader = rt::make<rt::TextLoader>();
        loader->setLimits(smallLimits());
        Heard heard;
        heard.listen(*loader);
        loader->load(server.url(path));
        // Fatal on purpose: after a timeout types may be empty, and back() below needs at least
        // one event.
        ASSERT_TRUE(tickUntil([&] { return heard.finished(); }));
        EXPECT_EQ(heard.types.back(), c.completes ? "complete" : "ioError");
        if (c.completes) {
            EXPECT_EQ(loader->data(), c.reply.body);
            EXPECT_EQ(heard.types.front(), "progress");
        } else {
            EXPECT_NE(heard.error.find(c.errorFragment), std::string::npos) << heard.error;
            // The 404 and 500 replies do carry a body, yet none of it may show up as loaded data.
            EXPECT_EQ(loader->data(), "");
        }
    }
}

TEST_F(LoaderTest, TextFromApplicationFilesAndRefusedSchemes) {
    std::filesystem::create_directories(assets.file("promo"));
    assets.write("promo/promoExit.xml", "<data/>");
    struct Case {
        std::string source;
        bool completes;
    } cases[] = {
        {"promo/promoExit.xml", true},
        {"promo/missing.xml", false},
        {"../outside.xml", false},
        {"file://" + assets.file("promo/promoExit.xml"), false},
        {"ftp://127.0.0.1/x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        auto loader = rt::make<rt::TextLoader>();
        Heard heard;
        heard.listen(*loader);
        loader->load(c.source);
        // No tick has run yet. This holds for refused sources as well, which must also report
        // through an event and not from inside load.
        EXPECT_TRUE(heard.types.empty()) << "answers come on a later tick";
        ASSERT_TRUE(tickUntil([&] { return heard.finished(); }, 1000));
        EXPECT_EQ(heard.types.back(), c.completes ? "complete" : "ioError");
        if (c.completes) {
            EXPECT_EQ(loader->data(), "<data/>");
        }
    }
}

TEST_F(LoaderTest, PictureOverTheNetwork) {
    // The first 60 bytes of a PNG still hold its 8-byte signature and 25-byte IHDR chunk, so the
    // cut picture is recognised as a PNG and fails only in decoding. The oversized body is no PNG
    // either, but the byte limit has to be what is reported.
    NetCase cases[] = {
        {"png", {200, pngBytes(20, 10, 1, 0, 0, 0.5)}, true, ""},
        {"missing", {404, "gone"}, false, "404"},
        {"not a png", {200, "<html>hello</html>"}, false, "not a PNG"},
        {"png cut short", {200, pngBytes(20, 10).substr(0, 60)}, false, "decode"},
        {"too many pixels", {200, pngBytes(64, 8)}, false, "exceeds"},
        {"oversized body", {200, std::string(80u << 10, 'p')}, false, "larger"},
        {"slow server", {200, pngBytes(2, 2), 3000}, false, "timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = "/p" + std::to_string(&c - cases) + ".png";
        server.route(path, c.reply);
        auto loader = rt::make<rt::PictureLoader>();
        loader->setLimits(smallLimits());
        // The limit applies to each side, not to the area: the 64 by 8 picture has only 512
        // pixels, fewer than 32 * 32 = 1024, and is still refused because 64 is more than 32.
        loader->setMaxPixels(32, 32);
        Heard heard;
        heard.listen(*loader);
        loader->load(server.url(path));
        ASSERT_TRUE(tickUntil([&] { return heard.finished(); }));
        EXPECT_EQ(heard.types.back(), c.completes ? "complete" : "ioError") << heard.error;
        if (!c.completes) {
            EXPECT_NE(heard.error.find(c.errorFragment), std::string::npos) << heard.error;
            EXPECT_EQ(loader->numChildren(), 0);
            continue;
        }
        ASSERT_EQ(loader->numChildren(), 1);
        auto data = loader->bitmapData();
        ASSERT_TRUE(data);
        EXPECT_EQ(data->width, 20);
        EXPECT_EQ(data->height, 10);
        // Half-transparent red, premultiplied: alpha and red both about 0x80.
        uint32_t px = data->pixels[0];
        // Half of 255 is 127.5, which may end up as 0x7F or 0x80, hence the tolerance of 1. Green
        // and blue are zero before and after premultiplying, so they are compared exactly.
        EXPECT_NEAR(int(px >> 24), 0x80, 1);
        EXPECT_NEAR(int((px >> 16) & 0xFF), 0x80, 1);
        EXPECT_EQ(px & 0xFFFF, 0u);
    }
}

TEST_F(LoaderTest, PictureFromApplicationFiles) {
    std::filesystem::create_directories(assets.file("png"));
    assets.write("png/img1.png", pngBytes(4, 3, 0, 0, 1));
    // The extension says PNG and the bytes do not, so the load must be judged by content.
    assets.write("png/fake.png", "GIF89a not a png");
    struct Case {
        const char* source;
        bool completes;
    } cases[] = {{"png/img1.png", true}, {"png/img99.png", false}, {"png/fake.png", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        auto loader = rt::make<rt::PictureLoader>();
        Heard heard;
        heard.listen(*loader);
        loader->load(c.source);
        ASSERT_TRUE(tickUntil([&] { return heard.finished(); }, 1000));
        EXPECT_EQ(heard.types.back(), c.completes ? "complete" : "ioError");
        if (c.completes) {
            ASSERT_TRUE(loader->bitmapData());
            // Opaque blue, read as alpha, red, green, blue from the top byte down: FF 00 00 FF.
            EXPECT_EQ(loader->bitmapData()->pixels[0], 0xFF0000FFu);
            EXPECT_EQ(loader->width(), 4);
        }
    }
}

// A packaged picture is decoded beside the game thread where the platform allows, and still
// arrives on the next tick, so a run stays the same from tick to tick.
TEST_F(LoaderTest, APackagedPictureIsDecodedBesideTheGameThreadAndArrivesOnTheNextTick) {
    // Decodes for real through the base class and notes which thread did it. The field is mutable
    // because decodePng is const.
    struct Watching : plat::CairoPngDecoder {
        bool threads = false;
        mutable std::thread::id decodedOn;
        rt::BitmapDataPtr decodePng(const std::string& bytes, int w, int h, std::string& error) const override {
            decodedOn = std::this_thread::get_id();
            return CairoPngDecoder::decodePng(bytes, w, h, error);
        }
        bool decodesOnThreads() const override { return threads; }
    };
    std::filesystem::create_directories(assets.file("png"));
    assets.write("png/img1.png", pngBytes(4, 3, 0, 0, 1));
    for (bool threads : {true, false}) {
        SCOPED_TRACE(threads ? "on a thread" : "on the game thread");
        // A new decoder for each pass, so decodedOn cannot carry over the thread noted in the pass
        // before.
        auto decoder = std::make_shared<Watching>();
        decoder->threads = threads;
        runtime.setService<rt::ImageDecoder>(decoder);
        auto loader = rt::make<rt::PictureLoader>();
        Heard heard;
        heard.listen(*loader);
        loader->load("png/img1.png");
        EXPECT_FALSE(heard.finished());
        // Exactly one tick, where other tests use tickUntil: the picture must be there after it
        // however long the other thread takes to decode.
        runtime.tick();
        ASSERT_TRUE(heard.finished());
        EXPECT_EQ(heard.types.back(), "complete");
        ASSERT_TRUE(loader->bitmapData());
        EXPECT_EQ(loader->bitmapData()->pixels[0], 0xFF0000FFu);
        // The left side is true when decoding ran on some thread other than this one, which ticks
        // the runtime; that must match the flag in both passes.
        EXPECT_EQ(decoder->decodedOn != std::this_thread::get_id(), threads);
    }
}

TEST_F(LoaderTest, ANewPictureReplacesTheOldOne) {
    std::filesystem::create_directories(assets.file("png"));
    assets.write("png/a.png", pngBytes(4, 4));
    assets.write("png/b.png", pngBytes(8, 2));
    auto loader = rt::make<rt::PictureLoader>();
    Heard heard;
    heard.listen(*loader);
    loader->load("png/a.png");
    ASSERT_TRUE(tickUntil([&] { return heard.finished(); }, 1000));
    // The same Heard serves both loads, so the events of the first are dropped before the second
    // is awaited.
    heard.types.clear();
    loader->load("png/b.png");
    ASSERT_TRUE(tickUntil([&] { return heard.finished(); }, 1000));
    // One child, not two: the second load took the first picture out. The width of 8 tells b.png
    // from a.png, which is 4 wide.
    ASSERT_EQ(loader->numChildren(), 1);
    EXPECT_EQ(loader->bitmapData()->width, 8);
    loader->unload();
    EXPECT_EQ(loader->numChildren(), 0);
}

// Waits, without ticking, until the server has answered n requests and the answers
// are waiting to be delivered.
void waitForAnswers(const LoopbackServer& server, int n) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.answered() < n && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // A fatal failure here leaves only this function; the calling test carries on.
    ASSERT_EQ(server.answered(), n);
    // The server counts an answer once it has closed its side of the connection, when the client
    // may still be reading. The pause gives the client time to finish, and since nothing ticks,
    // nothing is delivered.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// The answer is waiting when the loader goes away: nothing may reach it.
TEST_F(LoaderTest, LoaderDestroyedBeforeTheAnswer) {
    server.route("/late", {200, "late"});
    server.route("/late.png", {200, pngBytes(2, 2)});
    auto text = rt::make<rt::TextLoader>();
    text->load(server.url("/late"));
    auto pic = rt::make<rt::PictureLoader>();
    pic->load(server.url("/late.png"));
    waitForAnswers(server, 2);
    // No tick has run since the loads began, so both answers are still undelivered when the
    // references are dropped. The test has no expectation after this; it passes if the ticks below
    // run without a crash.
    text.reset();
    pic.reset();
    tickFor(50);
}

// Unloading the module that started a load drops its answer, also for listeners that
// belong to the application.
TEST_F(LoaderTest, ClosingTheScopeThatStartedALoadDropsItsAnswer) {
    server.route("/feed", {200, "<data/>"});
    auto text = rt::make<rt::TextLoader>();
    auto pic = rt::make<rt::PictureLoader>();
    Heard heardText, heardPic;
    heardText.listen(*text);
    heardPic.listen(*pic);
    auto scope = std::make_shared<rt::Scope>("module");
    {
        // Only the two load calls run under the guard. The loaders and listeners were made outside
        // it, so what counts is the scope that was current when the load started.
        rt::ScopeGuard g(scope);
        text->load(server.url("/feed"));
        // The body is not a picture, which does not matter here: even an ioError would be recorded
        // and fail the test.
        pic->load(server.url("/feed"));
    }
    waitForAnswers(server, 2);
    scope->close();
    tickFor(50);
    EXPECT_TRUE(heardText.types.empty());
    EXPECT_TRUE(heardPic.types.empty());
}

TEST_F(LoaderTest, CloseAbandonsALoadInFlight) {
    // The server's delay loop ends early when the client hangs up or the server is stopped, so the
    // 2000 ms need not be waited out.
    server.route("/slow", {200, "x", 2000});
    auto text = rt::make<rt::TextLoader>();
    Heard heard;
    heard.listen(*text);
    text->load(server.url("/slow"));
    tickFor(50);
    text->close();
    EXPECT_FALSE(text->loading());
    tickFor(100);
    // Checked after about 150 ms of ticking, well before the reply is due, so closing must not
    // itself be announced as an ioError or any other event.
    EXPECT_TRUE(heard.types.empty());
}

TEST(UrlJoin, ServerPathsJoinTheBaseAddress) {
    // Exactly one slash joins the two parts, whether the base, the path or neither brings one, and
    // a path that is already a full address replaces the base altogether.
    struct Case {
        const char *base, *path, *expected;
    } cases[] = {
        {"https://h/x/", "vessa/a.xml", "https://h/x/vessa/a.xml"},
        {"https://h/x", "vessa/a.xml", "https://h/x/vessa/a.xml"},
        {"https://h/", "/vessa/a.xml", "https://h/vessa/a.xml"},
        {"https://h/", "http://other/b.png", "http://other/b.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::joinUrl(c.base, c.path), c.expected);
    // Compared with a join on the same base, so the check does not depend on what address
    // VESSA_PROMO_BASE is set to.
    EXPECT_EQ(rt::promoUrl("vessa/promoExit.xml"), rt::joinUrl(VESSA_PROMO_BASE, "vessa/promoExit.xml"));
}

}  // namespace
