/*
 * Gives each export format its label and dotted extension, and builds the proposed file name from
 * the first record alone, so a batch is named by whichever record the caller put first.
 */
#include "application/export/export_format.h"

#include "application/export/export_file_names.h"
#include "domain/entities/saved_record.h"

namespace sk {

QString exportFormatLabel(ExportFormat format) {
    switch (format) {
    case ExportFormat::vasorec: return QStringLiteral("Record Archive");
    case ExportFormat::csv: return QStringLiteral("CSV");
    case ExportFormat::xlsx: return QStringLiteral("Excel");
    case ExportFormat::pdf: return QStringLiteral("PDF");
    }
    // Reached only by a value outside the four enumerators.
    return {};
}

QString exportFormatExtension(ExportFormat format) {
    switch (format) {
    case ExportFormat::vasorec: return QStringLiteral(".krcd");
    case ExportFormat::csv: return QStringLiteral(".csv");
    case ExportFormat::xlsx: return QStringLiteral(".xlsx");
    case ExportFormat::pdf: return QStringLiteral(".pdf");
    }
    return {};
}

QString generateExportFilename(const QList<SavedRecord>& records, ExportFormat format, const QTimeZone& localZone) {
    // first() needs a non-empty list, so the empty case is answered before it: csv gives
    // "export.csv".
    if (records.isEmpty()) return QStringLiteral("export") + exportFormatExtension(format);
    const SavedRecord& first = records.first();
    return buildDefaultExportFilename(first.savedAt, exportFormatExtension(format), first.templateSnapshot.title,
                                      localZone);
}

}  // namespace sk
