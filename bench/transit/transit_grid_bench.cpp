// What the transit grid costs a teacher at a class's scale: a table of 40 students and 60 subtopic
// columns on 7 topic pages (9 on each but the last, which has 6) with a value in every cell, over
// the transit table service of a store in a temporary folder. Three phases, each beside its
// yardstick in the same run:
// - paging: each of the 7 pages opened in the grid (the controller, the model, the two views) and
//   painted, beside a plain QTableView over a QStandardItemModel of the same cells filled for
//   the page and painted the same way (goal: at most 2 times);
// - 1,000 cell choices through the model's cells, the controller and the service, the shown grid
//   repainting what changed,
//   beside the sheet written by the sheet repository alone (goal: at most 1.5 times);
// - "Calc." over the 40 students of a page, beside 40 saveRow calls of the same rows (goal: at
//   most 1.5 times).

#include "features/transit/transit_grid.h"
#include "features/transit/transit_grid_model.h"
#include "state/transit/transit_cell_values.h"
#include "state/transit/transit_table_editor_controller.h"
#include "state/transit/transit_topic_page_rules.h"
#include "support/filled_transit_table.h"
#include "support/fresh_fixture.h"
#include "support/widget_bench_main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace sk {
namespace {

using namespace bench::filled_transit;
constexpr int kChoices = 1'000;
const QSize kViewSize(1280, 800);

void ok(bool success) {
    if (!success) std::abort();
}

void settle() {
    for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
}

// A fresh store with the class, its table and a filled sheet, and the grid of its editor.
struct GridTable : FilledTransitTable {
    std::unique_ptr<TransitTableEditorController> controller;
    std::unique_ptr<TransitGridModel> model;
    std::unique_ptr<TransitGrid> grid;
    QImage canvas{kViewSize, QImage::Format_ARGB32_Premultiplied};

    GridTable() {
        controller = std::make_unique<TransitTableEditorController>(*service, table.id);
        model = std::make_unique<TransitGridModel>(*controller);
        grid = std::make_unique<TransitGrid>(*model, AnimationSeams::system());
        grid->resize(kViewSize);
        grid->show();
        model->show(table, sheet, students);
        settle();
    }

    void paint() {
        QPainter painter(&canvas);
        grid->render(&painter);
    }

};

void BM_PagingThroughTheGrid(benchmark::State& state) {
    bench::runOnFresh<GridTable>(state, kPages, [](GridTable& table) {
        for (int p = 0; p < kPages; ++p) {
            ok(table.controller->openTopicPage(table.table, table.sheet, pageId(p)));
            table.paint();
        }
    });
}

void BM_PagingYardstickPlainView(benchmark::State& state) {
    bench::runOnFresh<GridTable>(state, kPages, [](GridTable& table) {
        QStandardItemModel plain;
        QTableView view;
        view.setModel(&plain);
        view.resize(kViewSize);
        view.show();
        QImage canvas(kViewSize, QImage::Format_ARGB32_Premultiplied);
        for (int p = 0; p < kPages; ++p) {
            const QList<TransitSubtopic> columns = transitSubtopicsForPage(table.table, pageId(p));
            plain.clear();
            plain.setRowCount(TransitGridModel::kHeaderRows + kStudents + 2);
            plain.setColumnCount(int(columns.size()) + 5);
            for (int c = 0; c < columns.size(); ++c) {
                plain.setItem(2, c + 2, new QStandardItem(columns[c].label));
                plain.setItem(3, c + 2, new QStandardItem(QStringLiteral("04/03")));
            }
            for (int n = 0; n < kStudents; ++n) {
                const Student& student = table.students[size_t(n)];
                const TransitStudentRow& row = table.sheet.rows[student.id];
                const int at = TransitGridModel::kHeaderRows + n;
                plain.setItem(at, 0, new QStandardItem(QString::number(n + 1) + QLatin1Char('.')));
                plain.setItem(at, 1, new QStandardItem(student.displayName));
                for (int c = 0; c < columns.size(); ++c)
                    plain.setItem(at, c + 2, new QStandardItem(row.subtopicValues.value(columns[c].id)));
                plain.setItem(at, int(columns.size()) + 3, new QStandardItem(row.tpValuesByPageId.value(pageId(p))));
            }
            QPainter painter(&canvas);
            view.render(&painter);
        }
    });
}

// Every choice changes its cell: the value after the one it holds.
QString nextValue(const QString& value) {
    if (value == kStoredValues[0]) return kStoredValues[2];
    if (value == kStoredValues[2]) return kStoredValues[1];
    return kStoredValues[0];
}

void BM_CellChoicesThroughTheGrid(benchmark::State& state) {
    bench::runOnFresh<GridTable>(state, kChoices, [](GridTable& table) {
        for (int n = 0; n < kChoices; ++n) {
            const QModelIndex cell =
                table.model->index(TransitGridModel::kHeaderRows + n % kStudents, TransitGridModel::kFirstSubtopicColumn + (n * 7) % kPerPage);
            table.controller->chooseCellValue(table.table, table.model->sheet(), cell.data(TransitGridModel::StudentIdRole).toString(),
                                              cell.data(TransitGridModel::KeyRole).toString(), nextValue(cell.data().toString()));
            // The row's save after the frame; the stored sheet comes back to the grid as the
            // editor's sheet stream brings it, and the shown grid repaints what changed (the row,
            // when it is in view), as in the program.
            QCoreApplication::processEvents();
            table.model->show(table.table, table.service->getOrCreateSheet(table.table.id).value(), table.students);
            settle();
        }
    });
}

void BM_CellChoicesYardstickRepositoryAlone(benchmark::State& state) {
    bench::runOnFresh<GridTable>(state, kChoices, [](GridTable& table) {
        TransitSheet sheet = table.sheet;
        for (int n = 0; n < kChoices; ++n) {
            TransitStudentRow& row = sheet.rows[studentId(n % kStudents)];
            const QString column = subtopicId((n * 7) % kPerPage);
            row.subtopicValues.insert(column, nextValue(row.subtopicValues.value(column)));
            row.rowUpdatedAt = table.clock.now();
            sheet.sheetUpdatedAt = row.rowUpdatedAt;
            ok(table.layer->transitSheets().save(sheet).isSuccess());
        }
    });
}

// The service's share of the choices: the same writes through saveRow alone, without the grid.
void BM_CellChoicesServiceAlone(benchmark::State& state) {
    bench::runOnFresh<GridTable>(state, kChoices, [](GridTable& table) {
        TransitSheet sheet = table.sheet;
        for (int n = 0; n < kChoices; ++n) {
            TransitStudentRow& row = sheet.rows[studentId(n % kStudents)];
            const QString column = subtopicId((n * 7) % kPerPage);
            row.subtopicValues.insert(column, nextValue(row.subtopicValues.value(column)));
            ok(table.service->saveRow(table.table.id, studentId(n % kStudents), {{column, row.subtopicValues.value(column)}},
                                      pageId(0), row.tpValuesByPageId.value(pageId(0)))
                   .isSuccess());
        }
    });
}

void BM_CalcThroughTheController(benchmark::State& state) {
    bench::runOnFresh<GridTable>(state, kStudents, [](GridTable& table) {
        table.controller->autoFillTp(table.table, table.sheet, table.students,
                                     TransitTableEditorController::TpAutoFillMode::fillAndReplaceAll);
    });
}

void BM_CalcYardstickSaveRowAlone(benchmark::State& state) {
    bench::runOnFresh<GridTable>(state, kStudents, [](GridTable& table) {
        const QList<TransitSubtopic> columns = transitSubtopicsForPage(table.table, pageId(0));
        for (const Student& student : table.students) {
            QMap<QString, QString> values;
            for (const TransitSubtopic& column : columns) values.insert(column.id, table.sheet.rows[student.id].subtopicValues.value(column.id));
            ok(table.service->saveRow(table.table.id, student.id, values, pageId(0), QStringLiteral("4")).isSuccess());
        }
    });
}

BENCHMARK(BM_PagingThroughTheGrid)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PagingYardstickPlainView)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CellChoicesThroughTheGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CellChoicesYardstickRepositoryAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CellChoicesServiceAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CalcThroughTheController)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CalcYardstickSaveRowAlone)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) { return sk::bench::runWidgetBenchmarks(argc, argv, true); }
