// XLSX and CSV files of 1,000 saved records of a class of 40 (the records of saved_record_bench),
// beside LibreOffice converting that CSV file to XLSX headless in the same run, when `soffice` is
// installed (Debian: libreoffice-calc-nogui; skipped otherwise). Each reports the time per file.

#include "application/export/csv_exporter.h"
#include "application/export/xlsx/xlsx_exporter.h"
#include "support/export_bench_records.h"
#include "support/libreoffice_conversion.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace sk {
namespace {

constexpr int kRecords = 1000;

// The 1,000 records, composed once for the run.
bench::ComposedClassRecords& stack() {
    static auto* made = new bench::ComposedClassRecords(kRecords);
    return *made;
}

// One file of the 1,000 records per iteration, with its size.
template <typename Exporter>
void exportThousandRecords(benchmark::State& state, const Exporter& exporter) {
    qsizetype bytes = 0;
    for (auto _ : state) {
        auto exported = exporter.exportRecords(stack().records);
        if (exported.isFailure()) state.SkipWithError("export failed");
        else bytes = exported.value().bytes.size();
    }
    state.counters["KB"] = static_cast<double>(bytes) / 1024;
}

void BM_XlsxOfThousandRecords(benchmark::State& state) {
    bench::ComposedClassRecords& s = stack();
    const bench::NoStatistics statistics;
    exportThousandRecords(state, XlsxExporter({}, *s.attachments, statistics, s.clock));
}

void BM_CsvOfThousandRecords(benchmark::State& state) { exportThousandRecords(state, CsvExporter()); }

// Yardstick: LibreOffice Calc turning the same records' CSV file into a workbook.
void BM_YardstickLibreOfficeCsvToXlsx(benchmark::State& state) {
    bench::benchmarkLibreOfficeConversion(state, CsvExporter().exportRecords(stack().records).value().bytes,
                                          QStringLiteral("records.csv"),
                                          {QStringLiteral("--infilter=CSV:44,34,76,1"), QStringLiteral("--convert-to"),
                                           QStringLiteral("xlsx")},
                                          "libreoffice-calc-nogui");
}

BENCHMARK(BM_XlsxOfThousandRecords)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CsvOfThousandRecords)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_YardstickLibreOfficeCsvToXlsx)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    sk::bench::SilentLog silent;
    sk::ScopedLogSink quiet(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
