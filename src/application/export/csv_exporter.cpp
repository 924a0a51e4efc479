/*
 * Builds the whole CSV table in memory as one string and turns it into bytes at the end. The
 * export takes one column layout from all the records, writes the header from it, then expands
 * each record into rows and looks up a value for each column of that layout. Each row, the header
 * included, goes through the same row writer, which escapes its cells one by one.
 */
#include "application/export/csv_exporter.h"

#include "application/export/export_rows.h"
#include "application/export/export_time_text.h"

#include <QRegularExpression>

namespace sk {
namespace {

bool isPlainNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
    return number.match(text).hasMatch();
}

// A spreadsheet runs such a cell as a formula (or a command, in older ones).
bool startsLikeAFormula(const QString& text) {
    if (text.isEmpty()) return false;
    switch (text.front().unicode()) {
        case u'=':
        case u'+':
        case u'-':
        case u'@':
        case u'\t':
        case u'\r':
            // The first character alone does not decide: "-5" and "+1.5e3" stay as they are, while
            // "-5+A1" is reported as a formula.
            return !isPlainNumber(text);
        default:
            return false;
    }
}

void appendRow(QString& out, const QStringList& cells) {
    bool first = true;
    for (const QString& cell : cells) {
        // The flag marks the first cell because `out` already holds the byte order mark and
        // earlier rows, so its being empty could not.
        if (!first) out += QLatin1Char(',');
        first = false;
        out += CsvExporter::escapeCell(cell);
    }
    out += QLatin1Char('\n');
}

}  // namespace

QString CsvExporter::escapeCell(const QString& text) {
    // The apostrophe goes in before the quoting, so it ends up inside the quotes: =A1,"x" becomes
    // "'=A1,""x""".
    const QString cell = startsLikeAFormula(text) ? QLatin1Char('\'') + text : text;
    static const QRegularExpression needsQuotes(QStringLiteral("[,\"\n\r]"));
    if (!cell.contains(needsQuotes)) return cell;
    QString quoted = cell;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

Result<ExportedFile, ExportError> CsvExporter::exportRecords(const QList<SavedRecord>& records) const {
    if (records.isEmpty()) return Failure(ExportError::noRecords());
    ExportedFile exported;
    const ExportLayout layout = buildExportLayout(records);
    if (layout.fieldColumns.isEmpty()) exported.warnings.append(QStringLiteral("No fields found in records"));
    const QList<ExportColumn> columns = layout.columns();

    QString out(QChar(0xFEFF));
    QStringList header;
    // These labels and the four metadata cells of each row hang on the same flag and must keep the
    // same order, or values land under the wrong heading.
    if (includeMetadata_)
        header << QStringLiteral("Record Date") << QStringLiteral("Template") << QStringLiteral("Class")
               << QStringLiteral("Status");
    for (const ExportColumn& column : columns) header.append(column.label);
    appendRow(out, header);

    QStringList cells;
    for (const SavedRecord& record : records) {
        for (const ExportRowData& row : buildExportRows(record)) {
            cells.clear();
            if (includeMetadata_)
                cells << exportDateTimeText(record.savedAt, localZone_) << record.templateSnapshot.title
                      << (record.classSnapshot ? record.classSnapshot->name : QString())
                      << recordStatusName(record.status);
            for (const ExportColumn& column : columns)
                cells.append(formatExportValue(resolveExportColumnValue(row, column), column.fieldType));
            appendRow(out, cells);
        }
    }
    exported.bytes = out.toUtf8();
    return Success(std::move(exported));
}

}  // namespace sk
