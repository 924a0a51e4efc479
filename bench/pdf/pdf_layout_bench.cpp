// The PDF layout kit on a 20-page document of text and tables, beside a plain QPdfWriter page loop
// that draws the same texts and table rules at fixed places (no measuring, no wrapping, no page
// flow): the cost of the writer itself. Both report the time per page. Beside them, what writing
// the text in runs (pdf_text_runs.h) costs on the plain loop's document.

#include "application/export/pdf/box_element.h"
#include "application/export/pdf/padding_element.h"
#include "application/export/pdf/page_break_element.h"
#include "application/export/pdf/pdf_document.h"
#include "application/export/pdf/pdf_text_runs.h"
#include "application/export/pdf/table_element.h"
#include "application/export/pdf/text_element.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

namespace sk::pdf {
namespace {

// kitDocument() ends the program unless its layout gives exactly this many pages, and
// reportPerPage() divides by it, so a section must keep fitting on one page.
constexpr int kPages = 20;
constexpr int kRowsPerPage = 22;
const QString kParagraph = QStringLiteral(
    "Marks of the weekly spelling test for every student of the class. Students who scored full marks "
    "receive a star; those who were absent sit the test again next week. Markah ujian ejaan mingguan "
    "bagi setiap murid dalam kelas ini.");

QString studentName(int page, int row) { return QStringLiteral("Student %1 of section %2").arg(row + 1).arg(page + 1); }
// The modulo keeps marks within 0 to 20, and the same page and row give the same mark in both
// documents: page 2, row 3 gives 14 + 9 = 23, so "2 / 20".
QString markOf(int page, int row) { return QStringLiteral("%1 / 20").arg((page * 7 + row * 3) % 21); }

// The theme is loaded on the first call and shared by both documents from then on. A failed load
// ends the program, as neither document can be drawn without fonts.
std::shared_ptr<const FontTheme> fonts() {
    static const auto theme = FontTheme::load(FontFiles::debianNoto());
    if (theme.isFailure()) {
        std::cerr << theme.error().message.toStdString() << '\n';
        std::exit(1);
    }
    return theme.value();
}

// The column widths add up to 511.08, which is 4.2 less than the 515.28 that the plain loop's
// rules span.
Element sectionTable(int page) {
    const TableRules rules{{0.9, QColor(38, 50, 56)}, {0.8, QColor(69, 90, 100)}, {0.8, QColor(69, 90, 100)}};
    const auto cell = [](const QString& content, bool header = false) {
        return padding(Insets::all(8), text(content, {.size = 8, .bold = header}));
    };
    TableContent tableContent{{30, 240.54, 120.27, 120.27}, {}, 1, false, rules};
    tableContent.rows.push_back({{cell("No.", true), cell("Name", true), cell("Mark", true), cell("Note", true)},
                         QColor(207, 216, 220)});
    // Notes fall on rows 0, 4, 8 and so on up to 20, six of the 22, and the other rows get an
    // empty text to keep four cells. Odd rows are shaded.
    for (int row = 0; row < kRowsPerPage; ++row) {
        tableContent.rows.push_back({{cell(QString::number(row + 1)), cell(studentName(page, row)), cell(markOf(page, row)),
                              cell(row % 4 == 0 ? QStringLiteral("Sits the test again") : QString())},
                             row % 2 == 1 ? std::optional<QColor>(QColor(245, 245, 245)) : std::nullopt});
    }
    return table(tableContent);
}

QByteArray kitDocument() {
    // Header and footer are functions of the page, since the footer's text needs the page number
    // and the page count.
    PageFlow flow{{PageTheme::a4Size(), {40, 0, 40, 0}, nullptr}, {},
                  [](const PageContext&) { return gap(40); },
                  [](const PageContext& page) {
                      return box({.height = 40, .align = {HAlign::end, VAlign::bottom}},
                                 padding({0, 0, 0, 6}, text(QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(
                                                                page.pageCount),
                                                            {.size = 8})));
                  }};
    for (int page = 0; page < kPages; ++page) {
        // Breaks go between sections only, 19 for 20 pages.
        if (page > 0) flow.content.push_back(pageBreak());
        flow.content.push_back(text(QStringLiteral("Section %1").arg(page + 1), {.size = 14, .bold = true}));
        flow.content.push_back(gap(12));
        flow.content.push_back(text(kParagraph, {.size = 10}));
        flow.content.push_back(gap(14));
        flow.content.push_back(sectionTable(page));
    }
    PdfDocument document(fonts());
    // A section that spilled over would add a page and make the time per page wrong, so the count
    // is checked before the document is saved.
    if (document.addFlow(flow).isFailure() || document.pageCount() != kPages) {
        std::cerr << "the benchmark document does not lay out as " << kPages << " pages\n";
        std::exit(1);
    }
    return document.save().value();
}

QByteArray plainWriterDocument() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one painter unit is one point, and with zero margins the coordinates
    // below count from the corner of the sheet.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const QFont title = fonts()->font(14, true);
    const QFont body = fonts()->font(10, false);
    const QFont cell = fonts()->font(8, false);
    const QColor rule(69, 90, 100);
    for (int page = 0; page < kPages; ++page) {
        // The writer starts with its first page open, so a call for page 0 would leave a blank
        // sheet in front.
        if (page > 0) writer.newPage();
        painter.setFont(title);
        painter.drawText(QPointF(40, 55), QStringLiteral("Section %1").arg(page + 1));
        painter.setFont(body);
        painter.drawText(QRectF(40, 72, 515, 60), Qt::TextWordWrap, kParagraph);
        painter.setFont(cell);
        qreal y = 140;
        // Row 0 is the header, hence 23 passes. Row 1 draws number 1 with the data of index 0, and
        // the last row starts at 140 + 22 * 27 = 734, above the footer at 830.
        for (int row = 0; row <= kRowsPerPage; ++row) {
            painter.fillRect(QRectF(40, y, 515.28, 0.8), rule);
            const bool header = row == 0;
            painter.drawText(QPointF(48, y + 17), header ? QStringLiteral("No.") : QString::number(row));
            painter.drawText(QPointF(79, y + 17), header ? QStringLiteral("Name") : studentName(page, row - 1));
            painter.drawText(QPointF(320, y + 17), header ? QStringLiteral("Mark") : markOf(page, row - 1));
            y += 27;
        }
        painter.drawText(QPointF(500, 830), QStringLiteral("Page %1 of %2").arg(page + 1).arg(kPages));
    }
    // Ending the painter completes the PDF in the buffer, so it must come before the bytes are
    // returned.
    painter.end();
    return bytes;
}

// The rate is pages times iterations over the time, and inverting it gives seconds per page: 20
// pages in 40 ms are 500 pages a second, reported as 2 ms.
void reportPerPage(benchmark::State& state, const QByteArray& last) {
    state.counters["per_page"] =
        benchmark::Counter(static_cast<double>(kPages), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
    state.counters["bytes"] = static_cast<double>(last.size());
}

void BM_LayoutKitDocument(benchmark::State& state) {
    QByteArray last;
    for (auto _ : state) benchmark::DoNotOptimize(last = kitDocument());
    reportPerPage(state, last);
}
BENCHMARK(BM_LayoutKitDocument)->Unit(benchmark::kMillisecond);

void BM_PlainQPdfWriterLoop(benchmark::State& state) {
    QByteArray last;
    for (auto _ : state) benchmark::DoNotOptimize(last = plainWriterDocument());
    reportPerPage(state, last);
}
BENCHMARK(BM_PlainQPdfWriterLoop)->Unit(benchmark::kMillisecond);

// What writing the text in runs adds to a document: the plain loop's PDF rewritten.
void BM_TextRunsOfThePlainDocument(benchmark::State& state) {
    // Made before the loop, so that drawing the document isn't timed.
    const QByteArray written = plainWriterDocument();
    QByteArray last;
    for (auto _ : state) {
        // The rewriting changes its argument in place, so each iteration starts again from the
        // untouched document. The copy this takes is part of the measured time.
        last = written;
        joinGlyphsIntoTextRuns(last);
    }
    reportPerPage(state, last);
}
BENCHMARK(BM_TextRunsOfThePlainDocument)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk::pdf

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is constructed, so this must come
    // first. A platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts and painting need this object, so it has to outlive the benchmark runs.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
