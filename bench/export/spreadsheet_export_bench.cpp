// XLSX and CSV files of 1,000 saved records of a class of 40 (the records of saved_record_bench),
// beside LibreOffice converting that CSV file to XLSX headless in the same run, when `soffice` is
// installed (Debian: libreoffice-calc-nogui; skipped otherwise). Each reports the time per file.

#include "application/attachments/attachment_service.h"
#include "application/attachments/blob_reference_check.h"
#include "application/export/csv_exporter.h"
#include "application/export/vasorec_exporter.h"
#include "application/export/xlsx/xlsx_exporter.h"
#include "application/records/saved_record_composition.h"
#include "data/borv_registrar.h"
#include "data/common/borv_app_settings_store.h"
#include "data/repositories/borv_attachment_blob_repository.h"
#include "data/repositories/borv_attachment_link_repository.h"
#include "data/repositories/borv_group_repository.h"
#include "support/bench_seams.h"
#include "support/class_fill.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <memory>

namespace sk {
namespace {

constexpr int kRecords = 1000;

// No statistics field in the form: the model builder is never asked.
class NoStatistics final : public ReportStatisticsModelBuilder {
public:
    Built buildRecordModel(const QList<FormField>&, const FormField&, const StatisticsRecordRows&) const override {
        return {};
    }
};

// An empty store with the attachment store over it, and 1,000 composed records.
struct Stack {
    QTemporaryDir folder;
    std::unique_ptr<borv::BorvImpl> store = std::make_unique<borv::BorvImpl>();
    bench::SteppingClock clock;
    bench::CountingIds ids;
    bench::SignedIn session;
    std::unique_ptr<BorvAppSettingsStore> settings;
    std::unique_ptr<BorvGroupRepository> groups;
    std::unique_ptr<BorvAttachmentBlobRepository> blobs;
    std::unique_ptr<BorvAttachmentLinkRepository> links;
    std::unique_ptr<OnlineSyncOutboxService> outbox;
    std::unique_ptr<BlobReferenceCheck> references;
    std::unique_ptr<AttachmentService> attachments;
    std::unique_ptr<VasoRecExporter> sizer;
    NoStatistics statistics;
    QList<SavedRecord> records;

    Stack() {
        BorvRegistrar::registerAdapters(*store);
        store->init((folder.path() + "/store").toStdString(), [](std::function<void()>) {});
        settings = std::make_unique<BorvAppSettingsStore>(*store->openBox<borv::Value>("app_settings"));
        groups = BorvGroupRepository::open(*store, clock);
        blobs = BorvAttachmentBlobRepository::open(*store);
        links = BorvAttachmentLinkRepository::open(*store, clock);
        outbox = std::make_unique<OnlineSyncOutboxService>(*settings, session, ids, clock);
        references = std::make_unique<BlobReferenceCheck>(*links);
        attachments = std::make_unique<AttachmentService>(*blobs, *links, *outbox, *references,
                                                          folder.path() + "/data", ids, clock);
        sizer = std::make_unique<VasoRecExporter>(*attachments, clock);
        const SavedRecordComposer composer(*groups, *attachments, *sizer, clock, ids);
        const SavedRecordFill fill = bench::classFill();
        for (int index = 0; index < kRecords; ++index) records.append(composer.compose(fill, {}).value());
    }
};

Stack& stack() {
    static Stack* made = new Stack;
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
    Stack& s = stack();
    exportThousandRecords(state, XlsxExporter({}, *s.attachments, s.statistics, s.clock));
}

void BM_CsvOfThousandRecords(benchmark::State& state) { exportThousandRecords(state, CsvExporter()); }

// Yardstick: LibreOffice Calc turning the same records' CSV file into a workbook.
void BM_YardstickLibreOfficeCsvToXlsx(benchmark::State& state) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        state.SkipWithError("soffice is not installed (libreoffice-calc-nogui)");
        return;
    }
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("records.csv"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(CsvExporter().exportRecords(stack().records).value().bytes) < 0) {
        state.SkipWithError("cannot write the CSV file");
        return;
    }
    file.close();
    const QString profile = QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString();
    for (auto _ : state) {
        QProcess process;
        process.start(soffice, {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                                QStringLiteral("--norestore"), QStringLiteral("--infilter=CSV:44,34,76,1"),
                                QStringLiteral("--convert-to"), QStringLiteral("xlsx"),
                                QStringLiteral("--outdir"), folder.path(), input});
        if (!process.waitForFinished(600'000) || process.exitCode() != 0) {
            state.SkipWithError("soffice failed");
            return;
        }
    }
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
