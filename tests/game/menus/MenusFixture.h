#pragma once
// The main module loaded in a headless game with recording ad, analytics and link
// clients, and a network that never answers (the promotion panel then answers "FALSE" at
// 5 s, or a test answers for it). Everything is clicked through the real hit testing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/StartTamsel.h"
#include "game/reusables/VarClass.h"
#include "harness/GameHarness.h"
#include "runtime/Lookup.h"
#include "runtime/Runtime.h"
#include "runtime/services/HttpFetcher.h"
#include "runtime/services/Store.h"
#include "runtime/sound/SoundSystem.h"
#include "services/RecordingServices.h"
#include "game/specialized/Tamsel.h"
#include "game/specialized/Tamsel_main.h"
#include "game/specialized/Tamsel_scF.h"

namespace menustest {

// A network where nothing ever comes back.
class SilentFetcher : public rt::HttpFetcher {
public:
    void fetch(Request) override {}
};

template <class T>
size_t countChildren(const rt::Container& c) {
    size_t n = 0;
    for (auto& k : c.children())
        if (std::dynamic_pointer_cast<T>(k)) ++n;
    return n;
}

// The newest controller of a kind on the root, or null.
template <class T>
std::shared_ptr<T> newest(const rt::Container& c) {
    for (auto it = c.children().rbegin(); it != c.children().rend(); ++it)
        if (auto t = std::dynamic_pointer_cast<T>(*it)) return t;
    return nullptr;
}

class MenusFixture : public ::testing::Test {
public:
    explicit MenusFixture(const std::string& assetsDir = VESSA_ASSETS_DIR)
        : h(std::make_unique<harness::GameHarness>(1, assetsDir)) {}

    void SetUp() override {
        reusables::VarClass::reset();
        runtime().setService<rt::HttpFetcher>(std::make_shared<SilentFetcher>());
        runtime().setService<rt::AdClient>(ads);
        runtime().setService<rt::AnalyticsClient>(analytics);
        runtime().setService<rt::LinkOpener>(links);
    }
    void TearDown() override { reusables::VarClass::reset(); }

    // Loads the main module; the title waits for the promotion panel's answer.
    void startMain() {
        loader = h->loadModule("main");
        ASSERT_TRUE(loader && loader->loaded());
        root = loader->content();
        start = std::dynamic_pointer_cast<StartTamsel>(root);
        ASSERT_TRUE(start) << "the document class of main";
    }
    // The promotion panel answers (as it does, bubbling from itself).
    void answer(const std::string& type) {
        rt::ScopeGuard g(loader->moduleScope());
        rt::Event e(type, true);
        promoPanel()->dispatchEvent(e);
    }
    // Start-up up to the main menu, the panel allowing itself (TRUE) or not.
    void toMenu(const std::string& type = "FALSE") {
        startMain();
        answer(type);
        h->ticks(1);
        ASSERT_EQ(root->currentFrame(), 2);
    }
    void toChooser(const std::string& type = "FALSE") {
        toMenu(type);
        ASSERT_TRUE(h->press("main/btn_playGame"));
        h->ticks(1);
        ASSERT_EQ(root->currentFrame(), 3);
    }
    // Presses a level button and runs the clock until its module is in mcLoad.
    std::shared_ptr<specialized::Tamsel_main> startLevel(const std::string& button) {
        auto chooser = newest<specialized::Tamsel_main>(*root);
        EXPECT_TRUE(h->press("main/" + button));
        EXPECT_EQ(root->currentFrame(), 4);
        h->until([&] { return chooser->_currTarget != nullptr; }, 5000);
        return chooser;
    }
    // The level says it is done, from inside its content.
    void finishLevel(const std::shared_ptr<specialized::Tamsel_main>& chooser) {
        auto content = std::dynamic_pointer_cast<rt::Container>(chooser->_currTarget);
        ASSERT_TRUE(content);
        rt::DisplayPtr inside = content->numChildren() ? content->childAt(content->numChildren() - 1) : content;
        rt::ScopeGuard g(chooser->loader->moduleScope());
        rt::Event e("finGame", true);
        inside->dispatchEvent(e);
    }

    rt::ClipPtr promoPanel() { return std::dynamic_pointer_cast<rt::Clip>(clip("mcInter")->childAt(0)); }
    rt::ClipPtr moreGamesPanel() { return std::dynamic_pointer_cast<rt::Clip>(clip("moregames")->childAt(0)); }

    // Clicks a node (not reachable by a module path) where the real hit test finds it.
    // Like the harness's clicks, it lets what a tap has only just opened settle first.
    void clickNode(const rt::DisplayObject& node) {
        ASSERT_TRUE(reachable(node)) << rt::pathOf(node) << " cannot be hit where it is drawn";
        rt::Rect r = node.getBounds();
        rt::Point p{r.x + r.width / 2, r.y + r.height / 2};
        if (double wait = runtime().settlingMsAt(p.x, p.y); wait > 0) h->advanceMs(wait);
        runtime().pointerMove(p.x, p.y);
        runtime().pointerDown(p.x, p.y);
        runtime().pointerUp(p.x, p.y);
    }
    bool reachable(const rt::DisplayObject& node) {
        rt::Rect r = node.getBounds();
        auto* hit = runtime().stage()->hitTarget({r.x + r.width / 2, r.y + r.height / 2});
        auto* c = dynamic_cast<const rt::Container*>(&node);
        return hit && (hit == &node || (c && c->contains(hit)));
    }

    rt::ClipPtr clip(const std::string& path) { return rt::need(*root, path); }
    rt::Store& store() { return *runtime().service<rt::Store>(); }
    rt::Runtime& runtime() { return h->runtime(); }
    rt::SoundSystem& sound() { return rt::SoundSystem::of(runtime()); }
    size_t playing(const std::string& name) {
        size_t n = 0;
        for (auto& ch : sound().channels())
            if (ch->playing() && ch->soundName() == name) ++n;
        return n;
    }
    // The banner calls since start-up (init and the smart banner request left out).
    std::vector<std::string> bannerCalls() const {
        std::vector<std::string> out;
        for (auto& c : ads->calls)
            if (c.rfind("banner ", 0) == 0) out.push_back(c);
        return out;
    }

    std::shared_ptr<svctest::RecordingAdClient> ads = rt::make<svctest::RecordingAdClient>();
    std::shared_ptr<svctest::RecordingAnalytics> analytics = std::make_shared<svctest::RecordingAnalytics>();
    std::shared_ptr<svctest::RecordingLinkOpener> links = std::make_shared<svctest::RecordingLinkOpener>();
    std::unique_ptr<harness::GameHarness> h;
    rt::ModuleLoaderPtr loader;
    rt::ClipPtr root;
    std::shared_ptr<StartTamsel> start;
};

// One more game inside a test, for tables of cases that each need a fresh start.
struct MenusRun : MenusFixture {
    MenusRun() { SetUp(); }
    ~MenusRun() override { TearDown(); }
    void TestBody() override {}
};

}  // namespace menustest
