/*
 * Measures a saved record by writing its sync payload as JSON text and counting that text's UTF-8
 * bytes.
 */
#include "application/records/record_package_size_from_json.h"

#include "application/records/saved_record_sync_payload.h"

namespace sk {

Result<std::int64_t, ExportError> RecordPackageSizeFromJson::packageSizeBytes(const SavedRecord& record) const {
    return Success<std::int64_t>{static_cast<std::int64_t>(dumpJson(savedRecordSyncPayload(record)).toUtf8().size())};
}

}  // namespace sk
