// The interpreter in-process, where the game's services can be looked at directly.
#include <gtest/gtest.h>

#include <sstream>

#include "FixtureModule.h"
#include "app/ScriptRunner.h"
#include "harness/GameHarness.h"
#include "runtime/services/Accelerometer.h"
#include "runtime/services/Store.h"

namespace {

// The harness starts without a module here; tests that need "Fix" load it themselves. out gathers
// the printed lines of each run() in a test.
struct AppScriptRunTest : ::testing::Test {
    apptest::FixtureAssets assets;
    harness::GameHarness h{3, assets.dir()};
    std::ostringstream out;

    app::ScriptResult run(const std::string& text) {
        app::Script s;
        app::ScriptError e;
        // ASSERT cannot be used in a function that returns a value, so a parse error is recorded
        // as a failure and the run still goes ahead with what s holds. The name "t" is what
        // messages such as "t:3:" begin with.
        EXPECT_TRUE(app::parseScript(text, "t", s, e)) << e.str();
        return app::runScript(s, h.driver(), out);
    }
};

TEST_F(AppScriptRunTest, StoreAndTiltReachTheAttachedServices) {
    auto store = h.runtime().service<rt::Store>();
    ASSERT_TRUE(store);
    store->setInt("punctaj", 30);
    store->setBool("sunet", true);
    store->setInts("scoruri", {10, 20});
    auto r = run("store\nstore punctaj\nstore nimic\ntilt 0.25 -0.5\nexpect store punctaj 30\n"
                 "expect store scoruri [10,20]\nexpect store nimic (absent)\n");
    EXPECT_EQ(r.status, 0) << r.message;
    // A bare store command lists the keys sorted, not in the order they were set: sunet was set
    // before scoruri but comes last. A key that was not set reads as "(absent)".
    EXPECT_EQ(out.str(), "punctaj=30\nscoruri=[10,20]\nsunet=true\npunctaj=30\nnimic=(absent)\n");
    auto accel = h.runtime().service<rt::Accelerometer>();
    EXPECT_DOUBLE_EQ(accel->x(), 0.25);
    EXPECT_DOUBLE_EQ(accel->y(), -0.5);
}

TEST_F(AppScriptRunTest, UntilWaitsForLoadingAndStopsOnTheFirstFailure) {
    h.app().loadModule("Fix");
    auto r = run("until Fix exists true 500\nexpect Fix/dog x 400\nexpect Fix/dog y 1\nprint Fix/dog\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.message, "t:3: expected Fix/dog y \"1\", got \"100\"");
    EXPECT_EQ(out.str(), "");  // nothing after the failure ran
}

TEST_F(AppScriptRunTest, StoreExpectationNamesWhatItFound) {
    h.runtime().service<rt::Store>()->setInt("l2", 1);
    auto r = run("expect store l2 1\nexpect store l2 2\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.message, "t:2: expected store l2 \"2\", got \"1\"");
}

TEST_F(AppScriptRunTest, UncancelledBackKeyEndsTheRun) {
    h.app().loadModule("Fix");
    // No handler cancels the back key, so it asks for an exit and the run ends with status 0. The
    // print after it names a clip that Fix does not have.
    auto r = run("frames 2\nkey back\nprint Fix/nothing_here\n");
    EXPECT_EQ(r.status, 0) << r.message;
    EXPECT_TRUE(h.runtime().exitRequested());
}

}  // namespace
