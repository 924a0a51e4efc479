#pragma once

#include "domain/common/repository_error.h"
#include "domain/common/result.h"
#include "domain/entities/record_entry.h"

#include <QString>

namespace sk {

// One student's values for one template and class, read and written by the sync apply step.
class RecordEntryRepository {
public:
    virtual ~RecordEntryRepository() = default;

    virtual Result<RecordEntry, RepositoryError> create(const RecordEntry& entry) = 0;
    // Stores, and answers, the entry stamped with the current time as `updatedAt`.
    virtual Result<RecordEntry, RepositoryError> update(const RecordEntry& entry) = 0;
    virtual Result<RecordEntry, RepositoryError> getById(const QString& id) = 0;
    virtual Result<Unit, RepositoryError> deleteById(const QString& id) = 0;
    virtual Result<Unit, RepositoryError> clearAll() = 0;
};

}  // namespace sk
