#pragma once
// The promotion panel: one large picture of another game from the promotion server. At
// start-up it is also the gate of the title screen: within 5 seconds it answers "TRUE"
// (the panel may be shown) or "FALSE"; closing it says "EXIT".
#include <optional>
#include <string>

#include "runtime/Clip.h"
#include "runtime/Timer.h"
#include "runtime/services/PictureLoader.h"
#include "runtime/services/TextLoader.h"
#include "runtime/services/Xml.h"

class interstitialaAs : public rt::Clip {
public:
    interstitialaAs();
    // False when the feed advertises the very game that is running.
    bool verifyAppID(const std::string& appID) const;

    std::optional<rt::XmlDocument> xmlContent;
    std::shared_ptr<rt::TextLoader> ldr;
    std::shared_ptr<rt::PictureLoader> myLoader;
    std::shared_ptr<rt::Timer> timpI;

private:
    void addStage(rt::Event& e);
    void pictureArrived(rt::Event& e);
    void feedSettled(rt::Event& e);
    void stopWaitingForFeed();
    void answer();
    void giveUp(rt::Event& e);
    void openLink(rt::Event& e);
    void closePanel(rt::Event& e);

    bool started_ = false;
    bool linkOpen_ = true;
};
