// The lifecycle: back key and its cancellation, exit, activate and deactivate.
#include <gtest/gtest.h>

#include "platform/render/SvgGraphic.h"
#include "runtime/Runtime.h"
#include "runtime/services/BuildSettings.h"
#include "runtime/services/Lifecycle.h"
#include "runtime/services/Store.h"
#include "services/TempDir.h"

namespace {

// The folder comes first because the runtime and the store are built from its path, and members
// are initialised in the order they are declared.
class LifecycleTest : public ::testing::Test {
protected:
    svctest::TempDir dir;
    rt::Runtime runtime{std::make_shared<rt::FolderAssets>(dir.path()), std::make_shared<plat::SvgFactory>()};
    std::shared_ptr<rt::Store> store = rt::Store::open(dir.path());
    std::shared_ptr<rt::Lifecycle> life = rt::make<rt::Lifecycle>(runtime);

    // The lifecycle gets only the runtime, so the store has to be registered there for exit and
    // deactivation to write it.
    void SetUp() override { runtime.setService<rt::Store>(store); }
    // Opens a second store on the same folder, so it sees what has reached the disk and not what
    // the first holds in memory.
    bool storedOnDisk(const std::string& key) { return rt::Store::open(dir.path())->has(key); }
};

TEST_F(LifecycleTest, BackKeyExitsUnlessAListenerCancelsIt) {
    for (bool cancel : {true, false}) {
        // An exit request stays on its runtime, so each pass needs a new one. backKey() returns
        // true when a listener cancelled the key, and only an uncancelled key asks for the exit.
        rt::Runtime fresh{std::make_shared<rt::FolderAssets>(dir.path()), std::make_shared<plat::SvgFactory>()};
        auto lifecycle = rt::make<rt::Lifecycle>(fresh);
        int heard = 0;
        fresh.stage()->on(rt::ev::KEY_DOWN, [&](rt::Event& e) {
            ++heard;
            EXPECT_EQ(e.key, rt::Key::Back);
            if (cancel) e.preventDefault();
        });
        EXPECT_EQ(lifecycle->backKey(), cancel);
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(fresh.exitRequested(), !cancel) << "cancel " << cancel;
    }
}

TEST_F(LifecycleTest, ExitWritesTheStoreAtOnce) {
    store->setInt("punctaj", 30);
    // No tick runs between the change and the check, so exit() itself has to do the writing.
    life->exit();
    EXPECT_TRUE(runtime.exitRequested());
    EXPECT_TRUE(storedOnDisk("punctaj"));
}

TEST_F(LifecycleTest, DeactivateWritesTheStoreAndEventsFollowStateChanges) {
    std::vector<std::string> heard;
    life->on(rt::ev::ACTIVATE, [&](rt::Event& e) { heard.push_back(e.type); });
    life->on(rt::ev::DEACTIVATE, [&](rt::Event& e) {
        heard.push_back(e.type);
        // This value is set during the event and must still reach the disk, so the store is
        // written after the listeners have run.
        store->setBool("written-while-leaving", true);
    });
    store->setInt("l1", 2);
    life->notifyActivate();  // already active: nothing
    life->notifyDeactivate();
    EXPECT_TRUE(storedOnDisk("l1"));
    EXPECT_TRUE(storedOnDisk("written-while-leaving"));
    life->notifyDeactivate();  // minimised after losing focus: still one event
    life->notifyActivate();
    EXPECT_EQ(heard, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST_F(LifecycleTest, KeepAwakeAndVolumeReachTheirHooks) {
    std::vector<bool> awake;
    std::vector<double> volumes;
    life->setKeepAwakeHook([&](bool on) { awake.push_back(on); });
    life->setVolumeHook([&](double v) { volumes.push_back(v); });
    life->setKeepAwake(true);
    life->setGlobalVolume(0);
    life->setGlobalVolume(7);
    EXPECT_TRUE(runtime.settings().keepAwake);
    EXPECT_EQ(awake, std::vector<bool>{true});
    // The volume hook is called with the current value, 1, as soon as it is set; then come 0, and
    // 7 limited to 1. The keep-awake hook hears only the later change.
    EXPECT_EQ(volumes, (std::vector<double>{1, 0, 1}));
    EXPECT_EQ(rt::Lifecycle::appId(), rt::build::kAppId);
}

}  // namespace
