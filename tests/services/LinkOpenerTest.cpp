// The link opener hands on only store and web links.
#include <gtest/gtest.h>

#include "runtime/Trace.h"
#include "services/RecordingServices.h"

namespace {

// The scheme is matched without regard to case, but a known scheme is not enough: a link with
// nothing after it, one holding a line break and one over 3000 characters long are all turned
// down.
TEST(LinkOpenerFilter, OnlyStoreAndWebLinksAreHandedOn) {
    struct Case {
        std::string url;
        bool passes;
    } cases[] = {
        {"market://details?id=ro.studio.lumea", true},
        {"https://example.org/page", true},
        {"http://example.org/", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan#Intent;end", false},
        {"ftp://example.org/x", false},
        {"tel:123", false},
        {"/usr/bin/xterm", false},
        {"example.org", false},
        {"", false},
        {"market:", false},
        {"https://example.org/\n; rm -rf ~", false},
        {"https://example.org/" + std::string(3000, 'a'), false},
    };
    for (const auto& c : cases) {
        // A new opener for each row keeps the count of links handed on to this row alone.
        svctest::RecordingLinkOpener opener;
        EXPECT_EQ(opener.open(c.url), c.passes) << c.url;
        EXPECT_EQ(opener.opened.size(), c.passes ? 1u : 0u) << c.url;
    }
}

TEST(LinkOpenerFilter, LinkTheSystemCannotOpenIsTracedAndIgnored) {
    svctest::RecordingLinkOpener opener;
    opener.refuse = true;
    // The trace log is shared by the whole process, so an earlier message could otherwise satisfy
    // the check below. The link itself passes the filter; it is the refusal that makes open()
    // return false.
    rt::clearTraceLog();
    EXPECT_FALSE(opener.open("market://details?id=x"));
    EXPECT_TRUE(rt::traceContains("could not be opened"));
}

}  // namespace
