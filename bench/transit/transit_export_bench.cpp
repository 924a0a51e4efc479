// A transit table of 40 students and 60 subtopics on 7 topic pages exported whole: the PDF (one
// block per page under its merged header, three tables of rows per block) beside a plain
// QPdfWriter loop that draws the same cells with drawText at fixed places on as many pages (no
// layout, no rules, no header cells), and the workbook beside XlsxWorkbookWriter writing the same
// cells straight from a prepared grid (no sorting, no row lookups, no date labels).

#include "application/export/pdf/font_theme.h"
#include "application/export/pdf/pdf_document_factory.h"
#include "application/export/xlsx/xlsx_workbook_writer.h"
#include "application/transit/export/transit_table_pdf.h"
#include "application/transit/export/transit_table_pdf_layout.h"
#include "application/transit/export/transit_table_workbook.h"
#include "application/transit/transit_topic_pages.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

namespace sk {
namespace {

constexpr int kStudents = 40;
constexpr int kSubtopics = 60;
constexpr int kPerPage = 9;  // the most a topic page holds; the last of 7 pages holds 6
// Picked by (student + index) % 3, so the pattern shifts by one from row to row. Each row of 60
// holds 20 of each mark, which leaves 800 of the 2,400 cells blank.
const QString kMarks[] = {QStringLiteral("/"), QString(), QStringLiteral("TH")};

// Every value is derived from the indexes, so each run exports the same table. The topic pages are
// appended first because the subtopics read their ids.
TransitTableExportInput benchInput() {
    TransitTableExportInput input;
    input.className = QStringLiteral("5 Bestari");
    TransitTable& table = input.table;
    table.id = QStringLiteral("table-1");
    table.subjectName = QStringLiteral("Sains");
    table.tableLanguage = TransitTableLanguage::bahasaMelayu;
    // Runs for pages 0 to 6: 6 * 9 = 54 is still below 60, and 7 * 9 = 63 is not.
    for (int page = 0; page * kPerPage < kSubtopics; ++page)
        table.topicPages.append({page == 0 ? defaultTopicPageId(table.id) : QStringLiteral("page-%1").arg(page),
                                 QStringLiteral("Bab %1").arg(page + 1), page});
    for (int index = 0; index < kSubtopics; ++index) {
        const int page = index / kPerPage;
        // Subtopic 59, for example, falls on page 6 with the label 7.6, position 5 and the date
        // 2026-03-04 (59 % 28 + 1 = 4). The modulo keeps the day between 01 and 28. Subtopics of
        // the first page carry no page id, while the others name their page.
        table.subtopics.append({QStringLiteral("s%1").arg(index), QStringLiteral("%1.%2").arg(page + 1).arg(index % kPerPage + 1),
                                index % kPerPage, QStringLiteral("2026-03-%1").arg(index % 28 + 1, 2, 10, QLatin1Char('0')),
                                page == 0 ? std::nullopt : std::optional<QString>(table.topicPages[page].id)});
    }
    TransitSheet sheet;
    for (int student = 0; student < kStudents; ++student) {
        Student made;
        made.id = QStringLiteral("st%1").arg(student);
        made.displayName = QStringLiteral("Murid Nombor %1 bin Abdullah").arg(student + 1);
        made.sortOrder = kStudents - 1 - student;  // listed backwards, as a class may come
        input.students.append(made);
        TransitStudentRow row;
        for (int index = 0; index < kSubtopics; ++index)
            row.subtopicValues.insert(QStringLiteral("s%1").arg(index), kMarks[(student + index) % 3]);
        row.tpValue = QString::number(student % 6 + 1);
        // Every page gets the same TP as the row itself, which is why plainBlocks can use tpValue
        // for each page.
        for (const TransitTopicPage& page : table.topicPages) row.tpValuesByPageId.insert(page.id, row.tpValue);
        sheet.rows.insert(made.id, row);
    }
    input.sheet = sheet;
    return input;
}

// Built on the first call and constant from then on, so no benchmark can change what another one
// exports.
const TransitTableExportInput& input() {
    static const TransitTableExportInput made = benchInput();
    return made;
}

// One factory serves main's check and both PDF benchmarks. main ends the program when the theme
// has failed, so plainWriterDocument takes the theme's value without asking again.
pdf::PdfDocumentFactory& documents() {
    static pdf::PdfDocumentFactory factory;
    return factory;
}

// The cells of one page's block, as the yardstick draws them: one row of texts per student.
struct PlainBlock {
    // The header and each row have the same columns: number, name, the page's subtopics and the
    // TP. That makes 12 on a full page and 9 on the last one.
    QStringList header;
    std::vector<QStringList> rows;
};

// Does the lookups and number texts ahead of the timing, so the yardstick is left with the
// drawing. Rows keep the order of the input, so the numbers run from 40 down to 1.
std::vector<PlainBlock> plainBlocks() {
    std::vector<PlainBlock> blocks;
    for (int page = 0; page * kPerPage < kSubtopics; ++page) {
        PlainBlock block;
        block.header << QStringLiteral("No.") << QStringLiteral("Name");
        const int first = page * kPerPage;
        // Cuts the last page off at 60 instead of 63, so it takes subtopics 54 to 59.
        const int last = std::min(kSubtopics, first + kPerPage);
        for (int index = first; index < last; ++index) block.header << input().table.subtopics[index].label;
        block.header << QStringLiteral("TP");
        for (const Student& student : input().students) {
            const TransitStudentRow& row = input().sheet->rows[student.id];
            QStringList cells{QString::number(student.sortOrder + 1), student.displayName};
            for (int index = first; index < last; ++index) cells << row.subtopicValues.value(QStringLiteral("s%1").arg(index));
            cells << row.tpValue;
            block.rows.push_back(cells);
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// Overwritten by each plainWriterDocument call and read after the loop for the pages counter.
int plainPageCount = 0;

QByteArray plainWriterDocument(const std::vector<PlainBlock>& blocks) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one unit is one point, and zero margins put the origin in the page's
    // corner, so the fixed places below are points on an A4 page of about 595 x 842. This is set
    // before the painter begins, so that it holds for the first page too.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const QFont headerFont = documents().theme().value()->font(8, true);
    const QFont cellFont = documents().theme().value()->font(7.5, false);
    int pages = 0;
    for (const PlainBlock& block : blocks) {
        // The rows per page come from the export's own layout, so both documents break their
        // blocks by the same rule. Only the number of subtopics is passed on: the columns less
        // number, name and TP, so 9 or 6. The result is the step of the loop below and has to be
        // above zero; at 15, for example, 40 students would start pages at rows 0, 15 and 30.
        const int perPage = resolveTransitPdfTableLayout(
                                QList<TransitSubtopic>(block.header.size() - 3, TransitSubtopic{})).rowsPerPage;
        for (std::size_t first = 0; first < block.rows.size(); first += std::size_t(perPage)) {
            // The writer has its first page as soon as the painter begins, so calling newPage for
            // that one too would leave a blank page in front.
            if (pages++ > 0) writer.newPage();
            // The number stands at 30, the name at 60 and the rest every 36 points from 200. The
            // TP of a full page, column 11, lands at 524, still inside the page's width.
            const auto x = [](qsizetype column) { return column == 0 ? 30.0 : column == 1 ? 60.0 : 200.0 + 36 * (column - 2); };
            painter.setFont(headerFont);
            for (qsizetype column = 0; column < block.header.size(); ++column)
                painter.drawText(QPointF(x(column), 120), block.header[column]);
            painter.setFont(cellFont);
            qreal y = 160;
            for (std::size_t row = first; row < std::min(block.rows.size(), first + std::size_t(perPage)); ++row) {
                for (qsizetype column = 0; column < block.rows[row].size(); ++column)
                    painter.drawText(QPointF(x(column), y), block.rows[row][column]);
                y += 22;
            }
        }
    }
    // Ending the painter completes the PDF. Without it the returned bytes would lack the
    // document's closing part.
    painter.end();
    plainPageCount = pages;
    return bytes;
}

// Passes UTC so that the machine's own time zone plays no part. The last document outlives the
// loop for the size counter, and a failed export ends the benchmark with its message.
void BM_TransitTablePdf(benchmark::State& state) {
    QByteArray last;
    for (auto _ : state) {
        auto bytes = transitTablePdfBytes(input(), documents(), QTimeZone::utc());
        if (bytes.isFailure()) {
            state.SkipWithError(bytes.error().message().toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(last = bytes.value());
    }
    state.counters["bytes"] = double(last.size());
}
BENCHMARK(BM_TransitTablePdf)->Unit(benchmark::kMillisecond);

void BM_PlainQPdfWriterCells(benchmark::State& state) {
    const std::vector<PlainBlock> blocks = plainBlocks();
    QByteArray last;
    for (auto _ : state) benchmark::DoNotOptimize(last = plainWriterDocument(blocks));
    state.counters["bytes"] = double(last.size());
    state.counters["pages"] = plainPageCount;
}
BENCHMARK(BM_PlainQPdfWriterCells)->Unit(benchmark::kMillisecond);

void BM_TransitTableWorkbook(benchmark::State& state) {
    QByteArray last;
    for (auto _ : state) benchmark::DoNotOptimize(last = transitTableWorkbookBytes(input(), QTimeZone::utc()).value());
    state.counters["bytes"] = double(last.size());
}
BENCHMARK(BM_TransitTableWorkbook)->Unit(benchmark::kMillisecond);

void BM_PlainWorkbookWriterCells(benchmark::State& state) {
    // The grid is prepared once, outside the loop, so only the writer's work is timed.
    const std::vector<QStringList> rows = transitTableGridRows(input().sheet, input().students, input().table, QTimeZone::utc());
    QByteArray last;
    for (auto _ : state) {
        XlsxWorkbookWriter writer(false);
        const int sheet = writer.sheet(QStringLiteral("Sains"));
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column) writer.setText(sheet, row, column, QStringLiteral("cell"), XlsxCellStyle::value);
        // The six filler cells above take rows 0 to 2. The grid's first row goes to row 4, which
        // leaves row 3 empty.
        for (std::size_t row = 0; row < rows.size(); ++row)
            for (qsizetype column = 0; column < rows[row].size(); ++column)
                writer.setText(sheet, int(row) + 4, int(column), rows[row][column], XlsxCellStyle::value);
        benchmark::DoNotOptimize(last = writer.finish().value());
    }
    state.counters["bytes"] = double(last.size());
}
BENCHMARK(BM_PlainWorkbookWriterCells)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    // Has to come before QGuiApplication, which picks its platform plugin when it is constructed.
    // The offscreen plugin needs no display, and a platform already set in the environment is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked before any benchmark starts, so a theme that cannot be had ends the program with
    // code 1 instead of failing inside a timed loop.
    if (sk::documents().theme().isFailure()) {
        std::cerr << sk::documents().theme().error().message.toStdString() << '\n';
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
