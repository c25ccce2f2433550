// A child going into a level and back again and again: from the title screen to the level
// chooser, then 1,000 visits of level 1 through the chooser's own buttons (the level card,
// then the back arrow once the level is there), headless. Memory must stay flat: reported
// are the resident memory and the children of the main module's root after the warm-up
// visits and after all of them, and the growth per visit of the heap in use and of the
// resident memory in between (the heap's is exact; resident memory moves in pages).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/App.h"
#include "app/Driver.h"
#include "game/reusables/VarClass.h"
#include "platform/headless/HeadlessLoop.h"
#include "runtime/Clip.h"

namespace {

// The first visits fill the caches (drawings, decoded sounds, the allocator's own lists);
// growth is counted from here on.
constexpr int kWarm = 500;

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes the allocator has handed out and not had back.
double heapInUse() { return double(mallinfo2().uordblks); }

// Presses the clip at a path once it can be reached (or gives up after maxMs of game time).
bool pressWhenThere(app::Driver& driver, const std::string& path, double maxMs) {
    return driver.until([&] { return driver.press(path).empty(); }, maxMs);
}

void BM_ChooserVisits(benchmark::State& state) {
    const int visits = int(state.range(0));
    for (auto _ : state) {
        reusables::VarClass::reset();
        app::Options o;
        o.mode = app::Mode::Headless;
        o.assets = VESSA_ASSETS_DIR;
        app::App game(o, 1);
        plat::HeadlessLoop loop(game.runtime());
        app::Driver driver(game, loop);
        game.start();
        if (!pressWhenThere(driver, "main/btn_playGame", 10000)) {
            state.SkipWithError("the main menu did not open");
            return;
        }
        driver.until([&] { return driver.find("main/niv1").node != nullptr; }, 1000);
        auto root = std::dynamic_pointer_cast<rt::Container>(driver.find("main").node);
        auto controllers = [&] { return root ? root->numChildren() : 0; };

        long rssAtWarm = 0, childrenAtWarm = 0;
        double heapAtWarm = 0;
        for (int visit = 1; visit <= visits; ++visit) {
            if (!pressWhenThere(driver, "main/niv1", 1000) ||
                !driver.until([&] { return driver.find("main/mcLoad/_main/Orlavine").node != nullptr; }, 5000) ||
                !pressWhenThere(driver, "main/btn_back", 1000) ||
                !driver.until([&] { return driver.find("main/niv1").node != nullptr; }, 1000)) {
                state.SkipWithError(("visit " + std::to_string(visit) + " did not go in and back").c_str());
                return;
            }
            if (visit == kWarm) {
                // Sounds are decoded on workers as a module arrives; let them finish.
                std::this_thread::sleep_for(std::chrono::seconds(2));
                loop.runTicks(2);
                rssAtWarm = residentKiB();
                heapAtWarm = heapInUse();
                childrenAtWarm = controllers();
            }
        }
        long rssEnd = residentKiB();
        double heapEnd = heapInUse();
        state.counters["rss_KiB_after_warmup"] = double(rssAtWarm);
        state.counters["rss_KiB_at_end"] = double(rssEnd);
        state.counters["rss_growth_B_per_visit"] =
            visits > kWarm ? double(rssEnd - rssAtWarm) * 1024.0 / double(visits - kWarm) : 0;
        state.counters["heap_growth_B_per_visit"] = visits > kWarm ? (heapEnd - heapAtWarm) / double(visits - kWarm) : 0;
        state.counters["root_children_after_warmup"] = double(childrenAtWarm);
        state.counters["root_children_at_end"] = double(controllers());
    }
}

BENCHMARK(BM_ChooserVisits)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
