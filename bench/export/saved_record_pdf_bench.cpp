// The PDF of a saved record of a class of 40 (a per-student table and a page of common fields),
// beside LibreOffice converting the same table to PDF from an HTML file, when `soffice` is
// installed (skipped otherwise). Both report the time per document.

#include "application/export/pdf/saved_record_pdf_exporter.h"
#include "core/time/clock.h"
#include "support/export_bench_records.h"
#include "support/libreoffice_conversion.h"

#include <QGuiApplication>
#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <iostream>

namespace sk {
namespace {

// Both benchmarks start from the same made-up record, which classRecord() builds in memory. One
// hands it straight to the exporter and waits for the asynchronous result in each iteration; the
// other first turns it into an HTML page and passes those bytes to the LibreOffice helper. The
// BENCHMARK lines register both functions before main runs them.
constexpr int kStudents = 40;

FieldSnapshot field(const char* id, const char* type, const char* label, const char* options = "{}") {
    return FieldSnapshot{id, label, std::nullopt, type, Json::parse(options)};
}

SavedRecord classRecord() {
    SavedRecord record;
    record.id = QStringLiteral("bench-record");
    record.templateSnapshot.title = QStringLiteral("Weekly Check");
    record.templateSnapshot.showFormTitleInPdf = true;
    record.templateSnapshot.pageNumbersEnabled = true;
    // The ids given here are the keys that commonValues uses below. "scores" has no entry there
    // because its answers are held per student.
    record.templateSnapshot.fields = {
        field("teacher", "textInput", "Teacher"), field("room", "textInput", "Room", R"({"oneLine":true})"),
        field("count", "number", "Pupils present"), field("subject", "dropdown", "Subject"),
        field("day", "date", "Day"), field("notes", "textInput", "Notes"),
        field("scores", "classSelector", "Scores", R"({"version":3,"fieldType":"text"})")};
    record.commonValues = Json::parse(R"({"teacher":"Puan Aminah","room":"Bilik 3","count":38,
        "subject":"Mathematics","day":"2025-03-04","notes":"Revise fractions next week."})");
    record.classSnapshot = ClassSnapshot{QStringLiteral("4 Bestari")};
    // Counting from 1 keeps the record in step with tableHtml, which numbers its rows from 1: i =
    // 1 gives id "s1", "Student 1" and "Answer 1".
    for (int i = 1; i <= kStudents; ++i) {
        const QString id = QStringLiteral("s%1").arg(i);
        record.students.append(StudentSnapshot{id, QStringLiteral("Student %1").arg(i)});
        record.valuesByStudentId[id.toStdString()] = Json{{"field", QStringLiteral("Answer %1").arg(i).toStdString()}};
    }
    return record;
}

// The same table as the PDF's, for LibreOffice.
QString tableHtml(const SavedRecord& record) {
    QString html = QStringLiteral("<html><body><h3>Scores</h3><p>4 Bestari</p><table border=\"1\">"
                                  "<tr><th>No.</th><th>Name</th><th>Answer</th></tr>");
    int number = 1;
    for (const StudentSnapshot& student : record.students) {
        // The first arg fills both %1 markers, the second fills %2. The answer comes from the row
        // number, not from valuesByStudentId, so the two tables agree only while classRecord()
        // numbers its answers in list order.
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>Answer %1</td></tr>").arg(number++).arg(student.displayName);
    }
    return html + QStringLiteral("</table></body></html>");
}

void SavedRecordPdf40Students(benchmark::State& state) {
    bench::NoStatistics statistics;
    bench::NoCharts charts;
    pdf::PdfDocumentFactory documents;
    const SystemClock clock;
    const SavedRecordPdfExporter exporter({nullptr, nullptr, statistics, charts, documents, clock});
    // Built outside the loop, so composing the record is not timed.
    const SavedRecord record = classRecord();
    qint64 bytes = 0;
    for (auto _ : state) {
        // QCoro::waitFor needs a default-constructible value, which a Result is not.
        auto exported = exporter.exportSingle(record).then(
            [](Result<SavedRecordPdf, SavedRecordPdfExportError> result) { return std::optional(std::move(result)); });
        // Blocks until the export has finished. The optional always holds a value, since the
        // continuation wraps failures as well as successes, so dereferencing it needs no check.
        const auto result = *QCoro::waitFor(std::move(exported));
        if (result.isFailure()) {
            state.SkipWithError(toText(result.error()).toStdString().c_str());
            return;
        }
        bytes = result.value().bytes.size();
    }
    // The size of the last document; the cast keeps fractions, so 1536 bytes show as 1.5.
    state.counters["KB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(SavedRecordPdf40Students)->Unit(benchmark::kMillisecond)->UseRealTime();

void LibreOfficeTableToPdf(benchmark::State& state) {
    // The HTML is composed once, as an argument, before the helper starts.
    bench::benchmarkLibreOfficeConversion(state, tableHtml(classRecord()).toUtf8(), QStringLiteral("table.html"),
                                          {QStringLiteral("--convert-to"), QStringLiteral("pdf")}, "libreoffice-writer-nogui");
}
// Real time also counts waiting, which this process's CPU time would leave out.
BENCHMARK(LibreOfficeTableToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    // Qt removes the arguments it recognises before Benchmark parses the rest, and the application
    // object outlives every benchmark run.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
