#pragma once

#include "core/logging/log.h"
#include "support/bench_seams.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace sk::bench {

// Runs the benchmarks of a program without windows under a QCoreApplication, the program's log
// lines kept out of the figures.
inline int runQuietCoreBenchmarks(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SilentLog silent;
    const ScopedLogSink sink(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace sk::bench
