// What checking the asset folder against its manifest adds to a start: every
// listed file read and its checksum computed (the files are in the page
// cache, as at any start but the first after a boot), and the checksum alone
// over the same bytes. Run on the build's assets: WANKO_ASSETS=build/assets.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/AssetManifest.h"
#include "engine/base/FileUtils.h"

namespace {

std::string assetFolder() {
    const char* folder = std::getenv("WANKO_ASSETS");
    return folder ? folder : "build/assets";
}

void BM_CheckAssetFolder(benchmark::State& state) {
    const std::string folder = assetFolder();
    std::string error;
    const std::optional<engine::AssetManifest> manifest = engine::AssetManifest::load(folder, &error);
    if (!manifest) {
        state.SkipWithError(("no asset manifest in " + folder + " " + error).c_str());
        return;
    }
    std::uint64_t bytes = 0;
    for (const auto& [name, entry] : manifest->entries()) bytes += entry.size;
    for (auto _ : state) {
        if (!manifest->checkFolder(folder, &error)) state.SkipWithError(error.c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["files"] = static_cast<double>(manifest->entries().size());
}
BENCHMARK(BM_CheckAssetFolder)->Unit(benchmark::kMillisecond);

void BM_ChecksumOnly(benchmark::State& state) {
    const std::string folder = assetFolder();
    std::string error;
    const std::optional<engine::AssetManifest> manifest = engine::AssetManifest::load(folder, &error);
    if (!manifest) {
        state.SkipWithError(("no asset manifest in " + folder).c_str());
        return;
    }
    std::vector<std::string> files;
    std::uint64_t bytes = 0;
    for (const auto& [name, entry] : manifest->entries()) {
        files.push_back(engine::FileUtils::getInstance().getContents(folder + "/" + name).value_or(""));
        bytes += files.back().size();
    }
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (const std::string& file : files) sum ^= engine::AssetManifest::checksum(file);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_ChecksumOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
