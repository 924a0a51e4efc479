// What bringing a teacher's year of records in from a package costs: a record package of 10,000
// records, 2,000 of them with a 100 KB photo, checked and imported through ImportService into an
// empty store (validation, the records stored with their outbox entries, the blobs stored, linked
// and each record's package size measured again). Beside it, in the same run, a yardstick: the
// same 10,000 records written through the saved-record repository alone, plus `unzip` of the
// package into a folder.

#include "application/attachments/attachment_service.h"
#include "application/attachments/blob_reference_check.h"
#include "application/export/vasorec_exporter.h"
#include "application/import/import_service.h"
#include "application/records/saved_record_service.h"
#include "data/borv_registrar.h"
#include "data/common/borv_app_settings_store.h"
#include "data/repositories/borv_attachment_blob_repository.h"
#include "data/repositories/borv_attachment_link_repository.h"
#include "data/repositories/borv_group_repository.h"
#include "data/repositories/borv_saved_record_repository.h"
#include "support/bench_seams.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace sk {
namespace {

using bench::CountingIds;
using bench::FixedClock;
using bench::SignedIn;
using bench::SilentLog;

constexpr int kRecords = 10'000;
constexpr int kPhotos = 2'000;
constexpr qsizetype kPhotoBytes = 100 * 1024;

// An empty store in a temporary folder with the import service and what it writes through.
struct ImportStack {
    QTemporaryDir folder;
    std::unique_ptr<borv::BorvImpl> store = std::make_unique<borv::BorvImpl>();
    FixedClock clock;
    CountingIds ids;
    SignedIn session;
    std::unique_ptr<BorvAppSettingsStore> settings;
    std::unique_ptr<BorvSavedRecordRepository> records;
    std::unique_ptr<BorvGroupRepository> groups;
    std::unique_ptr<BorvAttachmentBlobRepository> blobs;
    std::unique_ptr<BorvAttachmentLinkRepository> links;
    std::unique_ptr<OnlineSyncOutboxService> outbox;
    std::unique_ptr<BlobReferenceCheck> references;
    std::unique_ptr<AttachmentService> attachments;
    std::unique_ptr<VasoRecExporter> sizer;
    std::unique_ptr<SavedRecordComposer> composer;
    std::unique_ptr<SavedRecordService> service;
    std::unique_ptr<ImportService> imports;

    ImportStack() {
        BorvRegistrar::registerAdapters(*store);
        store->init((folder.path() + "/store").toStdString(), [](std::function<void()>) {});
        settings = std::make_unique<BorvAppSettingsStore>(*store->openBox<borv::Value>("app_settings"));
        records = BorvSavedRecordRepository::open(*store, clock);
        groups = BorvGroupRepository::open(*store, clock);
        blobs = BorvAttachmentBlobRepository::open(*store);
        links = BorvAttachmentLinkRepository::open(*store, clock);
        outbox = std::make_unique<OnlineSyncOutboxService>(*settings, session, ids, clock);
        references = std::make_unique<BlobReferenceCheck>(*links);
        attachments = std::make_unique<AttachmentService>(*blobs, *links, *outbox, *references,
                                                          folder.path() + "/data", ids, clock);
        sizer = std::make_unique<VasoRecExporter>(*attachments, clock);
        composer = std::make_unique<SavedRecordComposer>(*groups, *attachments, *sizer, clock, ids);
        service = std::make_unique<SavedRecordService>(*records, *composer, *outbox, clock);
        imports = std::make_unique<ImportService>(*service, *attachments, links.get());
    }
};

// A record of a class of 5 on a form of 4 fields, the photo field among them.
SavedRecord recordNumbered(int index) {
    SavedRecord record;
    record.id = QStringLiteral("eeeeeeee-0000-4000-8000-%1").arg(index, 12, 10, QLatin1Char('0'));
    record.savedAt = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000 + index * 60'000'000LL);
    record.templateSnapshot.title = QStringLiteral("Weekly Check");
    for (const char* field : {"score", "remark", "present", "photo"})
        record.templateSnapshot.fields.append(FieldSnapshot{field, field, std::nullopt, "text", Json::object()});
    for (int student = 0; student < 5; ++student) {
        const QString id = QStringLiteral("s%1").arg(student);
        record.students.append(StudentSnapshot{id, QStringLiteral("Student %1").arg(student)});
        record.valuesByStudentId[id.toStdString()] = Json{{"score", index % 100}, {"remark", "Good"}, {"present", true}};
    }
    return record;
}

// The package, written once per run by the program's own exporter, and the folder it lies in.
struct Package {
    QTemporaryDir folder;
    QString path;
    QList<SavedRecord> records;
};

const Package& package() {
    // Kept until the process ends, and then destroyed, so that its folder goes with it.
    static const std::unique_ptr<const Package> made = [] {
        auto result = std::make_unique<Package>();
        ImportStack source;
        for (int index = 0; index < kRecords; ++index) result->records.append(recordNumbered(index));
        for (int index = 0; index < kPhotos; ++index) {
            QByteArray photo(kPhotoBytes, '\0');
            QRandomGenerator random(static_cast<quint32>(index));
            random.fillRange(reinterpret_cast<quint32*>(photo.data()), photo.size() / 4);
            (void)source.attachments->addAttachment(
                {result->records[index].id, "photo", photo, "image/jpeg", "photo.jpg", std::nullopt, "Front"});
        }
        result->path = result->folder.path() + "/year.krcd";
        QFile file(result->path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(VasoRecExporter(*source.attachments, source.clock).exportRecords(result->records).value().bytes) < 0)
            qFatal("the package could not be written");
        return result;
    }();
    return *made;
}

QByteArray packageBytes() {
    QFile file(package().path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_ImportTenThousandRecordsWithTwoThousandPhotos(benchmark::State& state) {
    (void)package();
    for (auto _ : state) {
        state.PauseTiming();
        auto stack = std::make_unique<ImportStack>();
        state.ResumeTiming();
        const ImportResult result = stack->imports->validateFile(packageBytes(), QStringLiteral("year.krcd"));
        if (!result.isValid()) state.SkipWithError("the package did not validate");
        const ImportStats stats = stack->imports->importRecords(result, DuplicateMode::skip);
        if (stats.imported != kRecords || !stats.errors.isEmpty() || !stats.warnings.isEmpty())
            state.SkipWithError("the import did not store every record");
        state.PauseTiming();
        stack.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = kRecords;
    state.counters["packageMB"] = static_cast<double>(QFile(package().path).size()) / (1024.0 * 1024.0);
}

// Yardstick: the same records written through the repository alone, and the package unzipped.
void BM_YardstickRepositoryWritesAndUnzip(benchmark::State& state) {
    const Package& made = package();
    for (auto _ : state) {
        state.PauseTiming();
        auto stack = std::make_unique<ImportStack>();
        QTemporaryDir unpacked;
        state.ResumeTiming();
        for (const SavedRecord& record : made.records) {
            if (stack->records->create(record).isFailure()) state.SkipWithError("store failed");
        }
        if (QProcess::execute(QStringLiteral("unzip"), {"-q", "-o", made.path, "-d", unpacked.path()}) != 0)
            state.SkipWithError("unzip failed");
        state.PauseTiming();
        stack.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = kRecords;
}

BENCHMARK(BM_ImportTenThousandRecordsWithTwoThousandPhotos)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_YardstickRepositoryWritesAndUnzip)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    sk::SilentLog silent;
    sk::ScopedLogSink quiet(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
