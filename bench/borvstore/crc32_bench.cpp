#include "borvstore/util/crc32.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

static void BM_Crc32(benchmark::State& state) {
    const std::vector<std::uint8_t> data(static_cast<size_t>(state.range(0)), 0x5A);
    for (auto _ : state) benchmark::DoNotOptimize(borv::Crc32::compute(data.data(), data.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Crc32)->Arg(1024)->Arg(1 << 20);

namespace {

using Folding = borv::Crc32::Folding;

// The foldings of this processor; range(0) beyond the widest is run as the widest and says so.
Folding foldingOf(benchmark::State& state) {
    const auto asked = static_cast<Folding>(state.range(0));
    const Folding folding = asked > borv::Crc32::widestFolding() ? borv::Crc32::widestFolding() : asked;
    state.SetLabel(folding == Folding::none ? "zlib" : folding == Folding::bits128 ? "128-bit folds" : "512-bit folds");
    return folding;
}

// A record's frame of 16 KB (the first list's records) whose bytes are in the caches, by each
// folding; zlib's tables (none) are the yardstick.
void BM_Crc32OfAFrameByFolding(benchmark::State& state) {
    const Folding folding = foldingOf(state);
    const std::vector<std::uint8_t> data(16 << 10, 0x5A);
    for (auto _ : state) benchmark::DoNotOptimize(borv::Crc32::compute(data.data(), data.size(), 0, folding));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

// The same over frames read for the first time, as a first list reads them: each one further on in
// 256 MB, more than the caches hold.
void BM_Crc32OfFramesNotInTheCachesByFolding(benchmark::State& state) {
    const Folding folding = foldingOf(state);
    constexpr std::size_t kFrame = 16 << 10;
    const std::vector<std::uint8_t> data(std::size_t{256} << 20, 0x5A);
    std::size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(borv::Crc32::compute(data.data() + at, kFrame, 0, folding));
        at = at + kFrame < data.size() ? at + kFrame : 0;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrame));
}

}  // namespace

BENCHMARK(BM_Crc32OfAFrameByFolding)->DenseRange(0, 2);
BENCHMARK(BM_Crc32OfFramesNotInTheCachesByFolding)->DenseRange(0, 2);
