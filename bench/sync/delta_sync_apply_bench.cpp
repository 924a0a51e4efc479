// Applying 10,000 pulled mutations (students, saved records and attachment links, in pages of 250)
// to a store that already holds 10,000 saved records, through DeltaSyncApplyService (each payload
// decoded, the stored record read for its conflict rule, the write, the revision after each page),
// beside writing the same entities, decoded beforehand, through the repositories alone, in the same
// run. Goal: at most 1.5 times the repositories alone.
//   ./build/bench/delta_sync_apply_bench

#include "application/attachments/attachment_service.h"
#include "application/attachments/attachment_sync_queue.h"
#include "application/attachments/blob_reference_check.h"
#include "application/classes/class_sync_payloads.h"
#include "application/records/saved_record_sync_payload.h"
#include "application/sync/delta_sync_apply_service.h"
#include "application/sync/online_sync_outbox_service.h"
#include "application/sync/pulled_entity_decoders.h"
#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "data/saved_record_sample.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"
#include "support/fresh_fixture.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace sk {
namespace {

constexpr int kStoredRecords = 10'000;
constexpr int kMutations = 10'000;
// Has to divide kMutations evenly, because the paging below cuts full pages only: 10,000 / 250
// gives 40 pages.
constexpr int kPageSize = 250;

QString numbered(const char* prefix, int index) {
    return QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(index);
}

// The pulled changes: a student, a saved record and an attachment link in turn, each new here.
struct PulledChanges {
    // The entities are kept beside their encoded payloads so that the repository benchmark can
    // write the same data without decoding it.
    std::vector<Student> students;
    std::vector<SavedRecord> records;
    std::vector<AttachmentLink> links;
    std::vector<DeltaSyncPullResult> pages;

    PulledChanges() {
        // One fixed time for students and links keeps their payloads the same from run to run.
        const Timestamp time = Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000);
        std::vector<DeltaSyncPullMutation> mutations;
        for (int index = 0; index < kMutations; ++index) {
            DeltaSyncPullMutation mutation;
            // Revisions start at 1, leaving 0 as the point before the first page.
            mutation.revision = index + 1;
            // Indexes 0 to 9,999 give 3,334 students, 3,333 records and 3,333 links; the students
            // get the extra one.
            if (index % 3 == 0) {
                Student student{numbered("pulled-student", index), QStringLiteral("class-1"),
                                QStringLiteral("Nur Aisyah binti Ahmad %1").arg(index)};
                student.createdAt = student.updatedAt = time;
                mutation.entityKind = QStringLiteral("student");
                mutation.entityId = student.id;
                mutation.payload = studentSyncPayload(student);
                students.push_back(student);
            } else if (index % 3 == 1) {
                const SavedRecord record = test::sampleSavedRecord(numbered("pulled-record", index));
                mutation.entityKind = QStringLiteral("saved_record");
                mutation.entityId = record.id;
                mutation.payload = savedRecordSyncPayload(record);
                records.push_back(record);
            } else {
                // The link at index 2 names pulled-record-1, the record made just before it. The
                // pair may straddle two pages, as at indexes 499 and 500, but the record still
                // comes first.
                const AttachmentLink link{numbered("pulled-link", index),
                                          numbered("pulled-record", index - 1),
                                          QStringLiteral("f1"),
                                          QString(64, 'a'),
                                          QStringLiteral("scan.jpg"),
                                          std::nullopt,
                                          0,
                                          time,
                                          std::nullopt};
                mutation.entityKind = QStringLiteral("attachment_link");
                mutation.entityId = link.id;
                mutation.payload = attachmentLinkSyncPayload(link);
                links.push_back(link);
            }
            mutations.push_back(std::move(mutation));
        }
        for (std::size_t start = 0; start < mutations.size(); start += kPageSize) {
            DeltaSyncPullResult page;
            // The first page runs from revision 0 to 250 and holds mutations 1 to 250; the next
            // starts at 250, so the pages join without a gap.
            page.sinceRevision = static_cast<std::int64_t>(start);
            page.latestRevision = static_cast<std::int64_t>(start + kPageSize);
            page.mutations.assign(mutations.begin() + static_cast<std::ptrdiff_t>(start),
                                  mutations.begin() + static_cast<std::ptrdiff_t>(start + kPageSize));
            pages.push_back(std::move(page));
        }
    }
};

// Built on the first call and shared by the three benchmarks. Each asks for it before its timing
// loop, so the encoding is not measured.
const PulledChanges& pulledChanges() {
    static const PulledChanges changes;
    return changes;
}

// A store in a fresh home folder holding 10,000 saved records, and the apply service over it.
struct StoreWithRecords {
    // Members are destroyed in reverse order, so the services go before the layer, the layer
    // before the store, and the folder last. Keep that order when adding one.
    QTemporaryDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    AppDirectories directories{platform};
    bench::FixedClock clock;
    bench::CountingIds ids;
    bench::SignedIn session;
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<OnlineSyncOutboxService> outbox;
    std::unique_ptr<BlobReferenceCheck> references;
    std::unique_ptr<AttachmentService> attachments;
    std::unique_ptr<DeltaSyncApplyService> service;

    StoreWithRecords() {
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        // The "stored-record" prefix keeps these ids apart from the "pulled-record" ones, so
        // pulled records add to the store and do not replace what it holds.
        for (int index = 0; index < kStoredRecords; ++index)
            (void)layer->savedRecords().create(test::sampleSavedRecord(numbered("stored-record", index)));
        // The outbox and the reference check are here because the attachment service is built from
        // them, and the apply service takes the attachment service in turn.
        outbox = std::make_unique<OnlineSyncOutboxService>(layer->appSettings(), session, ids, clock);
        references = std::make_unique<BlobReferenceCheck>(layer->attachmentLinks());
        attachments =
            std::make_unique<AttachmentService>(layer->attachmentBlobs(), layer->attachmentLinks(), *outbox,
                                                *references, layer->appDataDirectory(), ids, clock);
        service = std::make_unique<DeltaSyncApplyService>(DeltaSyncApplyServiceParts{
            layer->classGroups(), layer->groups(), layer->students(), layer->formTemplates(),
            layer->recordEntries(), layer->savedRecords(), layer->accountProfilePhoto(), layer->schoolLogo(),
            layer->homeDashboard(), layer->activityLog(), layer->transitTables(), layer->transitSheets(),
            layer->appSettings(), layer->pageViewSettingsBox(), layer->listOrdersBox(),
            layer->itemOverridesBox(), *attachments, clock});
    }
};

// Each iteration gets a new store, since a second pass over the same one would find the pulled
// entities already there. Filling it with 10,000 records happens while the timer is paused.
void BM_ApplyTenThousandPulledMutations(benchmark::State& state) {
    const PulledChanges& changes = pulledChanges();
    bench::runOnFresh<StoreWithRecords>(state, kMutations, [&](StoreWithRecords& fixture) {
        for (const DeltaSyncPullResult& page : changes.pages) {
            // applyPage reports failure by throwing; the message becomes the benchmark's error and
            // the remaining pages are not applied to this store.
            try {
                fixture.service->applyPage(page);
            } catch (const std::exception& error) {
                state.SkipWithError(error.what());
                return;
            }
        }
    });
}

// The baseline for the apply benchmark: the same starting store and the same entities in the same
// order, one create call each, with no payloads or revisions.
void BM_WriteTheSameEntitiesThroughTheRepositories(benchmark::State& state) {
    const PulledChanges& changes = pulledChanges();
    bench::runOnFresh<StoreWithRecords>(state, kMutations, [&](StoreWithRecords& fixture) {
        for (std::size_t index = 0; index < changes.students.size(); ++index) {
            bool written = fixture.layer->students().create(changes.students[index]).isSuccess();
            // The student list is the longest, so it drives the loop, and the last round, index
            // 3,333, writes a student alone. The call stands before "&& written" so that an
            // earlier failure does not skip it.
            if (index < changes.records.size())
                written = fixture.layer->savedRecords().create(changes.records[index]).isSuccess() && written;
            if (index < changes.links.size())
                written =
                    fixture.layer->attachmentLinks().create(changes.links[index]).isSuccess() && written;
            if (!written) state.SkipWithError("a write failed");
        }
    });
}

// Where the apply's time goes: decoding the same payloads alone, storing nothing.
void BM_DecodeTheSamePayloadsAlone(benchmark::State& state) {
    // Fetched ahead of the loop, as in the other two, to keep the building of the payloads out of
    // the time.
    const PulledChanges& changes = pulledChanges();
    const bench::FixedClock clock;
    // Decoding leaves nothing behind, so the iterations can share the pages and need no fresh
    // fixture.
    for (auto _ : state) {
        for (const DeltaSyncPullResult& page : changes.pages) {
            for (const DeltaSyncPullMutation& mutation : page.mutations) {
                // Only three kinds are generated, so the last branch can take the links without a
                // test. DoNotOptimize keeps the compiler from discarding the unused results.
                if (mutation.entityKind == QLatin1String("student"))
                    benchmark::DoNotOptimize(decodePulledStudent(mutation.payload, clock));
                else if (mutation.entityKind == QLatin1String("saved_record"))
                    benchmark::DoNotOptimize(decodePulledSavedRecord(mutation.payload));
                else
                    benchmark::DoNotOptimize(decodePulledAttachmentLink(mutation.payload, clock));
            }
        }
    }
    // Counted in mutations, like the other two, so that the items per second compare directly.
    state.SetItemsProcessed(state.iterations() * kMutations);
}

// A fixed count of three keeps the library from choosing its own, which would mean filling a
// 10,000-record store again for each further iteration.
BENCHMARK(BM_ApplyTenThousandPulledMutations)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteTheSameEntitiesThroughTheRepositories)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DecodeTheSamePayloadsAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    sk::bench::SilentLog silent;
    // Declared after the log it points to, so it is destroyed first; it lives until main returns
    // and so covers each benchmark.
    const sk::ScopedLogSink quiet(&silent);
    // Takes the library's own flags, such as a benchmark filter, out of argv before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
