#pragma once

#include "application/settings/app_theme_settings.h"
#include "core/logging/log.h"
#include "support/bench_seams.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/theme_installer.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace sk::bench {

// The program's look, as its main window installs it: the screens are measured as a teacher
// sees them, with the style drawing them.
inline void installTheProgramsLook() { installAppTheme(AppTheme::light(AppThemeSettings{})); }

// Runs the benchmarks of a widget benchmark program under a QApplication in the program's look:
// offscreen unless QT_QPA_PLATFORM names another platform. `quiet` keeps the program's log lines
// out of the figures.
inline int runWidgetBenchmarks(int argc, char** argv, bool quiet = false) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installTheProgramsLook();
    SilentLog silent;
    ScopedLogSink sink(quiet ? &silent : nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace sk::bench
