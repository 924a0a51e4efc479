/*
 * Maps each export format to its bare extension and derives the dotted form from it, so the two
 * cannot disagree.
 */
#include "application/transit/export/transit_table_export_format.h"

namespace sk {

QString transitTableExportFilter(TransitTableExportFormat format) {
    switch (format) {
        case TransitTableExportFormat::kfrm: return QStringLiteral("kfrm");
        case TransitTableExportFormat::pdf: return QStringLiteral("pdf");
        case TransitTableExportFormat::xlsx: return QStringLiteral("xlsx");
    }
    // Reached only by a value outside the enumerators, which is treated as PDF.
    return QStringLiteral("pdf");
}

QString transitTableExportExtension(TransitTableExportFormat format) {
    return QLatin1Char('.') + transitTableExportFilter(format);
}

}  // namespace sk
