/*
 * Checks how node properties become text and how that text is compared with a wanted value,
 * including the answer for a node that is not there.
 */
#include <gtest/gtest.h>

#include "app/Probe.h"

namespace {

TEST(AppProbe, FormatsNumbersShortAndStable) {
    struct Case {
        double v;
        const char* text;
    };
    // At most three decimals are kept and trailing zeros dropped. A value that rounds to zero
    // loses its sign, so -0.0001 gives "0", and 1e6 is written without an exponent.
    const Case cases[] = {{100, "100"}, {0.5, "0.5"}, {-12.125, "-12.125"}, {1.0 / 3, "0.333"},
                          {-0.0001, "0"},  {2.9999, "3"},  {1e6, "1000000"}};
    for (const auto& c : cases) EXPECT_EQ(app::formatNumber(c.v), c.text) << c.v;
}

TEST(AppProbe, MatchesValuesByTheirKind) {
    using P = app::Property;
    struct Case {
        P p;
        const char* actual;
        const char* wanted;
        bool match;
    };
    // Numbers match within a small tolerance: a gap of 0.0003 passes, 0.01 does not. Text and
    // labels must be identical, down to the double space.
    const Case cases[] = {
        {P::X, "100.333", "100.3333", true}, {P::X, "100", "100.01", false}, {P::Alpha, "0.5", ".5", true},
        {P::Frame, "3", "3", true},          {P::Frame, "3", "03", true},    {P::Frame, "3", "4", false},
        {P::Visible, "true", "1", true},     {P::Exists, "false", "0", true}, {P::Visible, "true", "false", false},
        {P::Label, "intro", "intro", true},  {P::Text, "a b", "a  b", false}, {P::Label, "", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::matches(c.p, c.actual, c.wanted), c.match)
            << app::propertyName(c.p) << " " << c.actual << " vs " << c.wanted;
}

TEST(AppProbe, MissingNodeAnswersOnlyExists) {
    EXPECT_EQ(*app::readProperty(nullptr, app::Property::Exists).value, "false");
    auto r = app::readProperty(nullptr, app::Property::X);
    EXPECT_FALSE(r.value);
    EXPECT_FALSE(r.error.empty());
}

}  // namespace
