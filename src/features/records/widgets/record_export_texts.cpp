/*
 * Turns counts, formats and paths into the texts of the export widgets. Nothing is cached: each
 * call looks its text up in the language installed at that moment, so widgets have to ask again
 * after a language change.
 */
#include "features/records/widgets/record_export_texts.h"

namespace sk {

// The singular is a text of its own, chosen here and not by Qt's plural rules: 1 gives "1 record",
// 0 gives "0 records" and 3 gives "3 records".
QString RecordExportTexts::recordCount(qsizetype count) {
    if (count == 1) return tr("1 record");
    //: %1 is a number other than 1.
    return tr("%1 records").arg(count);
}

QString RecordExportTexts::studentCount(qsizetype count) {
    if (count == 1) return tr("1 student");
    //: %1 is a number other than 1.
    return tr("%1 students").arg(count);
}

QString RecordExportTexts::templateCount(qsizetype count) {
    if (count == 1) return tr("1 template");
    //: %1 is a number other than 1.
    return tr("%1 templates").arg(count);
}

QString RecordExportTexts::formatTitle(ExportFormat format) {
    // Without a default case, compilers can warn when a new format has no text here; a value
    // outside the enum falls through to an empty string.
    switch (format) {
        case ExportFormat::vasorec: return tr("Record Archive (.krcd)");
        case ExportFormat::csv: return tr("CSV (.csv)");
        case ExportFormat::xlsx: return tr("Excel (.xlsx)");
        case ExportFormat::pdf: return tr("PDF (.pdf)");
    }
    return {};
}

QString RecordExportTexts::formatDescription(ExportFormat format) {
    switch (format) {
        case ExportFormat::vasorec: return tr("Re-importable .krcd archive for backup and sharing");
        case ExportFormat::csv: return tr("Spreadsheet format for Excel, Google Sheets");
        case ExportFormat::xlsx: return tr("Excel spreadsheet with formatting and typed data");
        case ExportFormat::pdf: return tr("Printable document format");
    }
    return {};
}

QString RecordExportTexts::savedTo(const QString& path) {
    //: %1 is the path of the saved file.
    return tr("Saved to: %1").arg(path);
}

// Bypasses tr, so no translation applies, and has no singular: 1 gives "1 warning(s)".
QString RecordExportTexts::warningCount(qsizetype count) { return QStringLiteral("%1 warning(s)").arg(count); }

QString RecordExportTexts::unexpectedError() { return tr("An unexpected error occurred"); }

}  // namespace sk
