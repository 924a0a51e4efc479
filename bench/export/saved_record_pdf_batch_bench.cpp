// The PDF of 100 saved records of a class of 40 on a 20-field form (the saved-record benchmarks'
// records, bench/support/class_fill.h) with its summary page. Yardsticks in the same run: the same
// 100 records through exportSingle one after the other, and LibreOffice converting the same
// fields and values to PDF from an HTML file when `soffice` is installed (Debian:
// libreoffice-writer-nogui; skipped otherwise). Beside them: one statistics chart drawn by the chart card's capture, and one
// of those records with a statistics field of a bar and a ring chart, exported with the charts'
// pictures and without them, which gives the charts' share of that record's export.

#include "application/export/pdf/saved_record_pdf_exporter.h"
#include "application/export/report_export_layout.h"
#include "support/export_bench_records.h"
#include "support/libreoffice_conversion.h"
#include "support/widget_bench_main.h"
#include "ui/statistics/statistics_chart_card_capture.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace sk {
namespace {

constexpr int kRecords = 100;

// Every statistics field shows a bar and a ring chart of three answers.
class TwoCharts final : public ReportStatisticsModelBuilder {
public:
    TwoCharts() {
        auto ready = std::make_shared<StatisticsRenderModel>();
        ready->status = StatisticsRenderStatus::ready;
        ready->metrics = {{"Total", "40", std::nullopt}, {"Filled", "38", 0xFF43A047u}};
        ready->breakdown = {{"p", "Present", 31, 0xFF43A047u}, {"l", "Late", 6, 0xFFFB8C00u}, {"a", "Absent", 3, 0xFFE53935u}};
        StatisticsVisualDisplay bars;
        bars.entries = {{"p", "Present", 31, 0xFF43A047u}, {"l", "Late", 6, 0xFFFB8C00u}, {"a", "Absent", 3, 0xFFE53935u}};
        StatisticsVisualDisplay ring = bars;
        ring.style.kind = StatisticsVisualStyleKind::pieChart;
        ready->visuals = {bars, ring};
        model_ = std::move(ready);
    }

    Built buildRecordModel(const QList<FormField>&, const FormField&, const StatisticsRecordRows&) const override {
        return {model_, true};
    }
    const StatisticsVisualDisplay& firstChart() const { return model_->visuals.first(); }

private:
    std::shared_ptr<const StatisticsRenderModel> model_;
};

// The records, and exporters over them: without charts, and with the charts drawn or not.
struct Exporting {
    bench::ComposedClassRecords composed{kRecords};
    bench::NoStatistics noStatistics;
    bench::NoCharts noCharts;
    TwoCharts twoCharts;
    StatisticsChartCardCapture capture;
    pdf::PdfDocumentFactory documents;
    SavedRecordPdfExporter plain{{composed.attachments.get(), nullptr, noStatistics, noCharts, documents, composed.clock}};
    SavedRecordPdfExporter drawn{{composed.attachments.get(), nullptr, twoCharts, capture, documents, composed.clock}};
    SavedRecordPdfExporter undrawn{{composed.attachments.get(), nullptr, twoCharts, noCharts, documents, composed.clock}};

    // The first record with a statistics field at the end of its form.
    SavedRecord withStatistics() const {
        SavedRecord record = composed.records.first();
        record.templateSnapshot.fields.append(
            FieldSnapshot{QStringLiteral("stats"), QStringLiteral("Attendance"), std::nullopt, QStringLiteral("statistics"),
                          Json::object()});
        return record;
    }
};

Exporting& exporting() {
    static auto* made = new Exporting;
    return *made;
}

// The PDF, or none with the benchmark skipped.
std::optional<SavedRecordPdf> awaited(QCoro::Task<Result<SavedRecordPdf, SavedRecordPdfExportError>> task,
                                      benchmark::State& state) {
    // QCoro::waitFor needs a default-constructible value, which a Result is not.
    auto wrapped = std::move(task).then(
        [](Result<SavedRecordPdf, SavedRecordPdfExportError> result) { return std::optional(std::move(result)); });
    const auto result = *QCoro::waitFor(std::move(wrapped));
    if (result.isSuccess()) return result.value();
    state.SkipWithError(toText(result.error()).toStdString().c_str());
    return std::nullopt;
}

void BM_BatchOfHundredRecordsWithSummary(benchmark::State& state) {
    Exporting& e = exporting();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const std::optional<SavedRecordPdf> pdf = awaited(e.plain.exportBatch(e.composed.records), state);
        if (!pdf) return;
        bytes = pdf->bytes.size();
    }
    state.counters["KB"] = static_cast<double>(bytes) / 1024;
}

// Yardstick: the same records, one PDF each.
void BM_YardstickHundredSingleExports(benchmark::State& state) {
    Exporting& e = exporting();
    for (auto _ : state) {
        for (const SavedRecord& record : e.composed.records) {
            if (!awaited(e.plain.exportSingle(record), state)) return;
        }
    }
}

// What the PDF prints of each record (its fields' labels and values, a page break after it), for
// LibreOffice.
QString recordsHtml(const QList<SavedRecord>& records) {
    const bench::NoStatistics statistics;
    QString html = QStringLiteral("<html><body>");
    for (const SavedRecord& record : records) {
        html += QStringLiteral("<h3>%1</h3>").arg(record.templateSnapshot.title.toHtmlEscaped());
        for (const ReportExportBlock& block : buildReportExportBlocks(record, {}, statistics)) {
            const auto* field = std::get_if<ReportCommonFieldBlock>(&block);
            if (!field) continue;
            html += QStringLiteral("<p><b>%1</b><br>%2</p>")
                        .arg(field->field.label.value_or(QString()).toHtmlEscaped(), field->displayValue.toHtmlEscaped());
        }
        html += QStringLiteral("<p style=\"page-break-after: always\"></p>");
    }
    return html + QStringLiteral("</body></html>");
}

// Yardstick: LibreOffice Writer turning the same records into a PDF.
void BM_YardstickLibreOfficeHundredTables(benchmark::State& state) {
    bench::benchmarkLibreOfficeConversion(state, recordsHtml(exporting().composed.records).toUtf8(),
                                          QStringLiteral("records.html"),
                                          {QStringLiteral("--convert-to"), QStringLiteral("pdf")}, "libreoffice-writer-nogui");
}

void BM_OneChartCapture(benchmark::State& state) {
    Exporting& e = exporting();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const std::optional<QByteArray> png = QCoro::waitFor(e.capture.captureVisual(e.twoCharts.firstChart()));
        if (!png) {
            state.SkipWithError("the chart was not drawn");
            return;
        }
        bytes = png->size();
    }
    state.counters["KB"] = static_cast<double>(bytes) / 1024;
}

void recordWithTwoCharts(benchmark::State& state, const SavedRecordPdfExporter& exporter) {
    const SavedRecord record = exporting().withStatistics();
    for (auto _ : state) {
        if (!awaited(exporter.exportSingle(record), state)) return;
    }
}

void BM_RecordWithTwoChartsDrawn(benchmark::State& state) { recordWithTwoCharts(state, exporting().drawn); }
void BM_RecordWithTwoChartsNotDrawn(benchmark::State& state) { recordWithTwoCharts(state, exporting().undrawn); }

BENCHMARK(BM_BatchOfHundredRecordsWithSummary)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_YardstickHundredSingleExports)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_YardstickLibreOfficeHundredTables)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OneChartCapture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_RecordWithTwoChartsDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_RecordWithTwoChartsNotDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) { return sk::bench::runWidgetBenchmarks(argc, argv, true); }
