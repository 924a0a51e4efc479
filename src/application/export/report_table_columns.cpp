/*
 * Builds the column keys of compiled records and picks the heading a column shows.
 */
#include "application/export/report_table_columns.h"

#include "domain/common/unicode_text.h"

namespace sk {

// Position 2 gives "compiledRecord:2".
QString compiledRecordColumnKey(qsizetype position) {
    return QStringLiteral("compiledRecord:") + QString::number(position);
}

// The fallback is returned as given, untrimmed.
QString reportColumnLabel(const QString& configured, const QString& fallback) {
    const QString trimmed = trimUnicode(configured);
    return trimmed.isEmpty() ? fallback : trimmed;
}

}  // namespace sk
