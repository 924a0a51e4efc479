// What the transit table service costs a teacher filling a table: a sheet of 40 students x 60
// subtopics on 6 topic pages, 1,000 single-cell edits through saveRow and 60 whole columns of 40
// students through saveColumnValues, each beside the same sheets written by the sheet repository
// alone in the same run. The service also stamps and saves the table and queues
// both for sync; the goal is at most 1.5 times the repository's own writes.

#include "application/transit/transit_table_service.h"
#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"
#include "support/fresh_fixture.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace sk {
namespace {

// Builds a filled table in a temporary store and then plays a fixed series of writes against it,
// once through the service and once through the repository, so that each pair differs only in the
// path a write takes. The writes come from cellEdit and columnValues, which both sides of a pair
// call, so the cost of making them falls on both. The set-up must finish first, since its sheet is
// the starting point: the repository loops copy it and carry their changes forward, while the
// service loops send only the changed cells.
constexpr int kStudents = 40;
constexpr int kPages = 6;
constexpr int kSubtopicsPerPage = 10;
constexpr int kSubtopics = kPages * kSubtopicsPerPage;
constexpr int kCellEdits = 1'000;

// Padded to two digits, so 7 gives "student-07" and the ids sort as text in the order of their
// numbers up to 99.
QString studentId(int n) { return QStringLiteral("student-%1").arg(n, 2, 10, QChar('0')); }
QString subtopicId(int n) { return QStringLiteral("subtopic-%1").arg(n, 2, 10, QChar('0')); }
QString pageId(int n) { return QStringLiteral("page-%1").arg(n); }
// Indexed modulo 3 by the set-up, cellEdit and columnValues, so it must keep three entries.
const QString kStoredValues[] = {QStringLiteral("/"), QString(), QStringLiteral("TH")};

// Aborts in every build, where an assert would vanish under NDEBUG and let a failed save pass as a
// fast one.
void ok(bool success) {
    if (!success) std::abort();
}

// A fresh store with one class and its table, whose sheet holds a value in every cell, a TP
// value per page and a note in every fifth cell.
struct FilledTable {
    // Members are built from top to bottom, each from those above it, and destroyed in reverse:
    // the service goes before the outbox, the layer and the store, and the folder goes last.
    QTemporaryDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    AppDirectories directories{platform};
    bench::SteppingClock clock;
    bench::CountingIds ids;
    bench::SignedIn session;
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<OnlineSyncOutboxService> outbox;
    std::unique_ptr<TransitTableService> service;
    QString tableId;
    // The sheet as the set-up saved it; writes through the service do not update this copy.
    TransitSheet sheet;

    FilledTable() {
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        outbox = std::make_unique<OnlineSyncOutboxService>(layer->appSettings(), session, ids, clock);
        service = std::make_unique<TransitTableService>(layer->transitTables(), layer->transitSheets(),
                                                        layer->classGroups(), *outbox, ids, clock);
        ClassGroup group{.id = QStringLiteral("class-5a"), .name = QStringLiteral("5 Amanah")};
        ok(layer->classGroups().create(group).isSuccess());
        CreateTransitTableInput input{.classGroupId = group.id, .subjectName = QStringLiteral("Sains"),
                                      .templateName = QStringLiteral("Transit Sains")};
        auto table = service->createTable(input);
        ok(table.isSuccess());
        tableId = table.value().id;
        TransitTable shaped = table.value();
        // The pages and subtopics that createTable gave are replaced by ones with known ids, which
        // the loops can then compute from a number.
        shaped.topicPages.clear();
        shaped.subtopics.clear();
        for (int p = 0; p < kPages; ++p) shaped.topicPages.append({pageId(p), QStringLiteral("Topik %1").arg(p + 1), p});
        // Subtopic 23 is labelled "3.4" and takes position 3 on page-2.
        for (int s = 0; s < kSubtopics; ++s)
            shaped.subtopics.append({subtopicId(s), QStringLiteral("%1.%2").arg(s / kSubtopicsPerPage + 1).arg(s % kSubtopicsPerPage + 1),
                                     s % kSubtopicsPerPage, std::nullopt, pageId(s / kSubtopicsPerPage)});
        ok(layer->transitTables().save(shaped).isSuccess());
        sheet = service->getOrCreateSheet(tableId).value();
        for (int n = 0; n < kStudents; ++n) {
            TransitStudentRow row;
            for (int s = 0; s < kSubtopics; ++s) {
                row.subtopicValues.insert(subtopicId(s), kStoredValues[(n + s) % 3]);
                // Sixty consecutive columns give each student 12 notes.
                if ((n + s) % 5 == 0) row.columnNotes.insert(subtopicId(s), QStringLiteral("Perlu bimbingan"));
            }
            // Student 7 on page 3 gets 1 + 10 % 6 = 5; across the six pages a student holds each
            // of 1 to 6 once.
            for (int p = 0; p < kPages; ++p) row.tpValuesByPageId.insert(pageId(p), QString::number(1 + (n + p) % 6));
            // Mirrors the value of page 0, the page that the saveRow benchmark names when it
            // passes tpValue back.
            row.tpValue = row.tpValuesByPageId.value(pageId(0));
            row.rowUpdatedAt = clock.now();
            sheet.rows.insert(studentId(n), row);
        }
        ok(layer->transitSheets().save(sheet).isSuccess());
        QCoreApplication::processEvents();
    }
};

// The edit of call `n`: one student's one cell.
struct CellEdit {
    QString student;
    QString subtopic;
    QString value;
};
// As 7 shares no factor with 60, the column steps through all 60 before one returns. Student,
// column and value together repeat every 120 calls: call 10 edits student 10 in column 70 % 60 =
// 10 with value index 1, and call 130 does the same.
CellEdit cellEdit(int n) { return {studentId(n % kStudents), subtopicId((n * 7) % kSubtopics), kStoredValues[n % 3]}; }

void BM_SaveRowThroughTheService(benchmark::State& state) {
    bench::runOnFresh<FilledTable>(state, kCellEdits, [](FilledTable& table) {
        for (int n = 0; n < kCellEdits; ++n) {
            const CellEdit edit = cellEdit(n);
            const TransitStudentRow& row = table.sheet.rows[edit.student];
            // The row's stored TP value goes along unchanged, so the cell is the only new content
            // of the call.
            ok(table.service->saveRow(table.tableId, edit.student, {{edit.subtopic, edit.value}}, pageId(0), row.tpValue)
                   .isSuccess());
        }
    });
}

void BM_SaveRowYardstickRepositoryAlone(benchmark::State& state) {
    bench::runOnFresh<FilledTable>(state, kCellEdits, [](FilledTable& table) {
        // One copy serves the whole loop because save takes the full sheet: starting again from
        // the set-up's sheet would write back the old values of earlier edits.
        TransitSheet sheet = table.sheet;
        for (int n = 0; n < kCellEdits; ++n) {
            const CellEdit edit = cellEdit(n);
            TransitStudentRow& row = sheet.rows[edit.student];
            row.subtopicValues.insert(edit.subtopic, edit.value);
            row.rowUpdatedAt = table.clock.now();
            sheet.sheetUpdatedAt = row.rowUpdatedAt;
            ok(table.layer->transitSheets().save(sheet).isSuccess());
        }
    });
}

// The index is one past the set-up's (n + column) % 3, so every cell of the column changes:
// student 1 in column 0 goes from index 1 to 2.
QMap<QString, QString> columnValues(int column) {
    QMap<QString, QString> values;
    for (int n = 0; n < kStudents; ++n) values.insert(studentId(n), kStoredValues[(n + column + 1) % 3]);
    return values;
}

void BM_SaveColumnValuesThroughTheService(benchmark::State& state) {
    bench::runOnFresh<FilledTable>(state, kSubtopics, [](FilledTable& table) {
        for (int s = 0; s < kSubtopics; ++s)
            ok(table.service->saveColumnValues(table.tableId, subtopicId(s), columnValues(s)).isSuccess());
    });
}

void BM_SaveColumnValuesYardstickRepositoryAlone(benchmark::State& state) {
    bench::runOnFresh<FilledTable>(state, kSubtopics, [](FilledTable& table) {
        TransitSheet sheet = table.sheet;
        for (int s = 0; s < kSubtopics; ++s) {
            // One clock reading stamps all 40 rows and the sheet, and the column is stored by a
            // single save after the inner loop.
            const Timestamp now = table.clock.now();
            const QMap<QString, QString> values = columnValues(s);
            for (auto it = values.cbegin(); it != values.cend(); ++it) {
                TransitStudentRow& row = sheet.rows[it.key()];
                row.subtopicValues.insert(subtopicId(s), it.value());
                row.rowUpdatedAt = now;
            }
            sheet.sheetUpdatedAt = now;
            ok(table.layer->transitSheets().save(sheet).isSuccess());
        }
    });
}

// A fixed iteration count turns off the library's own search for one, so both sides of a pair run
// equally often.
BENCHMARK(BM_SaveRowThroughTheService)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveRowYardstickRepositoryAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveColumnValuesThroughTheService)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveColumnValuesYardstickRepositoryAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    // Created before the benchmarks run, as the set-up uses Qt's event queue.
    QCoreApplication application(argc, argv);
    // Declared before the sink that points to it, so it outlives that sink.
    sk::bench::SilentLog silent;
    const sk::ScopedLogSink quiet(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
