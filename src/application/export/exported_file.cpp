/*
 * Caps a list of records before export and reports the cut through the caller's warning list.
 */
#include "application/export/exported_file.h"

#include "domain/entities/saved_record.h"

namespace sk {

QList<SavedRecord> limitExportedRecords(const QList<SavedRecord>& records, QStringList& warnings) {
    // Exactly 10000 records pass without a warning; 10001 add one and lose the last.
    if (records.size() <= kMaxExportedRecords) return records;
    warnings.append(QStringLiteral("Only first %1 records will be exported (%2 provided)")
                        .arg(kMaxExportedRecords)
                        .arg(records.size()));
    return records.first(kMaxExportedRecords);
}

}  // namespace sk
