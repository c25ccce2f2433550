#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"

using namespace rt;

namespace {

// A document class that starts one of everything the module can own.
struct Busy : Clip {
    static inline std::weak_ptr<Busy> last;
    std::shared_ptr<Timer> timer = rt::make<Timer>(10, 0);
    int frames = 0;
    Busy() {
        last = selfAs<Busy>();
        timer->on(ev::TIMER, this, &Busy::onTimer);
        timer->start();
        on(ev::ENTER_FRAME, this, &Busy::onFrame);
        Runtime::get().stage()->on("shout", this, &Busy::onFrame);  // a listener outside the module
        auto dot = rt::make<Container>();
        addChild(dot);
        Tween::to(dot, 100, {.x = 500});
    }
    void onTimer(Event&) {}
    void onFrame(Event&) { ++frames; }
};
RT_REGISTER_CLASS(Busy, "BusyTest");

struct ModuleScope : ::testing::Test, rtt::RuntimeFixture {
    std::shared_ptr<ModuleLoader> loader = rt::make<ModuleLoader>();
    void SetUp() override {
        rtt::ModuleBuilder mb("Busy");
        auto& root = mb.symbol("Root", 5);
        rtt::ModuleBuilder::span(root, 0, 1, 5).graphic = rtt::box(0, 0, 10, 10);
        mb.def()->rootSymbol = "Root";
        mb.def()->documentClass = "BusyTest";
        runtime.moduleCache()["Busy"] = mb.def();
        runtime.stage()->addChild(loader);
    }
};

TEST_F(ModuleScope, LoadCompletesOnALaterTick) {
    bool done = false;
    loader->on(ev::COMPLETE, [&](Event&) { done = true; });
    loader->load("Busy");
    EXPECT_FALSE(loader->content());
    runtime.tick();
    EXPECT_TRUE(done);
    ASSERT_TRUE(loader->content());
    EXPECT_EQ(loader->content()->name(), "Busy");
    EXPECT_TRUE(loader->content()->isPlaying());
}

TEST_F(ModuleScope, UnloadStopsAndReleasesEverythingTheModuleMade) {
    size_t timers = runtime.activeTimers(), tweens = runtime.activeTweens();
    loader->load("Busy");
    runtime.runTicks(3);
    auto busy = Busy::last.lock();
    ASSERT_TRUE(busy);
    EXPECT_GT(busy->frames, 0);
    EXPECT_EQ(runtime.activeTimers(), timers + 1);
    EXPECT_EQ(runtime.activeTweens(), tweens + 1);
    busy.reset();

    loader->unload();
    EXPECT_EQ(runtime.activeTimers(), timers);
    EXPECT_EQ(runtime.activeTweens(), tweens);
    EXPECT_EQ(runtime.enterFrameListeners(), 0u);
    EXPECT_FALSE(runtime.stage()->hasEventListener("shout"));
    runtime.tick();
    EXPECT_TRUE(Busy::last.expired());  // nothing of it is left alive
}

TEST_F(ModuleScope, UnloadBeforeArrivalCancelsTheLoad) {
    bool done = false;
    loader->on(ev::COMPLETE, [&](Event&) { done = true; });
    loader->load("Busy");
    loader->unload();
    runtime.runTicks(2);
    EXPECT_FALSE(done);
    EXPECT_FALSE(loader->content());
}

TEST_F(ModuleScope, UnknownModuleIsAnErrorNotACrash) {
    setStrict(false);
    std::string why;
    loader->on(ev::IO_ERROR, [&](Event& e) { why = e.text; });
    loader->load("NoSuchModule");
    runtime.tick();
    EXPECT_NE(why.find("NoSuchModule"), std::string::npos);
    EXPECT_FALSE(loader->content());
}

// What the graphics hear of a module played: each play, read or taken from the cache (so
// what its drawings' caches lost is got ready again), and each frame its root settles on.
struct Told : rtt::BoxFactory {
    std::vector<std::string> log;
    void moduleLoaded(const ModuleDef& d) override { log.push_back("loaded " + d.name); }
    void moduleUnloaded(const ModuleDef& d) override { log.push_back("unloaded " + d.name); }
    void screenShown(const ModuleDef& d, int screen) override { log.push_back(d.name + " " + std::to_string(screen)); }
    void drawAhead(const GraphicAsset& g, double scale) override {
        log.push_back(g.source() + " at " + std::to_string(scale).substr(0, 4));
    }
};

TEST(ModuleScreens, TheGraphicsHearEveryPlayAndEveryScreenShown) {
    auto told = std::make_shared<Told>();
    Runtime runtime(std::make_shared<FolderAssets>("/nonexistent"), told);
    rtt::ModuleBuilder mb("Hub");
    auto& root = mb.symbol("Root", 3);
    rtt::ModuleBuilder::span(root, 0, 1, 3).graphic = rtt::box(0, 0, 10, 10);
    mb.def()->rootSymbol = "Root";
    runtime.moduleCache()["Hub"] = mb.def();
    auto loader = rt::make<ModuleLoader>();
    runtime.stage()->addChild(loader);

    loader->load("Hub");
    runtime.runTicks(4);
    loader->content()->gotoAndStop(2);
    runtime.runTicks(2);
    loader->load("Hub");  // played again, from the cache
    runtime.tick();
    const std::vector<std::string> want{"loaded Hub", "Hub 1", "Hub 2", "Hub 3", "Hub 1", "Hub 2",
                                        "unloaded Hub", "loaded Hub", "Hub 1"};
    EXPECT_EQ(told->log, want);
}

// Code about to zoom into a node asks for its visible drawings at the scales the zoom shows
// them at: the node's parents' scale, the zoom, and each child's own.
TEST(ModuleScreens, AZoomAsksForItsDrawingsAtTheScalesItShowsThem) {
    auto told = std::make_shared<Told>();
    Runtime runtime(std::make_shared<FolderAssets>("/nonexistent"), told);
    auto drawing = [](const char* name) {
        auto g = std::make_shared<rtt::BoxGraphic>(Rect{0, 0, 10, 10});
        g->setSource(name);
        return rt::make<Shape>(g);
    };
    auto scene = rt::make<Container>(), lock = rt::make<Container>(), wheel = rt::make<Container>();
    scene->setScaleX(0.5);
    scene->setScaleY(0.5);
    wheel->setScaleX(2);
    wheel->setScaleY(2);
    lock->addChild(drawing("body"));
    lock->addChild(wheel);
    wheel->addChild(drawing("drum"));
    auto hidden = drawing("open");
    hidden->setVisible(false);
    lock->addChild(hidden);
    scene->addChild(lock);
    runtime.stage()->addChild(scene);

    runtime.drawAheadAt(*lock, 3.5);
    const std::vector<std::string> want{"body at 1.75", "drum at 3.50"};
    EXPECT_EQ(told->log, want);
}

}  // namespace

namespace {

// Guards nest and undo in order, a guard of the scope already current included.
TEST(Scopes, GuardsRestoreTheScopeBeforeThem) {
    rtt::RuntimeFixture f;
    auto app = currentScope();
    auto level = std::make_shared<Scope>("level");
    {
        ScopeGuard in(level);
        EXPECT_EQ(currentScope(), level);
        {
            ScopeGuard again(currentScope());
            EXPECT_EQ(currentScope(), level);
            ScopeGuard none(nullptr);
            EXPECT_EQ(currentScope(), app) << "no scope is the application's";
        }
        EXPECT_EQ(currentScope(), level);
    }
    EXPECT_EQ(currentScope(), app);
}

// A base set while a guard is active (a runtime made inside a listener) is current until the
// guard ends; the guard goes back to what it found, and the next base set replaces that.
TEST(Scopes, ABaseSetInsideAGuardLastsUntilTheGuardEnds) {
    rtt::RuntimeFixture f;
    auto app = currentScope();
    auto level = std::make_shared<Scope>("level");
    auto other = std::make_shared<Scope>("other");
    {
        ScopeGuard in(level);
        setBaseScope(other);
        EXPECT_EQ(currentScope(), other);
        {
            ScopeGuard none(nullptr);
            EXPECT_EQ(currentScope(), other);
        }
    }
    EXPECT_EQ(currentScope(), app);
    {
        ScopeGuard none(nullptr);
        EXPECT_EQ(currentScope(), other) << "the base is the one set last";
    }
    setBaseScope(app);
    EXPECT_EQ(currentScope(), app);
}

}  // namespace
