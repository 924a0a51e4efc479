#pragma once

#include "core/logging/log.h"
#include "support/bench_seams.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace sk::bench {

// Runs the benchmarks of a widget benchmark program under a QApplication: offscreen unless
// QT_QPA_PLATFORM names another platform. `quiet` keeps the program's log lines out of the
// figures.
inline int runWidgetBenchmarks(int argc, char** argv, bool quiet = false) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentLog silent;
    ScopedLogSink sink(quiet ? &silent : nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace sk::bench
