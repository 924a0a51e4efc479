#pragma once

#include <benchmark/benchmark.h>

#include <memory>

namespace sk::bench {

// Runs `run` on a fixture made afresh for each iteration, counting neither its making nor its
// destruction, and reports `items` processed per iteration.
template <class Fixture, class Run>
void runOnFresh(benchmark::State& state, int items, Run run) {
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<Fixture>();
        state.ResumeTiming();
        run(*fixture);
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * items);
}

}  // namespace sk::bench
