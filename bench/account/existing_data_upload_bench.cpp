// "Sync to Account" on a device that holds a school's worth of data: 1,000 saved records, 40
// classes of 30 students and 20 transit tables with their sheets, all queued for the signed-in
// user with the payloads their writing services send. The yardstick queues the same entries, with
// payloads built beforehand, through the outbox alone: what the upload adds is reading the store
// and building the payloads. Each iteration queues for a user of its own, so every queue starts
// empty (the settings box grows alike in both cases).

#include "application/attachments/attachment_service.h"
#include "application/attachments/blob_reference_check.h"
#include "application/classes/class_sync_payloads.h"
#include "application/records/saved_record_sync_payload.h"
#include "application/sync/existing_data_upload.h"
#include "application/transit/transit_sync_payloads.h"
#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"
#include "support/small_class_record.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace sk {
namespace {

// Times the queueing of one fixed set of stored entities for sync, either read from the store by
// the upload or replayed from ready-made entries. Each benchmark builds its own UploadDevice,
// whose constructor opens a store in a temporary folder, wires up the outbox and attachment
// services and writes the data. Every timed iteration first switches to a new user, then queues
// into that device's outbox. Both sides must reach the same count, kQueuedPerRun, and a failed
// step ends the process, so incomplete work can't pass as a fast run.
constexpr int kRecords = 1000;
constexpr int kClasses = 40;
constexpr int kStudentsPerClass = 30;
// Must not exceed kClasses: table number t goes to class number t, and its sheet names that
// class's students.
constexpr int kTransitTables = 20;

// Unlike assert, this also checks in release builds and always evaluates its argument, so calls
// that do the work, such as create(...), may stand inside it.
void require(bool success) {
    if (!success) std::abort();
}

// The signed-in user, changed between iterations.
class BenchUser final : public AccountSession {
public:
    std::optional<QString> currentUserId() const override { return id; }
    QString id = QStringLiteral("u0");
};

// One queued entry as the yardstick queues it: a payload built beforehand, or none for the kinds
// whose payload is the entity as stored.
struct PreparedUpsert {
    QString id;
    QString kind;
    std::optional<Json> payload;
};

struct UploadDevice {
    UploadDevice() {
        // The order matters: the services take parts of the layer, and the attachment service
        // dereferences the outbox and the reference check, so those pointers must be set first.
        // fill() writes through the layer and comes last.
        require(QDir().mkpath(platform.temporary));
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        outbox = std::make_unique<OnlineSyncOutboxService>(layer->appSettings(), user, ids, clock);
        references = std::make_unique<BlobReferenceCheck>(layer->attachmentLinks());
        attachments = std::make_unique<AttachmentService>(layer->attachmentBlobs(), layer->attachmentLinks(), *outbox,
                                                          *references, layer->appDataDirectory(), ids, clock);
        fill();
    }

    void fill() {
        for (int c = 0; c < kClasses; ++c) {
            ClassGroup group{QStringLiteral("class-%1").arg(c), QStringLiteral("Kelas %1").arg(c), QStringLiteral("K%1").arg(c % 10),
                             {}, 0xFF336699, false, true, false, clock.now(), clock.now(), {}};
            require(layer->classGroups().create(group).isSuccess());
            std::vector<Student> students;
            for (int s = 0; s < kStudentsPerClass; ++s) {
                Student student;
                // Ids are made from the loop numbers so that later steps can name a student
                // without looking it up: student 7 of class 3 is student-3-7.
                student.id = QStringLiteral("student-%1-%2").arg(c).arg(s);
                student.classGroupId = group.id;
                student.displayName = QStringLiteral("Murid %1").arg(s);
                student.sortOrder = s;
                student.createdAt = student.updatedAt = clock.now();
                students.push_back(student);
            }
            require(layer->students().createBatch(students).isSuccess());
        }
        for (int r = 0; r < kRecords; ++r)
            require(layer->savedRecords()
                        .create(bench::smallClassRecord(QStringLiteral("record-%1").arg(r), clock.now(),
                                                        QStringLiteral("form-1"), QStringLiteral("Ujian"), r % 100))
                        .isSuccess());
        for (int t = 0; t < kTransitTables; ++t) {
            TransitTable table;
            table.id = QStringLiteral("table-%1").arg(t);
            table.classGroupId = QStringLiteral("class-%1").arg(t);
            table.templateName = QStringLiteral("Transit");
            table.subjectName = QStringLiteral("Sains");
            table.topicPages = {TransitTopicPage{QStringLiteral("p1"), QStringLiteral("Topik 1"), 0}};
            // Makes subtopics s0 to s8. The sheet rows below use these ids as keys, so both loops
            // need the same bound.
            for (int s = 0; s < 9; ++s)
                table.subtopics.push_back(
                    TransitSubtopic{QStringLiteral("s%1").arg(s), QStringLiteral("1.%1").arg(s), s, std::nullopt, QStringLiteral("p1")});
            table.createdAt = table.updatedAt = clock.now();
            require(layer->transitTables().create(table).isSuccess());
            TransitSheet sheet;
            sheet.id = QStringLiteral("sheet-%1").arg(t);
            sheet.tableId = table.id;
            for (int s = 0; s < kStudentsPerClass; ++s) {
                TransitStudentRow row;
                for (int column = 0; column < 9; ++column) row.subtopicValues.insert(QStringLiteral("s%1").arg(column), QStringLiteral("/"));
                row.tpValue = QStringLiteral("4");
                row.rowUpdatedAt = clock.now();
                // Rows are keyed by student id, and t also numbers the class: sheet-4 holds
                // student-4-0 to student-4-29. At 9 values a row, a sheet carries 270 of them.
                sheet.rows.insert(QStringLiteral("student-%1-%2").arg(t).arg(s), row);
            }
            sheet.sheetUpdatedAt = clock.now();
            require(layer->transitSheets().save(sheet).isSuccess());
        }
    }

    // The upload's entries in its order, their payloads built now.
    std::vector<PreparedUpsert> prepared() {
        std::vector<PreparedUpsert> upserts;
        const auto classes = layer->classGroups().getAllIncludingDeleted();
        require(classes.isSuccess());
        for (const ClassGroup& group : classes.value()) {
            // The class goes in ahead of its students, so each class gives a run of 31 entries.
            upserts.push_back({group.id, kClassGroupEntityKind, classGroupSyncPayload(group)});
            const auto students = layer->students().getByClassGroupIncludingDeleted(group.id);
            require(students.isSuccess());
            for (const Student& student : students.value())
                upserts.push_back({student.id, kStudentEntityKind, studentSyncPayload(student)});
        }
        const auto records = layer->savedRecords().getAllIncludingDeleted();
        require(records.isSuccess());
        for (const auto& record : records.value()) upserts.push_back({record->id, kSavedRecordEntityKind, std::nullopt});
        const auto tables = layer->transitTables().getAll();
        require(tables.isSuccess());
        for (const TransitTable& table : tables.value()) {
            upserts.push_back({table.id, kTransitTableEntityKind, transitTableSyncPayload(table)});
            // The sheet is queued under its table's id, not its own; only the kind tells the two
            // entries apart.
            upserts.push_back({table.id, kTransitSheetEntityKind, std::nullopt});
        }
        return upserts;
    }

    // Counts up before use, so the queues belong to u1, u2 and so on, and the initial u0 gets
    // none.
    void nextUser() { user.id = QStringLiteral("u%1").arg(++users); }

    // Members are built from top to bottom and destroyed in reverse, and several use an earlier
    // one: quiet takes the address of silent, platform the path of home, directories the platform.
    // The services stand below the layer so that they are gone before it.
    bench::SilentLog silent;
    ScopedLogSink quiet{&silent};
    QTemporaryDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    AppDirectories directories{platform};
    bench::FixedClock clock;
    bench::CountingIds ids;
    BenchUser user;
    int users = 0;
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<OnlineSyncOutboxService> outbox;
    std::unique_ptr<BlobReferenceCheck> references;
    std::unique_ptr<AttachmentService> attachments;
};

// 40 classes at 1 + 30 entries make 1,240, the records add 1,000 and the 20 tables two each:
// 2,280. A change to what fill() stores must be matched here, or the benchmarks abort.
constexpr int kQueuedPerRun = kClasses * (1 + kStudentsPerClass) + kRecords + 2 * kTransitTables;

void BM_SyncToAccountOfASchoolsData(benchmark::State& state) {
    UploadDevice device;
    for (auto _ : state) {
        device.nextUser();
        // Groups, form templates and attachment links are passed although fill() writes none; the
        // count check below also confirms that they add no entries.
        const auto queued = ExistingDataUpload({device.layer->classGroups(), device.layer->students(),
                                                device.layer->groups(), device.layer->formTemplates(),
                                                device.layer->savedRecords(), device.layer->transitTables(),
                                                device.layer->transitSheets(), device.layer->attachmentLinks(),
                                                device.attachments->syncQueue(), *device.outbox})
                                .enqueueAll();
        require(queued.isSuccess() && queued.value() == kQueuedPerRun);
    }
    state.counters["queued"] = kQueuedPerRun;
}

void BM_TheSameEntriesQueuedByTheOutboxAlone(benchmark::State& state) {
    UploadDevice device;
    const std::vector<PreparedUpsert> upserts = device.prepared();
    require(upserts.size() == static_cast<std::size_t>(kQueuedPerRun));
    for (auto _ : state) {
        device.nextUser();
        for (const PreparedUpsert& upsert : upserts) {
            const auto queued = upsert.payload ? device.outbox->enqueueUpsert(upsert.id, upsert.kind, *upsert.payload)
                                               : device.outbox->enqueueUpsertOfStored(upsert.id, upsert.kind);
            require(queued.isSuccess());
        }
    }
    state.counters["queued"] = kQueuedPerRun;
}

// The fixed count keeps the cases comparable: each device ends with ten queues, 22,800 entries in
// all. Left to choose, the library would give the faster case more iterations and so a larger
// settings box.
BENCHMARK(BM_SyncToAccountOfASchoolsData)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_TheSameEntriesQueuedByTheOutboxAlone)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
