#pragma once
// What the more-games panel and the exit dialog share: three game tiles filled from a
// promotion feed on the server (the packaged copy when the server fails or answers with
// no usable feed) with pictures from the server (the packaged pictures when the third one
// fails), each tile opening the store link the feed gives it.
#include <optional>
#include <string>
#include <vector>

#include "runtime/Clip.h"
#include "runtime/services/PictureLoader.h"
#include "runtime/services/TextLoader.h"
#include "runtime/services/Xml.h"

class PromoPanel : public rt::Clip {
public:
    struct Sources {
        std::string serverFeed;     // path on the promotion server
        std::string packagedFeed;   // application file
        std::string serverPicture;  // prefix of "<prefix>N.png" on the server
        std::string packagedPicture;
    };

    std::optional<rt::XmlDocument> xmlContent;  // none until a feed has been parsed
    std::shared_ptr<rt::TextLoader> ldr;
    std::shared_ptr<rt::PictureLoader> myLoader;  // the loader of the third server picture
    std::vector<rt::ClipPtr> _arrFoto;

protected:
    // Starts fetching the feed and the pictures into the tiles joc1..joc3.
    void startTiles(const Sources& sources);

private:
    void feedLoaded(rt::Event& e);
    void feedFailed(rt::Event& e);
    void usePackagedFeed(const std::string& why);
    void packagedFeedLoaded(rt::Event& e);
    void thirdPictureFailed(rt::Event& e);
    void openTile(rt::Event& e);
    void parseFeed(const std::string& text);

    Sources sources_;
};

// Parses a feed; traces and answers nothing when it is not a usable document.
std::optional<rt::XmlDocument> parsePromoFeed(const std::string& text);
// Hands a store link of the feed to the system's link opener, if there is one.
void openPromoLink(const std::optional<rt::XmlDocument>& feed, const std::string& path);
