/*
 * Turns a list of saved records into the bytes of one workbook. exportRecords limits the list,
 * groups it by template title and drives a WorkbookBuild, which owns the workbook writer and hands
 * each record's blocks to an XlsxRecordReport. Within a sheet the position is a plain row number
 * that each writing step takes and returns advanced. Warnings from every step gather in the
 * ExportedFile's list, while a failed write stays inside the writer and comes out only at
 * finish(). Sheet names are taken from the workbook's XlsxSheetNames before their sheets are made.
 */
#include "application/export/xlsx/xlsx_exporter.h"

#include "application/export/export_field_visibility.h"
#include "application/export/export_time_text.h"
#include "application/export/report_export_layout.h"
#include "application/export/xlsx/xlsx_record_report.h"
#include "application/export/xlsx/xlsx_workbook_writer.h"

namespace sk {
namespace {

using Style = XlsxCellStyle;

// The records that share one template title, in the order they were given.
struct TemplateGroup {
    QString title;
    QList<SavedRecord> records;
};

// By exact template title, in the order of each title's first record.
QList<TemplateGroup> groupByTemplate(const QList<SavedRecord>& records) {
    QList<TemplateGroup> groups;
    // Maps a title to its group's position in `groups`. Records titled A, B, A give group A with
    // the first and third record and group B with the second.
    QHash<QString, qsizetype> indexByTitle;
    for (const SavedRecord& record : records) {
        const QString& title = record.templateSnapshot.title;
        auto found = indexByTitle.constFind(title);
        if (found == indexByTitle.constEnd()) {
            // The size is read before the append below, so it is the index the new group is about
            // to get.
            found = indexByTitle.insert(title, groups.size());
            groups.append({title, {}});
        }
        groups[*found].records.append(record);
    }
    return groups;
}

// Keeps references to the options, services, zone and warning list, so it must not outlive the
// exportRecords call that makes it. Only the workbook is its own.
class WorkbookBuild {
public:
    WorkbookBuild(const XlsxExportOptions& options, const AttachmentService& attachments,
                  const ReportStatisticsModelBuilder& statistics, const QTimeZone& zone, QStringList& warnings)
        : options_(options), attachments_(attachments), statistics_(statistics), zone_(zone), warnings_(warnings),
          workbook_(options.includeHeaderStyling) {}

    XlsxWorkbookWriter& workbook() { return workbook_; }

    void writeReportSheet(const QString& name, const QList<SavedRecord>& records) {
        const int sheet = workbook_.sheet(name);
        // The list is worked out once from all the records of this sheet, so each of them is
        // written with the same hidden fields. With a sheet per template, every group gets its own
        // list.
        const QStringList hidden = resolveGloballyHiddenEmptyFieldIds(records);
        int row = 0;
        for (const SavedRecord& record : records) row = writeRecord(sheet, record, hidden, row);
    }

    void writeSummary(const QString& name, const QList<SavedRecord>& records, const Timestamp& now) {
        const int sheet = workbook_.sheet(name);
        const auto text = [&](int row, int column, const QString& value, Style style) {
            workbook_.setText(sheet, row, column, value, style);
        };
        qsizetype students = 0;
        // A sum over the records, not a count of different students: someone present in two
        // records counts twice.
        for (const SavedRecord& record : records) students += record.students.size();
        text(0, 0, QStringLiteral("Export Summary"), Style::summaryTitle);
        const QList<std::pair<QString, QString>> facts{
            {QStringLiteral("Exported"), exportDateTimeText(now, zone_)},
            {QStringLiteral("Total Records"), QString::number(records.size())},
            {QStringLiteral("Total Students"), QString::number(students)}};
        // Rows count from 0: the title is in row 0, the three facts fill rows 1 to 3, row 4 stays
        // empty, the headings are in row 5 and the records start in row 6. Another fact would need
        // the later rows moved down.
        for (int index = 0; index < facts.size(); ++index) {
            text(1 + index, 0, facts[index].first, Style::label);
            text(1 + index, 1, facts[index].second, Style::value);
        }
        // Headings, the cells of each record and the widths below are matched by position only, so
        // a column added to one must be added to all three, and to the fixed count of the width
        // loop.
        const QStringList headings{QStringLiteral("Date"), QStringLiteral("Template"), QStringLiteral("Class"),
                                   QStringLiteral("Students"), QStringLiteral("Status")};
        for (int column = 0; column < headings.size(); ++column) text(5, column, headings[column], Style::tableHeader);
        int row = 6;
        for (const SavedRecord& record : records) {
            const QStringList cells{exportDateTimeText(record.savedAt, zone_), record.templateSnapshot.title,
                                    record.classSnapshot ? record.classSnapshot->name : QString(),
                                    QString::number(record.students.size()), recordStatusName(record.status)};
            for (int column = 0; column < cells.size(); ++column) text(row, column, cells[column], Style::tableCell);
            ++row;
        }
        const double widths[] = {18, 28, 20, 10, 12};
        for (int column = 0; column < 5; ++column) workbook_.setColumnWidth(sheet, column, widths[column]);
    }

private:
    // Writes one record from `row` and answers where the next one starts. From row 0 with
    // metadata, the title is in row 0, the four facts in rows 1 to 4, row 5 is empty and the
    // blocks begin in row 6; without metadata they begin in row 1.
    int writeRecord(int sheet, const SavedRecord& record, const QStringList& hidden, int row) {
        workbook_.setText(sheet, row++, 0, record.templateSnapshot.title, Style::title);
        if (options_.includeMetadata) {
            const QList<std::pair<QString, QString>> rows{
                {QStringLiteral("Saved At"), exportDateTimeText(record.savedAt, zone_)},
                {QStringLiteral("Class"), record.classSnapshot ? record.classSnapshot->name : QString()},
                {QStringLiteral("Status"), recordStatusName(record.status)},
                // The source's own name, as the record's enum calls it ("import_").
                {QStringLiteral("Source"), toText(record.source).section(QLatin1Char('.'), 1)}};
            for (const auto& [label, value] : rows) {
                workbook_.setText(sheet, row, 0, label, Style::label);
                workbook_.setText(sheet, row++, 1, value, Style::value);
            }
            // A width belongs to the whole column of the sheet and the last one set wins, so a
            // block written later, here or in another record, can replace these two.
            workbook_.setColumnWidth(sheet, 0, 18);
            workbook_.setColumnWidth(sheet, 1, 42);
            ++row;
        }
        const QList<ReportExportBlock> blocks = buildReportExportBlocks(record, hidden, statistics_, zone_);
        // A named local because XlsxRecordReport keeps a reference to it while it writes.
        const XlsxRecordAttachments attachments = loadAttachments(record.id);
        // writeBlocks already counts one empty row after a block. If the last block ends in row 9,
        // it answers 11, and the 1 added below makes the next record start in row 12.
        row = XlsxRecordReport(workbook_, sheet, attachments).writeBlocks(blocks, row);
        return row + 1;  // two empty rows before the next record
    }

    // A failed listing becomes a warning and an empty hash, so the export goes on and the record's
    // attachment fields read as if nothing were attached.
    XlsxRecordAttachments loadAttachments(const QString& recordId) {
        const auto listed = attachments_.getAttachmentsForRecord(recordId);
        if (listed.isFailure()) {
            warnings_.append(
                QStringLiteral("Attachments for record %1 could not be loaded for XLSX export.").arg(recordId));
            return {};
        }
        XlsxRecordAttachments byField;
        // The first attachment of a field creates its vector, and later ones are appended in the
        // order the service lists them.
        for (const AttachmentWithBlob& attachment : listed.value()) byField[attachment.link.fieldId].push_back(attachment);
        return byField;
    }

    const XlsxExportOptions& options_;
    const AttachmentService& attachments_;
    const ReportStatisticsModelBuilder& statistics_;
    const QTimeZone& zone_;
    QStringList& warnings_;
    XlsxWorkbookWriter workbook_;
};

}  // namespace

Result<ExportedFile, ExportError> XlsxExporter::exportRecords(const QList<SavedRecord>& given) const {
    if (given.isEmpty()) return Failure(ExportError::noRecords());
    ExportedFile exported;
    // The limiting step and the build append to the same warning list, so `exported` may be moved
    // out only after the last use of `build`.
    const QList<SavedRecord> records = limitExportedRecords(given, exported.warnings);

    WorkbookBuild build(options_, attachments_, statistics_, localZone_, exported.warnings);
    XlsxSheetNames& names = build.workbook().names();
    const QList<TemplateGroup> groups = groupByTemplate(records);
    // Records titled A, A, B give the sheets "A" and "B" with the option on, and one sheet
    // "Records" with it off. When all share one title, there is one sheet named after it either
    // way.
    if (options_.sheetPerTemplate && groups.size() > 1) {
        for (const TemplateGroup& group : groups) build.writeReportSheet(names.take(group.title), group.records);
    } else {
        build.writeReportSheet(names.take(groups.size() == 1 ? groups.front().title : QStringLiteral("Records")),
                               records);
    }
    // The count is the one after limiting. Sheets are added in call order, so the summary is the
    // last sheet.
    if (options_.includeSummarySheet && records.size() > 1)
        build.writeSummary(names.take(QStringLiteral("Summary")), records, clock_.now());

    auto bytes = build.workbook().finish();
    if (bytes.isFailure()) return Failure(ExportError::xlsxGeneration(bytes.error()));
    exported.bytes = std::move(bytes.value());
    return Success(std::move(exported));
}

}  // namespace sk
