#include "borvstore/util/crc32.h"

#include <benchmark/benchmark.h>

#include <vector>

static void BM_Crc32(benchmark::State& state) {
    const std::vector<std::uint8_t> data(static_cast<size_t>(state.range(0)), 0x5A);
    for (auto _ : state) benchmark::DoNotOptimize(borv::Crc32::compute(data.data(), data.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Crc32)->Arg(1024)->Arg(1 << 20);
