// Bulk column edits of a transit table at a class's scale, each beside its yardstick in the same
// run (see bench/README.md):
// - a block of 40 rows x 10 cells copied from the official form (number, name, 7 assessment cells
//   and the TP, tab-separated) parsed 1,000 times for a page of 7 subtopics and its TP, beside
//   QString::split of the same text by lines and tabs (goal: at most 3 times);
// - the confirmation of 3 staged subtopic columns for 40 students through the editor's
//   controller (pending rows saved first, then each student's staged cells written), beside 40
//   saveRow calls of the same cells through the transit table service alone (goal: at most 1.2
//   times). The table holds 60 subtopics on 7 pages with a value in every cell.

#include "domain/entities/transit/transit_paste_grid.h"
#include "state/transit/transit_table_editor_controller.h"
#include "support/core_bench_main.h"
#include "support/filled_transit_table.h"
#include "support/fresh_fixture.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace sk {
namespace {

using namespace bench::filled_transit;
constexpr int kPastedCells = 10;  // number, name, 7 assessment cells, TP
constexpr int kParses = 1'000;
constexpr int kStagedColumns = 3;

void ok(bool success) {
    if (!success) std::abort();
}

// What a teacher copies from the form's spreadsheet: one row per pupil, its number and name first.
QString pastedBlock() {
    QString text;
    for (int n = 0; n < kStudents; ++n) {
        text += QString::number(n + 1) + QLatin1Char('\t') + QStringLiteral("MURID %1 BINTI ABDULLAH").arg(n + 1);
        for (int c = 0; c < kPastedCells - 3; ++c) text += QLatin1Char('\t') + kStoredValues[(n + c) % 3];
        text += QLatin1Char('\t') + QString::number(1 + n % 6) + QStringLiteral("\r\n");
    }
    return text;
}

void BM_ParsePastedBlock(benchmark::State& state) {
    const QString text = pastedBlock();
    for (auto _ : state)
        for (int n = 0; n < kParses; ++n) {
            const QList<QStringList> rows = parseTransitTableGridRows(text, kPastedCells - 2, kStudents + 50);
            if (rows.size() != kStudents) std::abort();
            benchmark::DoNotOptimize(rows.constData());
        }
    state.SetItemsProcessed(state.iterations() * kParses);
}

void BM_ParseYardstickSplitByLinesAndTabs(benchmark::State& state) {
    const QString text = pastedBlock();
    for (auto _ : state)
        for (int n = 0; n < kParses; ++n) {
            QList<QStringList> rows;
            for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                rows.append(line.split(QLatin1Char('\t')));
            if (rows.size() != kStudents) std::abort();
            benchmark::DoNotOptimize(rows.constData());
        }
    state.SetItemsProcessed(state.iterations() * kParses);
}

// A fresh store with the class, its filled table and the editor's controller in bulk mode with
// three columns of the first page staged.
struct StagedTable : FilledTransitTable {
    std::unique_ptr<TransitTableEditorController> controller;
    QList<TransitTableEditTableColumnDraft> staged;

    StagedTable() {
        // Each staged cell differs from the one stored, so every row is written.
        for (int c = 0; c < kStagedColumns; ++c) {
            TransitTableEditTableColumnDraft column{subtopicId(c), table.subtopics.at(c).label,
                                                    TransitTableEditTableColumnKind::subtopic, {}};
            for (int n = 0; n < kStudents; ++n)
                column.valuesByStudentId.insert(studentId(n), kStoredValues[(n + c + 1) % 3]);
            staged.append(column);
        }
        controller = std::make_unique<TransitTableEditorController>(*service, table.id);
        controller->stageEditTableColumns(pageId(0), staged);
        QCoreApplication::processEvents();
    }
};

void BM_ConfirmThreeStagedColumns(benchmark::State& state) {
    bench::runOnFresh<StagedTable>(state, kStudents, [](StagedTable& table) {
        if (table.controller->beginBulkConfirmation(table.table, table.sheet) !=
            TransitTableEditorController::BulkConfirmation::askTeacher)
            std::abort();
        ok(table.controller->applyBulkColumnEdits(table.table, table.students));
    });
}

void BM_ConfirmYardstickSaveRowAlone(benchmark::State& state) {
    bench::runOnFresh<StagedTable>(state, kStudents, [](StagedTable& table) {
        for (const Student& student : table.students) {
            QMap<QString, QString> values;
            for (const TransitTableEditTableColumnDraft& column : table.staged)
                values.insert(column.columnId, column.valuesByStudentId.value(student.id));
            ok(table.service->saveRow(table.table.id, student.id, values, pageId(0),
                                      table.sheet.rows[student.id].tpValuesByPageId.value(pageId(0)))
                   .isSuccess());
        }
    });
}

BENCHMARK(BM_ParsePastedBlock)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ParseYardstickSplitByLinesAndTabs)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ConfirmThreeStagedColumns)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ConfirmYardstickSaveRowAlone)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) { return sk::bench::runQuietCoreBenchmarks(argc, argv); }
