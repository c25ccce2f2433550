/*
 * Fills three game tiles from the network, with packaged files to fall back on. The feed ends up
 * in xmlContent, which openTile reads only when a tile is clicked, while the pictures load
 * straight into each tile's mc clip. The two fall back independently, so a packaged feed can sit
 * beside server pictures. ldr holds the current feed download; its listeners come off before the
 * packaged load replaces it.
 */
#include "game/PromoPanel.h"

#include "runtime/Lookup.h"
#include "runtime/Runtime.h"
#include "runtime/Trace.h"
#include "runtime/services/LinkOpener.h"
#include "runtime/services/Url.h"

std::optional<rt::XmlDocument> parsePromoFeed(const std::string& text) {
    std::string error;
    auto doc = rt::XmlDocument::parse(text, error);
    if (!doc) rt::trace("promotion feed not usable: " + error);
    return doc;
}

void openPromoLink(const std::optional<rt::XmlDocument>& feed, const std::string& path) {
    if (!feed) return;  // pressed before the feed was parsed
    auto link = feed->text(path);
    if (!link || link->empty()) return;
    auto opener = rt::Runtime::get().service<rt::LinkOpener>();
    if (!opener) {
        rt::trace("no link opener for " + *link);
        return;
    }
    opener->open(*link);
}

void PromoPanel::startTiles(const Sources& sources) {
    sources_ = sources;
    _arrFoto.clear();
    // The order matters: picture n goes to index n - 1, so joc1 must be at 0. Clearing first keeps
    // a repeated call from leaving six entries.
    for (const char* name : {"joc1", "joc2", "joc3"}) _arrFoto.push_back(rt::need<rt::Clip>(*this, name));

    ldr = rt::make<rt::TextLoader>();
    ldr->on(rt::ev::COMPLETE, this, &PromoPanel::feedLoaded);
    ldr->on(rt::ev::IO_ERROR, this, &PromoPanel::feedFailed);
    ldr->load(rt::promoUrl(sources_.serverFeed));

    for (int n = 1; n <= 3; ++n) {
        auto& tile = _arrFoto[n - 1];
        auto loader = rt::make<rt::PictureLoader>();
        rt::need<rt::Clip>(*tile, "mc")->addChild(loader);
        if (n == 3) {
            // Only the last picture decides: if it fails the server is taken to be away.
            myLoader = loader;
            loader->on(rt::ev::IO_ERROR, this, &PromoPanel::thirdPictureFailed);
        }
        // The number is appended to the prefix: for n = 2 a prefix "a/p" asks for "a/p2.png".
        loader->load(rt::promoUrl(sources_.serverPicture + std::to_string(n) + ".png"));
        tile->on(rt::ev::CLICK, this, &PromoPanel::openTile);
    }
}

namespace {
// What a tile needs of a feed: its store link.
bool hasTileLinks(const rt::XmlDocument& doc) {
    // One non-empty link is enough. A feed with only PROMO2 filled in is accepted, and clicks on
    // the other two tiles then do nothing.
    for (const char* path : {"GAME/PROMO1/link", "GAME/PROMO2/link", "GAME/PROMO3/link"})
        if (auto link = doc.text(path); link && !link->empty()) return true;
    return false;
}
}  // namespace

// An answer that came but is not a usable feed (a portal's page, another document) is a
// failed download: the packaged copy is used, or every tile would stay dead.
void PromoPanel::feedLoaded(rt::Event&) {
    ldr->off(rt::ev::COMPLETE, this, &PromoPanel::feedLoaded);
    ldr->off(rt::ev::IO_ERROR, this, &PromoPanel::feedFailed);
    std::string why;
    auto doc = parsePromoFeed(ldr->data());
    // The link test runs only when doc holds a document, so the dereference is valid; why stays
    // empty only for a usable feed.
    if (!doc) why = "not usable as a feed";
    else if (!hasTileLinks(*doc)) why = "a document with no tile links";
    if (why.empty()) {
        xmlContent = std::move(doc);
        return;
    }
    usePackagedFeed(why);
}

void PromoPanel::feedFailed(rt::Event& e) {
    ldr->off(rt::ev::COMPLETE, this, &PromoPanel::feedLoaded);
    ldr->off(rt::ev::IO_ERROR, this, &PromoPanel::feedFailed);
    usePackagedFeed(e.text);
}

void PromoPanel::usePackagedFeed(const std::string& why) {
    rt::trace("promotion feed from the server failed (" + why + "), using " + sources_.packagedFeed);
    ldr = rt::make<rt::TextLoader>();
    // Without a COMPLETE from this load xmlContent keeps its earlier value, and openPromoLink
    // ignores clicks while that is empty.
    ldr->on(rt::ev::COMPLETE, this, &PromoPanel::packagedFeedLoaded);
    ldr->load(sources_.packagedFeed);
}

void PromoPanel::packagedFeedLoaded(rt::Event&) {
    ldr->off(rt::ev::COMPLETE, this, &PromoPanel::packagedFeedLoaded);
    parseFeed(ldr->data());
}

void PromoPanel::parseFeed(const std::string& text) {
    // Assigned only on success, so a bad document never wipes out a feed that was parsed before.
    if (auto doc = parsePromoFeed(text)) xmlContent = std::move(doc);
}

void PromoPanel::thirdPictureFailed(rt::Event& e) {
    rt::trace("promotion pictures from the server failed (" + e.text + "), using the packaged ones");
    myLoader->off(rt::ev::IO_ERROR, this, &PromoPanel::thirdPictureFailed);
    for (int n = 1; n <= 3; ++n) {
        auto loader = rt::make<rt::PictureLoader>();
        // All three tiles get a packaged picture, even where server picture 1 or 2 arrived. The
        // new loader is added after the server's, which stays in the clip.
        rt::need<rt::Clip>(*_arrFoto[n - 1], "mc")->addChild(loader);
        loader->load(sources_.packagedPicture + std::to_string(n) + ".png");
    }
}

void PromoPanel::openTile(rt::Event& e) {
    auto* tile = e.currentDisplay();
    if (!tile) return;
    const std::string& name = tile->name();
    if (name == "joc1") openPromoLink(xmlContent, "GAME/PROMO1/link");
    else if (name == "joc2") openPromoLink(xmlContent, "GAME/PROMO2/link");
    else if (name == "joc3") openPromoLink(xmlContent, "GAME/PROMO3/link");
}
