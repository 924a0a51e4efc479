/*
 * Builds the page flow that sums up a list of saved records. batchSummaryFlow stacks its elements
 * in reading order, with the space between them as gap elements of their own, and takes the totals
 * and the table from the same list. Nothing is placed on pages here: that happens when the flow is
 * paginated. The table is the one part that needs its width beforehand, so the theme is set up
 * first.
 */
#include "application/export/pdf/pdf_batch_summary.h"

#include "application/export/pdf/box_element.h"
#include "application/export/pdf/column_element.h"
#include "application/export/pdf/padding_element.h"
#include "application/export/pdf/pdf_field_blocks.h"
#include "application/export/pdf/row_element.h"
#include "application/export/pdf/table_element.h"
#include "application/export/pdf/text_element.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>

#include <numeric>

namespace sk {
namespace {

const QColor kGrey(0x75, 0x75, 0x75);
const pdf::Line kTableLine{0.5, QColor(0xE0, 0xE0, 0xE0)};
constexpr double kMargin = 40;
// Date, Template, Class, Students, Status.
constexpr double kColumnWeights[] = {1.2, 2.2, 1.6, 0.9, 0.9};

// The English locale keeps month names the same whatever the system's language is; the zone
// decides which day and hour an instant shows.
QString localText(const Timestamp& time, const QTimeZone& zone, const QString& format) {
    return QLocale(QLocale::English).toString(QDateTime::fromMSecsSinceEpoch(time.millisecondsSinceEpoch(), zone), format);
}

pdf::Element total(const QString& label, const QString& value) {
    return pdf::column({pdf::text(value, {.size = 24, .bold = true}), pdf::gap(4),
                        pdf::text(label, {.size = 10, .colour = kGrey})},
                       pdf::ColumnAlign::center);
}

// Students are added up record by record, so one who appears in two records counts twice. Titles
// go through a set, so three records with the same template title count as one template.
pdf::Element totals(const QList<SavedRecord>& records) {
    qsizetype students = 0;
    QSet<QString> titles;
    for (const SavedRecord& record : records) {
        students += record.students.size();
        titles.insert(record.templateSnapshot.title);
    }
    return pdf::box({.fill = QColor(0xF5, 0xF5, 0xF5), .radius = 8},
                    pdf::padding(pdf::Insets::all(16),
                                 pdf::row({total(QStringLiteral("Records"), QString::number(records.size())),
                                           total(QStringLiteral("Students"), QString::number(students)),
                                           total(QStringLiteral("Templates"), QString::number(titles.size()))},
                                          {.align = pdf::VAlign::center, .spread = pdf::RowSpread::spaceAround})));
}

// Splits the content width by weight after taking off the rules. In portrait, 515.28 points less 3
// for six rules of 0.5 leaves 512.28; divided by the weight sum of 6.8 that is about 75.34 a unit,
// so Date gets about 90.4 points and Template about 165.7.
pdf::Element recordsTable(const QList<SavedRecord>& records, double contentWidth, const QTimeZone& zone) {
    constexpr int kColumns = std::size(kColumnWeights);
    const double rules = 2 * kTableLine.width + (kColumns - 1) * kTableLine.width;
    // A content width smaller than the rules gives columns of width 0, not negative ones.
    const double unit = std::max(0.0, contentWidth - rules) /
                        std::accumulate(std::begin(kColumnWeights), std::end(kColumnWeights), 0.0);
    pdf::TableContent table{.headerRows = 1, .repeatHeader = true, .rules = {kTableLine, kTableLine, kTableLine}};
    for (const double weight : kColumnWeights) table.columnWidths.push_back(weight * unit);
    pdf::TableRow header{.fill = QColor(0xEE, 0xEE, 0xEE)};
    // These titles, the cells of each record below and kColumnWeights must keep the same order and
    // count, since they are matched by position alone.
    for (const char* title : {"Date", "Template", "Class", "Students", "Status"})
        header.cells.push_back(tableCell(QString::fromLatin1(title), true));
    table.rows.push_back(std::move(header));
    for (const SavedRecord& record : records) {
        table.rows.push_back({{tableCell(localText(record.savedAt, zone, QStringLiteral("MMM d, yyyy"))),
                               tableCell(record.templateSnapshot.title),
                               tableCell(record.classSnapshot ? record.classSnapshot->name : QStringLiteral("-")),
                               tableCell(QString::number(record.students.size())),
                               tableCell(recordStatusName(record.status))},
                              std::nullopt});
    }
    return pdf::table(std::move(table));
}

}  // namespace

pdf::PageFlow batchSummaryFlow(const QList<SavedRecord>& records, const SavedRecordPdfOptions& options,
                               const Timestamp& exportedAt, const QTimeZone& localZone) {
    pdf::PageFlow flow;
    // Size and margins must be set before contentWidth() is read for the table below: 595.28 - 2 *
    // 40 = 515.28 points in portrait, 841.89 - 80 = 761.89 in landscape.
    flow.theme.size = pdf::PageTheme::a4Size(options.orientation);
    flow.theme.margins = pdf::Insets::all(kMargin);
    // Without a caption no element is added, so the title moves up to the top margin.
    if (options.summaryCaption) flow.content.push_back(pdf::text(*options.summaryCaption, {.size = 10, .colour = kGrey}));
    flow.content.push_back(pdf::text(QStringLiteral("Export Summary"), {.size = 24, .bold = true}));
    flow.content.push_back(pdf::gap(8));
    flow.content.push_back(
        pdf::text(QStringLiteral("Exported: ") + localText(exportedAt, localZone, QStringLiteral("MMM d, yyyy HH:mm")),
                  {.size = 10, .colour = kGrey}));
    flow.content.push_back(pdf::gap(20));
    flow.content.push_back(totals(records));
    flow.content.push_back(pdf::gap(24));
    flow.content.push_back(pdf::text(QStringLiteral("Records"), {.size = 14, .bold = true}));
    flow.content.push_back(pdf::gap(12));
    flow.content.push_back(recordsTable(records, flow.theme.contentWidth(), localZone));
    return flow;
}

}  // namespace sk
