#pragma once

#include "application/export/export_error.h"
#include "domain/common/result.h"
#include "domain/entities/saved_record.h"

#include <QList>

#include <cstdint>
#include <functional>
#include <vector>

namespace sk {

// Answers how many bytes the record package of one saved record takes, with the attachments
// linked to the record's id at that moment. The records screens show the figure; a record keeps
// it as `vasoRecFileSizeBytes`. Main thread only.
class RecordPackageSizer {
public:
    virtual ~RecordPackageSizer() = default;
    // The package's byte length of each record alone, in the records' order, or why its package
    // could not be built. Never throws.
    virtual std::vector<Result<std::int64_t, ExportError>> packageSizesBytes(const QList<SavedRecord>& records) const = 0;

    // The same, measured while the caller goes on: what the sizes depend on is read now, and
    // the answer waits for them when it is called (once). Here they are measured at once.
    using PendingSizes = std::function<std::vector<Result<std::int64_t, ExportError>>()>;
    virtual PendingSizes startPackageSizes(const QList<SavedRecord>& records) const {
        return [sizes = packageSizesBytes(records)] { return sizes; };
    }

    // The same for one record.
    Result<std::int64_t, ExportError> packageSizeBytes(const SavedRecord& record) const {
        return std::move(packageSizesBytes({record}).front());
    }
};

}  // namespace sk
