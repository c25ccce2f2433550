#include "game/interstitialaAs.h"

#include <cstdlib>

#include "game/PromoPanel.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Trace.h"
#include "runtime/services/Url.h"

namespace {
// The feed's switch is compared as a number: " 1 " and "1.0" count, "yes" does not.
bool isOne(const std::optional<std::string>& text) {
    if (!text || text->empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text->c_str(), &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
    return end && *end == '\0' && v == 1.0;
}
}  // namespace

interstitialaAs::interstitialaAs() {
    setName("interstitialaAs");  // made by code: give scripts and tests a name to find it by
    on(rt::ev::ADDED_TO_STAGE, this, &interstitialaAs::addStage);
}

void interstitialaAs::addStage(rt::Event&) {
    if (started_) return;
    started_ = true;
    rt::need<rt::Clip>(*this, "btSkip")->setVisible(false);

    // The feed is only read once the picture is here; nothing listens to it before that
    // (unless the picture is here first: then the feed is waited for).
    ldr = rt::make<rt::TextLoader>();
    ldr->load(rt::promoUrl("vessa/promoExit.xml"));

    auto mc = rt::need<rt::Clip>(*this, "mc");
    myLoader = rt::make<rt::PictureLoader>();
    mc->addChild(myLoader);
    myLoader->on(rt::ev::COMPLETE, this, &interstitialaAs::pictureArrived);
    myLoader->on(rt::ev::IO_ERROR, this, &interstitialaAs::giveUp);
    myLoader->load(rt::promoUrl("vessa/interstitiala.png"));

    mc->on(rt::ev::CLICK, this, &interstitialaAs::openLink);
    rt::need<rt::Clip>(*this, "bt_exit")->on(rt::ev::CLICK, this, &interstitialaAs::closePanel);

    timpI = rt::make<rt::Timer>(5000, 1);
    timpI->on(rt::ev::TIMER, this, &interstitialaAs::giveUp);
    timpI->start();
}

void interstitialaAs::pictureArrived(rt::Event&) {
    myLoader->off(rt::ev::COMPLETE, this, &interstitialaAs::pictureArrived);
    // The answer must not depend on which download comes first: a feed still on its way
    // is waited for, within the same time limit.
    if (ldr->loading()) {
        ldr->on(rt::ev::COMPLETE, this, &interstitialaAs::feedSettled);
        ldr->on(rt::ev::IO_ERROR, this, &interstitialaAs::feedSettled);
        return;
    }
    answer();
}

void interstitialaAs::feedSettled(rt::Event&) {
    stopWaitingForFeed();
    answer();
}

void interstitialaAs::stopWaitingForFeed() {
    ldr->off(rt::ev::COMPLETE, this, &interstitialaAs::feedSettled);
    ldr->off(rt::ev::IO_ERROR, this, &interstitialaAs::feedSettled);
}

// The picture is here and the feed has come, failed or was never going to come.
void interstitialaAs::answer() {
    const std::string& text = ldr->data();
    if (text.empty()) {
        xmlContent = rt::XmlDocument();  // failed: an empty document
    } else {
        auto doc = parsePromoFeed(text);
        if (!doc) return;  // the timer gives the answer
        xmlContent = std::move(doc);
    }
    rt::need<rt::Clip>(*this, "bt_exit")->setAlpha(1);
    rt::need<rt::Clip>(*this, "fer_wait")->setVisible(false);
    timpI->stop();
    timpI->off(rt::ev::TIMER, this, &interstitialaAs::giveUp);
    dispatchEvent(isOne(xmlContent->text("GAME/INTER/app")) ? "TRUE" : "FALSE", true);
}

void interstitialaAs::giveUp(rt::Event&) {
    myLoader->off(rt::ev::COMPLETE, this, &interstitialaAs::pictureArrived);
    myLoader->off(rt::ev::IO_ERROR, this, &interstitialaAs::giveUp);
    stopWaitingForFeed();  // a feed that comes after the time limit changes nothing
    linkOpen_ = false;
    // The timer keeps running: after a picture error a second "FALSE" comes at 5 s.
    dispatchEvent("FALSE", true);
}

void interstitialaAs::openLink(rt::Event&) {
    if (linkOpen_) openPromoLink(xmlContent, "GAME/INTER/link");
}

void interstitialaAs::closePanel(rt::Event&) {
    rt::need<rt::Clip>(*this, "bt_exit")->off(rt::ev::CLICK, this, &interstitialaAs::closePanel);
    dispatchEvent("EXIT", true);
}

bool interstitialaAs::verifyAppID(const std::string& appID) const {
    if (!xmlContent) return true;
    auto advertised = xmlContent->text("GAME/INTER/appID");
    return !(advertised && *advertised == appID);
}

RT_REGISTER_CLASS(interstitialaAs, "interstitialaAs");
