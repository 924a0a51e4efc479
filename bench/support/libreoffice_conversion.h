#pragma once

// The yardstick of the export benchmarks: LibreOffice converting the same content headless.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace sk::bench {

// Writes `input` to a file named `fileName` in a fresh temporary folder and, once per iteration
// of `state`, has `soffice --headless --norestore` (with a profile of its own in that folder)
// convert it: `conversion` names the target and filters ("--convert-to", "pdf"), the output goes
// to the same folder. Skips the benchmark when soffice is not on the path (installed by the
// Debian package `package`), the file cannot be written or a conversion fails.
void benchmarkLibreOfficeConversion(benchmark::State& state, const QByteArray& input, const QString& fileName,
                                    const QStringList& conversion, const char* package);

}  // namespace sk::bench
