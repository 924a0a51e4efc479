// The review of a received full backup of 10,000 saved records (the first 1,000 with a photo of
// incompressible bytes), 2,000 forms and 200 classes of 10, reviewed against the device that
// packed it (every item meets its local copy, the heaviest case), beside `validateArchiveFile` of
// the same file in the same run. Goals: the review at most 1.5 times the check; its peak memory
// growth below a tenth of the backup's size. The check of the records child alone (extracted
// once beforehand) shows how much of both is the record import's own reading of its document.
#include "application/localsync/local_sync_review_service.h"
#include "application/archive/backup_children.h"
#include "application/await_task.h"
#include "domain/entities/custom_footer_settings.h"
#include "domain/entities/custom_header_settings.h"
#include "support/backup_bench_device.h"
#include "support/peak_memory.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace sk {
namespace {

// Stops the run, naming the step of the set-up that failed.
void must(bool success, const char* step) {
    if (success) return;
    std::fprintf(stderr, "set-up failed: %s\n", step);
    std::abort();
}

constexpr int kRecords = 10'000;
constexpr int kPhotos = 1'000;
constexpr qsizetype kPhotoBytes = 100 * 1024;
constexpr int kForms = 2'000;
constexpr int kClasses = 200;
constexpr int kStudentsPerClass = 10;

QString numbered(const char* prefix, int n) { return QString::fromLatin1(prefix) + QString::number(n); }

FormTemplate formNumbered(int n, Timestamp now) {
    FormTemplate form;
    form.id = numbered("form-", n);
    form.title = numbered("Weekly check ", n);
    form.customHeaderSettings = sanitizeCustomHeaderSettings({});
    form.customFooterSettings = sanitizeCustomFooterSettings({});
    for (int f = 0; f < 5; ++f) {
        FormField field;
        field.id = numbered("field-", f);
        field.type = f % 2 ? FormFieldType::number : FormFieldType::textInput;
        field.label = numbered("Question ", f);
        field.order = f;
        form.fields.push_back(field);
    }
    form.createdAt = now;
    form.updatedAt = now;
    return form;
}

// The sending device with everything packed into one backup in its temporary folder, and the
// backup's check, as the Local Sync screen would have it before the review.
struct Source {
    bench::BackupBenchDevice device;
    QString backupPath;
    std::int64_t backupBytes = 0;
    ArchiveImportPreview preview;
    std::unique_ptr<LocalSyncReviewService> review;
    QTemporaryDir extracted;
    QString recordsChild = extracted.filePath(QStringLiteral("records.krcd"));

    Source() {
        const Timestamp now = device.clock.now();
        device.addRecordsWithPhotos(kRecords, kPhotos, kPhotoBytes, 23);
        for (int n = 0; n < kForms; ++n) must(device.layer->formTemplates().create(formNumbered(n, now)).isSuccess(), "a form");
        for (int c = 0; c < kClasses; ++c) {
            ClassGroup group;
            group.id = numbered("class-", c);
            group.name = numbered("Class ", c);
            group.createdAt = now;
            group.updatedAt = now;
            must(device.layer->classGroups().create(group).isSuccess(), "a class");
            for (int s = 0; s < kStudentsPerClass; ++s) {
                Student student;
                student.id = group.id + numbered("-student-", s);
                student.classGroupId = group.id;
                student.displayName = numbered("Pupil ", s);
                student.sortOrder = s;
                student.createdAt = now;
                student.updatedAt = now;
                must(device.layer->students().create(student).isSuccess(), "a student");
            }
        }
        auto built = test::awaitTask(device.packages->buildMasterArchive(true));
        must(built.isSuccess(), "the backup");
        backupPath = built.value().filePath;
        backupBytes = QFileInfo(backupPath).size();
        preview = test::awaitTask(device.packages->validateArchiveFile(backupPath, built.value().fileName));
        must(preview.isValid(), "the backup's check");
        auto members = ZipFileReader::open(backupPath, kFullBackupZipLimits);
        must(members.isSuccess() &&
                 extractBackupMember(members.value(), QStringLiteral("packages/records/records.krcd"), recordsChild).isSuccess(),
             "the records child");
        review = std::make_unique<LocalSyncReviewService>(LocalSyncReviewServiceParts{
            *device.packages, *device.imports, device.layer->formTemplates(), device.layer->classGroups(),
            device.layer->groups(), device.layer->savedRecords(), *device.profile,
            [this] { return device.directories.getAppTemporaryDirectory(); }});
    }
};

Source& source() {
    static Source made;
    return made;
}

void reportGrowth(benchmark::State& state, qint64 growth) {
    state.counters["peak_growth_MB"] = double(growth) / 1e6;
    state.counters["growth_of_backup_%"] = 100.0 * double(growth) / double(source().backupBytes);
    state.counters["backup_MB"] = double(source().backupBytes) / 1e6;
}

void BM_ValidateArchiveFile(benchmark::State& state) {
    Source& from = source();
    qint64 growth = 0;
    for (auto _ : state) {
        const qint64 before = bench::startMeasuringPeak();
        const ArchiveImportPreview preview =
            test::awaitTask(from.device.packages->validateArchiveFile(from.backupPath, QStringLiteral("backup.kall")));
        growth = std::max(growth, bench::peakResidentBytes() - before);
        if (!preview.isValid()) state.SkipWithError("the check failed");
    }
    reportGrowth(state, growth);
}

void BM_BuildReview(benchmark::State& state) {
    Source& from = source();
    qint64 growth = 0;
    std::size_t conflicts = 0;
    for (auto _ : state) {
        const qint64 before = bench::startMeasuringPeak();
        auto plan = test::awaitTask(from.review->buildReview(from.preview, QStringLiteral("Sender"), QStringLiteral("127.0.0.1:45877")));
        growth = std::max(growth, bench::peakResidentBytes() - before);
        if (plan.isFailure()) {
            state.SkipWithError(plan.error().message.toStdString().c_str());
            return;
        }
        conflicts = plan.value().conflicts.size();
    }
    reportGrowth(state, growth);
    state.counters["conflicts"] = double(conflicts);
}

void BM_RecordsChildCheckAlone(benchmark::State& state) {
    Source& from = source();
    qint64 growth = 0;
    for (auto _ : state) {
        const qint64 before = bench::startMeasuringPeak();
        const ImportResult checked = from.device.imports->validatePackageFile({from.recordsChild, kFullBackupZipLimits}, std::nullopt);
        growth = std::max(growth, bench::peakResidentBytes() - before);
        if (checked.records.size() != kRecords) state.SkipWithError("records are missing");
    }
    reportGrowth(state, growth);
}

BENCHMARK(BM_ValidateArchiveFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BuildReview)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RecordsChildCheckAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    sk::bench::SilentLog silent;
    const sk::ScopedLogSink quiet(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
