/*
 * Writes a transit table as a workbook with a single sheet of text cells. The grid is first built
 * as plain rows of strings, independent of the writer, and then placed below three lines of
 * teacher, subject and class. The sheet's name is made separately from the export subject.
 */
#include "application/transit/export/transit_table_workbook.h"

#include "application/export/xlsx/xlsx_sheet_names.h"
#include "application/export/xlsx/xlsx_workbook_writer.h"
#include "domain/common/unicode_text.h"

namespace sk {
namespace {

const QString kFallbackSheetName = QStringLiteral("Transit");

}  // namespace

std::vector<QStringList> transitTableGridRows(const std::optional<TransitSheet>& sheet, const QList<Student>& students,
                                              const TransitTable& table, const QTimeZone& localZone) {
    QStringList header{QStringLiteral("No."), QStringLiteral("Name")};
    // The two empty texts stand under number and name, and one more is added for TP, so the dates
    // have as many cells as the header.
    QStringList dates{QString(), QString()};
    for (const TransitSubtopic& subtopic : table.subtopics) {
        header << subtopic.label;
        dates << transitSubtopicDateLabel(subtopic.tarikDate, localZone);
    }
    header << (table.tableLanguage == TransitTableLanguage::bahasaMelayu ? QStringLiteral("TP") : QStringLiteral("ML"));
    dates << QString();
    std::vector<QStringList> rows{std::move(header), std::move(dates)};
    for (const Student& student : studentsBySortOrder(students)) {
        const TransitStudentRow* row = exportedRowOf(sheet, student.id);
        QStringList cells{QString::number(student.sortOrder + 1), student.displayName};
        // Goes through the subtopics in the same order as the header loop, which is what puts each
        // value under its label. A student without a stored row gets empty texts, so every row
        // keeps its full length.
        for (const TransitSubtopic& subtopic : table.subtopics)
            cells << (row ? row->subtopicValues.value(subtopic.id) : QString());
        cells << (row ? row->tpValue : QString());
        rows.push_back(std::move(cells));
    }
    return rows;
}

QString transitTableSheetName(const TransitTable& table) {
    QString name = trimUnicode(exportedSubjectName(table));
    if (name.isEmpty()) name = kFallbackSheetName;
    for (QChar& character : name)
        if (QStringView(u":\\/?*[]").contains(character)) character = QLatin1Char(' ');
    // Replacing can leave only spaces: a subject of "/?" turns into two spaces, is trimmed to
    // nothing and takes the fallback name.
    name = trimUnicode(name);
    if (name.isEmpty()) return kFallbackSheetName;
    return name.left(kMaxXlsxSheetNameLength);
}

Result<QByteArray, ExportError> transitTableWorkbookBytes(const TransitTableExportInput& input,
                                                          const QTimeZone& localZone) {
    XlsxWorkbookWriter writer(false);
    const int sheet = writer.sheet(transitTableSheetName(input.table));
    const QString rowsAbove[3][2] = {
        {QStringLiteral("Teacher Name"), input.table.exportTeacherName.value_or(QString())},
        {QStringLiteral("Subject"), exportedSubjectName(input.table)},
        {QStringLiteral("Class"), exportedClassName(input.table, input.className)},
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            writer.setText(sheet, row, column, rowsAbove[row][column], XlsxCellStyle::value);
    // Row 4 stays empty.
    int row = 4;
    for (const QStringList& cells : transitTableGridRows(input.sheet, input.students, input.table, localZone)) {
        for (int column = 0; column < cells.size(); ++column)
            writer.setText(sheet, row, column, cells[column], XlsxCellStyle::value);
        ++row;
    }
    auto bytes = writer.finish();
    if (bytes.isFailure()) return Failure(ExportError::xlsxGeneration(bytes.error()));
    return Success(std::move(bytes.value()));
}

}  // namespace sk
