/*
 * Builds the PDF of a transit table from its export input. The table is split into blocks of
 * subtopic columns, each block gets one set of measures and one merged header, and the sorted
 * students are cut into chunks of as many rows as the layout allows. Title, bands, page breaks and
 * chunks are appended in reading order to one flow, which the document takes in and saves last.
 * Header and body are built separately from the same layout object, and their columns line up only
 * as long as both use its widths.
 */
#include "application/transit/export/transit_table_pdf.h"

#include "application/export/pdf/box_element.h"
#include "application/export/pdf/column_element.h"
#include "application/export/pdf/padding_element.h"
#include "application/export/pdf/page_break_element.h"
#include "application/export/pdf/page_flow.h"
#include "application/export/pdf/pdf_document_factory.h"
#include "application/export/pdf/row_element.h"
#include "application/export/pdf/table_element.h"
#include "application/export/pdf/text_element.h"
#include "application/transit/export/transit_table_pdf_layout.h"
#include "application/transit/transit_topic_pages.h"
#include "domain/common/unicode_text.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace sk {
namespace {

using namespace pdf;

const QColor kBandFill(0xEC, 0xEF, 0xF1);
const QColor kRuleColour(0x45, 0x5A, 0x64);
const QColor kTransitFrameColour(0x26, 0x32, 0x38);
const QColor kTransitShadedRow(0xF5, 0xF5, 0xF5);
const QColor kMutedText(0x61, 0x61, 0x61);
// The printable width in the layout header is A4 less 48, twice this margin, so the two have to
// change together.
constexpr qreal kTransitPageMargin = 24;
// The widths 0.8 and 0.9 return in the layout's arithmetic as its inner line and, for two sides of
// the frame, its allowance of 1.8. A change here alone makes tables wider or narrower than the
// printable width.
const Line kRule{0.8, kRuleColour};
const Line kFrame{0.9, kTransitFrameColour};

// One table of the document: a topic page's columns, or every column of a one-page table.
struct PdfBlock {
    QString tabLabel;  // empty: no band above the block
    QList<TransitSubtopic> subtopics;
    // Picks the TP text of a stored row for this block. It takes a reference, so chunk calls it
    // only for a student who has a row.
    std::function<QString(const TransitStudentRow&)> tp;
};

bool englishTable(const TransitTable& table) { return table.tableLanguage == TransitTableLanguage::english; }

// The last return serves "header.tp" and also every key that no test above matches, so a new
// header key needs its own line before it.
QString defaultHeaderLabel(const QString& key, const TransitTable& table) {
    const TransitTableLanguage language = table.tableLanguage;
    if (key == QLatin1String("header.no")) return QStringLiteral("No.");
    if (key == QLatin1String("header.name")) return QStringLiteral("Name");
    if (key == QLatin1String("header.standard_pembelajaran"))
        return TransitTableLanguageLabels::standardLessonHeader(language);
    if (key == QLatin1String("header.tarik_left")) return TransitTableLanguageLabels::dateHeader(language);
    if (key == QLatin1String("header.theme")) return englishTable(table) ? QStringLiteral("THEME") : QStringLiteral("TEMA");
    return englishTable(table) ? QStringLiteral("ML") : QStringLiteral("TP");
}

// A key absent from the input and a label of nothing but blanks both end up empty after the trim
// and take the default. Other labels are shown trimmed.
QString headerLabel(const TransitTableExportInput& input, const char* key) {
    const QString name = QString::fromLatin1(key);
    const QString given = trimUnicode(input.headerLabels.value(name));
    return given.isEmpty() ? defaultHeaderLabel(name, input.table) : given;
}

std::vector<PdfBlock> pdfBlocks(const TransitTable& table) {
    // With one topic page or none there is nothing to tell apart, so the subtopics keep their
    // stored order, no band is named and the TP is the row's own value.
    if (table.topicPages.size() <= 1)
        return {PdfBlock{{}, table.subtopics, [](const TransitStudentRow& row) { return row.tpValue; }}};
    QList<TransitTopicPage> pages = table.topicPages;
    // Works on a copy, since the input is const. The stable sort keeps pages of equal order in
    // their stored sequence, so repeated exports come out the same.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const TransitTopicPage& a, const TransitTopicPage& b) { return a.order < b.order; });
    const QString defaultPage = defaultTopicPageId(table.id);
    std::vector<PdfBlock> blocks;
    for (const TransitTopicPage& page : pages) {
        QList<TransitSubtopic> subtopics;
        for (const TransitSubtopic& subtopic : table.subtopics)
            if (topicPageIdOf(subtopic, table.id) == page.id) subtopics.append(subtopic);
        // A page to which no subtopic belongs still makes a block; its tables then have only the
        // number, name and TP columns.
        std::stable_sort(subtopics.begin(), subtopics.end(),
                         [](const TransitSubtopic& a, const TransitSubtopic& b) { return a.order < b.order; });
        const QString title = trimUnicode(page.title);
        // Page order counts from 0 and the default title from 1: an untitled page of order 2 is
        // titled as number 3.
        const QString label =
            title.isEmpty() ? TransitTableLanguageLabels::topicPageDefaultTitle(table.tableLanguage, page.order + 1)
                            : title;
        const bool onDefaultPage = page.id == defaultPage;
        // The page id is captured by value because the sorted pages are gone once this function
        // returns, while the block's function is called later. An entry stored for the page wins
        // even when it is empty; only a missing entry falls back, to tpValue on the default page
        // and to an empty text on the others.
        blocks.push_back({label, std::move(subtopics), [pageId = page.id, onDefaultPage](const TransitStudentRow& row) {
                              const auto own = row.tpValuesByPageId.constFind(pageId);
                              if (own != row.tpValuesByPageId.cend()) return own.value();
                              return onDefaultPage ? row.tpValue : QString();
                          }});
    }
    return blocks;
}

// Shared by the header cells, which pass a fixed height, and by the title and tab bands, which
// pass none.
Element band(const QString& content, qreal width, std::optional<qreal> height, qreal size, const BoxBorder& border,
             Insets insets, int maxLines) {
    return box({.width = width, .height = height, .fill = kBandFill, .border = border, .align = Alignment::center(),
                .clip = true},
               padding(insets, text(content, {.size = size, .bold = true, .align = HAlign::center, .maxLines = maxLines})));
}

// A cell of the merged header; its lines lie inside it, where the body's rules run below.
Element headerCell(const QString& content, qreal width, qreal height, bool rightLine, int maxLines = 3) {
    // Only the bottom and right sides are drawn, so neighbouring cells never double a line; the
    // left and top edges come from the cell before, the cell above or the frame.
    BoxBorder border;
    border.bottom = kRule;
    if (rightLine) border.right = kRule;
    // The box grows by the width of its right line, leaving the column its full measure: a number
    // column of 30 becomes a box of 30.8. The body table has its vertical rules between the
    // columns, so this is what keeps the two in step.
    return band(content, width + (rightLine ? kRule.width : 0), height, 8, border, {6, 4, 6, 4}, maxLines);
}

// Lays the header out as columns side by side: number and TP span the full height, while name and
// subtopics are stacks. Each stack must add up to headerHeight, by default 24 + 26 + 28 + 24 =
// 102; a new band has to be added to the stacks and to that sum alike.
Element transitMergedHeader(const TransitTableExportInput& input, const PdfBlock& block, const TransitPdfTableLayout& layout,
                     const QTimeZone& localZone) {
    const qreal height = layout.headerHeight();
    std::vector<RowChild> parts;
    parts.emplace_back(headerCell(headerLabel(input, "header.no"), layout.numberWidth, height, true));
    // The name cell covers the theme and subject bands together, so the two cells below it stand
    // level with the subtopics' label and date rows.
    parts.emplace_back(column({
        headerCell(headerLabel(input, "header.name"), layout.nameWidth, layout.themeBandHeight + layout.subjectBandHeight,
                   true),
        headerCell(headerLabel(input, "header.standard_pembelajaran"), layout.nameWidth, layout.labelRowHeight, true),
        headerCell(headerLabel(input, "header.tarik_left"), layout.nameWidth, layout.dateRowHeight, true),
    }));
    // Without subtopics the width below would be negative, 0 - 0.8, so the whole stack is left out
    // and TP follows the name column directly.
    if (layout.subtopicCount > 0) {
        // The last line is taken off because headerCell adds it again. With three subtopics of 33
        // this is 3 * 33.8 - 0.8 = 100.6, and the band's box becomes 101.4, exactly the three
        // label cells beneath it.
        const qreal blockWidth = layout.subtopicCount * (layout.subtopicWidth + kRule.width) - kRule.width;
        const QString subject = trimUnicode(input.table.subjectName);
        std::vector<RowChild> labels;
        std::vector<RowChild> dates;
        for (const TransitSubtopic& subtopic : block.subtopics) {
            labels.emplace_back(headerCell(subtopic.label, layout.subtopicWidth, layout.labelRowHeight, true));
            dates.emplace_back(headerCell(transitSubtopicDateLabel(subtopic.tarikDate, localZone), layout.subtopicWidth,
                                          layout.dateRowHeight, true));
        }
        parts.emplace_back(column({
            headerCell(headerLabel(input, "header.theme"), blockWidth, layout.themeBandHeight, true, 2),
            headerCell(subject.isEmpty() ? TransitTableLanguageLabels::recordTitle(input.table.tableLanguage) : subject,
                       blockWidth, layout.subjectBandHeight, true, 2),
            row(std::move(labels)),
            row(std::move(dates)),
        }));
    }
    // The last column has no right line, since the frame around the whole table closes it.
    parts.emplace_back(headerCell(headerLabel(input, "header.tp"), layout.tpWidth, height, false));
    return row(std::move(parts));
}

// Sets only the height; the width comes from the column widths that chunk hands to the table. The
// fixed height keeps all rows of a block equal, whatever their text, which the count of rows per
// page relies on.
Element transitBodyCell(const QString& content, qreal height, HAlign align) {
    // An empty cell is only its height: most cells of a table not yet filled.
    if (content.isEmpty()) return box({.height = height});
    // Only a text of two lines can reach past its cell; a mark fits one line.
    const bool clip = content.size() > 4;
    return box({.height = height, .align = {align, VAlign::center}, .clip = clip},
               padding({6, 3, 6, 3}, text(content, {.size = 7.5, .align = align, .maxLines = 2})));
}

// Rows `first` to `first + count` of the sorted students under the header, in one frame.
Element chunk(const TransitTableExportInput& input, const PdfBlock& block, const TransitPdfTableLayout& layout,
              const Element& header, const QList<Student>& students, qsizetype first, qsizetype count) {
    // The widths follow the order in which the cells are pushed below: number, name, subtopics,
    // TP. The layout was resolved from this block's subtopics, so its count equals the number of
    // subtopic cells in each row.
    std::vector<qreal> widths{layout.numberWidth, layout.nameWidth};
    widths.insert(widths.end(), static_cast<std::size_t>(layout.subtopicCount), layout.subtopicWidth);
    widths.push_back(layout.tpWidth);
    std::vector<TableRow> rows;
    for (qsizetype index = first; index < first + count; ++index) {
        const Student& student = students[index];
        // Null for a student with nothing stored in the sheet. The student is still listed, with
        // number and name and empty value cells.
        const TransitStudentRow* stored = exportedRowOf(input.sheet, student.id);
        TableRow row;
        // The number comes from the student's sort order, not from the position in the list: sort
        // orders 0, 1 and 3 print as 1, 2 and 4.
        row.cells.push_back(transitBodyCell(QString::number(student.sortOrder + 1), layout.bodyRowHeight, HAlign::center));
        row.cells.push_back(transitBodyCell(student.displayName, layout.bodyRowHeight, HAlign::start));
        for (const TransitSubtopic& subtopic : block.subtopics)
            row.cells.push_back(transitBodyCell(stored ? stored->subtopicValues.value(subtopic.id) : QString(),
                                         layout.bodyRowHeight, HAlign::center));
        row.cells.push_back(transitBodyCell(stored ? block.tp(*stored) : QString(), layout.bodyRowHeight, HAlign::center));
        // The 2nd, 4th, ... of the whole list are shaded, whichever page they fall on.
        row.fill = index % 2 == 1 ? kTransitShadedRow : QColor(Qt::white);
        rows.push_back(std::move(row));
    }
    // The table draws no outer rule because the box below frames header and body as one; the line
    // between them is the bottom border of the header cells.
    Element body = table({.columnWidths = std::move(widths),
                          .rows = std::move(rows),
                          .rules = {.outer = {}, .horizontal = kRule, .vertical = kRule}});
    return box({.border = BoxBorder::all(kFrame)}, column({header, body}));
}

Element noStudentsBox() {
    return box({.width = kTransitPdfPrintableWidth, .border = BoxBorder::all(kRule), .radius = 4},
               padding(Insets::all(12), text(QStringLiteral("No students in this transit table."),
                                            {.size = 10, .colour = kMutedText})));
}

// Takes the export subject, while the merged header of each table takes the table's own
// subjectName, so the two may show different texts.
std::vector<Element> titleBlock(const TransitTableExportInput& input) {
    const QString subject = trimUnicode(exportedSubjectName(input.table));
    const QString className = trimUnicode(exportedClassName(input.table, input.className));
    const QString teacher = trimUnicode(input.table.exportTeacherName.value_or(QString()));
    std::vector<Element> content{text(subject.isEmpty() ? QStringLiteral("Transit Table") : subject,
                                      {.size = 18, .bold = true}),
                                 gap(8)};
    if (!className.isEmpty()) content.push_back(text(QStringLiteral("Class: ") + className));
    if (!teacher.isEmpty()) content.push_back(text(QStringLiteral("Teacher: ") + teacher));
    content.push_back(gap(16));
    content.push_back(band(subject.isEmpty() ? TransitTableLanguageLabels::recordTitle(input.table.tableLanguage) : subject,
                           kTransitPdfPrintableWidth, std::nullopt, 11, {}, {8, 6, 8, 6}, 0));
    return content;
}

}  // namespace

// Each step that can fail returns at once with the message of the PDF layer wrapped as
// pdfGeneration, so a caller gets either the complete bytes or an error.
Result<QByteArray, ExportError> transitTablePdfBytes(const TransitTableExportInput& input,
                                                     pdf::PdfDocumentFactory& documents, const QTimeZone& localZone) {
    auto document = documents.createDocument();
    if (document.isFailure()) return Failure(ExportError::pdfGeneration(document.error().message));
    const QList<Student> students = studentsBySortOrder(input.students);
    PageFlow flow;
    flow.theme.margins = Insets::all(kTransitPageMargin);
    flow.content = titleBlock(input);
    if (students.isEmpty()) {
        flow.content.push_back(noStudentsBox());
    } else {
        // Declared outside the loop over blocks, so that only the very first table shares its page
        // with the title; later ones, including the first of each further block, start after a
        // break.
        bool firstTable = true;
        for (const PdfBlock& block : pdfBlocks(input.table)) {
            const TransitPdfTableLayout layout = resolveTransitPdfTableLayout(block.subtopics);
            // Elements are immutable: every table of the block shows the one header.
            const Element header = transitMergedHeader(input, block, layout, localZone);
            // With 35 students and 16 rows per page the loop starts at 0, 16 and 32 and makes
            // tables of 16, 16 and 3 rows. The layout gives at least 14 rows, so the loop always
            // advances.
            for (qsizetype first = 0; first < students.size(); first += layout.rowsPerPage) {
                if (!firstTable) flow.content.push_back(pageBreak());
                firstTable = false;
                if (!block.tabLabel.isEmpty())
                    flow.content.push_back(band(block.tabLabel, kTransitPdfPrintableWidth, std::nullopt, 11, {},
                                                {8, 6, 8, 6}, 2));
                const qsizetype count = std::min<qsizetype>(layout.rowsPerPage, students.size() - first);
                flow.content.push_back(chunk(input, block, layout, header, students, first, count));
            }
        }
    }
    if (auto added = document.value().addFlow(flow); added.isFailure())
        return Failure(ExportError::pdfGeneration(added.error().message));
    auto saved = document.value().save();
    if (saved.isFailure()) return Failure(ExportError::pdfGeneration(saved.error().message));
    return Success(std::move(saved.value()));
}

}  // namespace sk
