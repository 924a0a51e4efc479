#pragma once

#include "application/records/record_package_sizer.h"

namespace sk {

// Stands in for the record package writer until it exists: the size is the byte length of the
// record's JSON as a package carries it (the sync payload, compact UTF-8), without the manifest,
// the attachments and the ZIP framing, so it reads lower than a package will. Never fails.
class RecordPackageSizeFromJson final : public RecordPackageSizer {
public:
    Result<std::int64_t, ExportError> packageSizeBytes(const SavedRecord& record) const override;
};

}  // namespace sk
