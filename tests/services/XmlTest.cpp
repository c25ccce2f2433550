// XML documents and their child-path queries.
#include <gtest/gtest.h>

#include "runtime/services/Xml.h"

namespace {

// Each oddity here backs a row in the path test: PROMO2 appears twice and its first link is
// surrounded by line breaks, the CDATA holds a bare ampersand, and a comment precedes the appID
// text.
const char* kFeed = R"(<?xml version="1.0" encoding="utf-8"?>
<data>
  <GAME>
    <PROMO1><link>market://details?id=one</link></PROMO1>
    <PROMO2><link>
        market://details?id=two
    </link></PROMO2>
    <PROMO2><link>market://details?id=second-match</link></PROMO2>
    <INTER>
      <link><![CDATA[market://details?id=inter&x=1]]></link>
      <app>1</app>
      <appID><!-- who --> air.ro.other</appID>
      <empty/>
    </INTER>
  </GAME>
</data>)";

TEST(XmlQueries, PathsFromTheRootElement) {
    std::string error;
    auto doc = rt::XmlDocument::parse(kFeed, error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->rootName(), "data");
    // An empty optional means the path matched nothing, while an empty string means the element
    // exists without text, as with GAME/INTER/empty.
    struct Case {
        const char* path;
        std::optional<std::string> expected;
    } cases[] = {
        {"GAME/PROMO1/link", "market://details?id=one"},
        {"GAME/PROMO2/link", "market://details?id=two"},  // first match, trimmed
        {"GAME/INTER/link", "market://details?id=inter&x=1"},
        {"GAME/INTER/app", "1"},
        {"GAME/INTER/appID", "air.ro.other"},
        {"GAME/INTER/empty", ""},
        {"GAME/PROMO3/link", std::nullopt},
        {"GAME/INTER/link/deeper", std::nullopt},
        {"data/GAME", std::nullopt},  // paths start below the root
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(doc->text(c.path), c.expected) << c.path;
    EXPECT_TRUE(doc->has("GAME/INTER"));
    EXPECT_FALSE(doc->has("GAME/PROMO9"));
}

TEST(XmlQueries, EmptyAndMalformedTextsAreParseErrors) {
    // Besides broken markup, this covers a declaration without a root element and two roots side
    // by side, both of which must fail.
    for (const char* text : {"", "   \n", "<data><GAME></data>", "not xml at all", "<data>", "<?xml version='1.0'?>",
                             "<a></a><b></b>"}) {
        // Declared inside the loop so that a message from an earlier text cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(rt::XmlDocument::parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(XmlQueries, OversizedTextIsRefused) {
    // The filler alone is kMaxBytes long and the tags add 13 more, so this well-formed text can be
    // refused only for its size.
    std::string text = "<data>" + std::string(rt::XmlDocument::kMaxBytes, 'x') + "</data>";
    std::string error;
    EXPECT_FALSE(rt::XmlDocument::parse(text, error));
}

TEST(XmlQueries, EmptyDocumentAnswersNothing) {
    // Never parsed: queries must still be answerable, with no text and an empty root name.
    rt::XmlDocument doc;
    EXPECT_EQ(doc.text("GAME/INTER/app"), std::nullopt);
    EXPECT_EQ(doc.rootName(), "");
}

}  // namespace
