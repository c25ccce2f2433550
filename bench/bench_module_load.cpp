// Cost of loading a module: reading and checking its description, turning its drawings
// into graphics, and building its root with the document class.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <optional>
#include <thread>

#include "platform/render/SvgGraphic.h"
#include "runtime/Module.h"
#include "runtime/Runtime.h"

#ifndef VESSA_ASSETS_DIR
#define VESSA_ASSETS_DIR "assets"
#endif

namespace {

// VESSA_BENCH_ASSETS points the benchmarks at another assets folder, so the same content can
// be measured with two builds of the reader.
std::string assetsDir() {
    const char* dir = std::getenv("VESSA_BENCH_ASSETS");
    return dir && *dir ? dir : VESSA_ASSETS_DIR;
}

// The game has its worker threads running before it reads a module, and once a process has
// made a thread, libstdc++'s shared pointers and glibc's allocator take their thread-safe
// (slower) paths for good. So the benchmark makes one first, whatever the reader does.
void likeTheGame() {
    static const bool once = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)once;
}

// Everything a load does, from the files on disk to the root on the stage.
void BM_LoadModule(benchmark::State& state, const char* name) {
    likeTheGame();
    auto assets = std::make_shared<rt::FolderAssets>(assetsDir());
    auto svg = std::make_shared<plat::SvgFactory>();
    rt::Runtime runtime(assets, svg);
    for (auto _ : state) {
        std::vector<rt::ContentError> errors;
        auto def = rt::parseModule(name, *assets, *svg, errors);
        if (!def) {
            state.SkipWithError("the module does not parse");
            break;
        }
        auto root = def->instantiateRoot();
        runtime.stage()->addChild(root);
        benchmark::DoNotOptimize(root.get());
        runtime.stage()->removeChild(root.get());
    }
}
BENCHMARK_CAPTURE(BM_LoadModule, Demo, "Demo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadModule, Orlavine, "Orlavine")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadModule, Skarvelle, "Skarvelle")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadModule, main, "main")->Unit(benchmark::kMillisecond);

// The description alone: YAML, checks and symbol building, with drawings that cost nothing.
class FreeGraphic : public rt::GraphicAsset {
public:
    rt::Rect bounds() const override { return {0, 0, 1, 1}; }
};
class FreeFactory : public rt::GraphicFactory {
public:
    rt::GraphicAssetPtr fromSvg(const std::string&, const std::string&, std::string&) override {
        return std::make_shared<FreeGraphic>();
    }
};
class CachedAssets : public rt::AssetReader {
public:
    explicit CachedAssets(const rt::AssetReader& from) : from_(from) {}
    std::optional<std::string> read(const std::string& path) const override {
        return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0 ? std::string("<svg/>")
                                                                               : from_.read(path);
    }
    bool exists(const std::string& path) const override { return from_.exists(path); }
    std::vector<std::string> list(const std::string& dir) const override { return from_.list(dir); }

private:
    const rt::AssetReader& from_;
};

void BM_ParseDescription(benchmark::State& state, const char* name) {
    likeTheGame();
    rt::FolderAssets folder(assetsDir());
    CachedAssets assets(folder);
    FreeFactory graphics;
    for (auto _ : state) {
        std::vector<rt::ContentError> errors;
        auto def = rt::parseModule(name, assets, graphics, errors);
        if (!def) {
            state.SkipWithError("the module does not parse");
            break;
        }
        benchmark::DoNotOptimize(def.get());
    }
}
BENCHMARK_CAPTURE(BM_ParseDescription, Demo, "Demo")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParseDescription, Orlavine, "Orlavine")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParseDescription, Skarvelle, "Skarvelle")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParseDescription, main, "main")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParseDescription, ScoreTest, "ScoreTest")->Unit(benchmark::kMicrosecond);

}  // namespace
