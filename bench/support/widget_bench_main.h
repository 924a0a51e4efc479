#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

namespace sk::bench {

// Runs the benchmarks of a widget benchmark program under a QApplication: offscreen unless
// QT_QPA_PLATFORM names another platform.
inline int runWidgetBenchmarks(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace sk::bench
