/*
 * Feeds argument lists to the option parser and checks either the error text or the options that
 * come out. The environment value and the built-in assets folder are passed in as plain
 * parameters, so the tests need not change the environment of the test process. A result is first
 * asked whether it is ok(); its error is compared by fragment, its options by field.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

// args holds no program name. A null env stands for a variable that is not set, as distinct from
// one set to an empty string.
app::ParseResult parse(std::vector<std::string> args, const char* env = nullptr) {
    return app::parseOptions(args, "/built/in/assets", env);
}

TEST(AppOptions, RefusesBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // The rows cover unknown words, missing values, unusable values and options that do not go
    // together. Numbers must use up the whole word, so "3s" is refused, and the long seed is
    // refused because it exceeds 64 bits. Module names with ".." or a slash are refused, which
    // keeps them from acting as paths.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"stray"}, "unexpected argument stray"},
        {{"--seconds"}, "--seconds needs"},
        {{"--seconds", "-1"}, "not a usable number"},
        {{"--seconds", "nan"}, "not a usable number"},
        {{"--seconds", "3s"}, "not a usable number"},
        {{"--seed", "-4"}, "--seed: not a whole number"},
        {{"--seed", "99999999999999999999999"}, "--seed: not a whole number"},
        {{"--module", "../etc"}, "not a module name"},
        {{"--module", "a/b"}, "not a module name"},
        {{"--module", ""}, "not a module name"},
        {{"--storyboard", "Demo"}, "needs --out"},
        {{"--storyboard", "..", "--out", "x.png"}, "not a module name"},
        {{"--out", "x.png"}, "--out belongs to --storyboard"},
        {{"--script", "s.txt"}, "--script needs --headless"},
        {{"--screenshot", "s.png"}, "--screenshot needs --headless"},
        {{"--draw-every-frame"}, "--draw-every-frame needs --headless"},
        {{"--headless", "--fullscreen"}, "--fullscreen is for the window"},
        {{"--headless", "--check"}, "exclude each other"},
        {{"--assets"}, "--assets needs a folder"},
        {{"--promo-base", "file:///etc/"}, "not an http or https address"},
        {{"--promo-base", "ftp://h/"}, "not an http or https address"},
        {{"--promo-base"}, "--promo-base needs"},
    };
    // Each row needs at least one argument, because the messages below call front() on the list.
    for (const auto& c : cases) {
        auto r = parse(c.args);
        EXPECT_FALSE(r.ok()) << c.args.front();
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.args.front() << " -> " << r.error;
    }
}

TEST(AppOptions, ReadsModesAndValues) {
    // The seed is 2^64 - 1, the largest unsigned 64-bit value; a parser going through a signed
    // number or a double could not return it exactly.
    auto r = parse({"--headless", "--seconds", "2.5", "--seed", "18446744073709551615", "--script", "s.txt",
                    "--screenshot", "end.png", "--module", "Orlavine", "--trace", "--strict", "--data-dir", "/d",
                    "--draw-every-frame"});
    // ASSERT rather than EXPECT, since seconds and seed are dereferenced below and must hold
    // values.
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_EQ(o.mode, app::Mode::Headless);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(*o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshot, "end.png");
    EXPECT_EQ(o.module, "Orlavine");
    EXPECT_TRUE(o.trace && o.strict);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_TRUE(o.drawEveryFrame);

    // Without a mode option the window mode applies, and --seconds is accepted there too, unlike
    // --script or --screenshot.
    auto w = parse({"--fullscreen", "--seconds", "1"});
    ASSERT_TRUE(w.ok());
    EXPECT_EQ(w.options.mode, app::Mode::Window);
    EXPECT_TRUE(w.options.fullscreen);

    // The symbol after the module name is optional: "Root" is taken as the symbol, but in the
    // second call "--out" follows directly and the symbol stays empty.
    auto sb = parse({"--storyboard", "Demo", "Root", "--out", "sheet.png"});
    ASSERT_TRUE(sb.ok()) << sb.error;
    EXPECT_EQ(sb.options.storyboardModule, "Demo");
    EXPECT_EQ(sb.options.storyboardSymbol, "Root");
    auto sbRoot = parse({"--storyboard", "Demo", "--out", "sheet.png"});
    ASSERT_TRUE(sbRoot.ok());
    EXPECT_EQ(sbRoot.options.storyboardSymbol, "");

    // Help wins over another mode, even one named before it, where --headless with --check is an
    // error.
    EXPECT_EQ(parse({"--check", "--help"}).options.mode, app::Mode::Help);
}

// Each line takes away one source: the option beats the environment, which beats the built-in
// folder. An empty variable counts as not set.
TEST(AppOptions, AssetsFolderComesFromOptionThenEnvironmentThenBuild) {
    EXPECT_EQ(parse({"--assets", "/a"}, "/env").options.assets, "/a");
    EXPECT_EQ(parse({}, "/env").options.assets, "/env");
    EXPECT_EQ(parse({}, "").options.assets, "/built/in/assets");
    EXPECT_EQ(parse({}).options.assets, "/built/in/assets");
}

TEST(AppOptions, HelpNamesEveryOption) {
    std::string help = app::helpText();
    // This list is kept by hand, so a new option is checked only once it is added here.
    for (const char* opt : {"--fullscreen", "--headless", "--seconds", "--script", "--screenshot", "--data-dir",
                            "--seed", "--module", "--trace", "--strict", "--assets", "--check", "--storyboard",
                            "--out", "--help", "--draw-every-frame"})
        EXPECT_NE(help.find(opt), std::string::npos) << opt;
}

}  // namespace
