#pragma once

#include "data/common/watch_stream.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"
#include "domain/entities/class_group.h"

#include <QString>

#include <vector>

namespace sk {

// The teacher's classes. Deletion is soft; archived classes stay live and leave only the default
// list. Lists come in id order: ordering classes for people is the screens' business. Students
// are kept elsewhere, so removing a class leaves them to the caller.
class ClassGroupRepository {
public:
    virtual ~ClassGroupRepository() = default;

    // `alreadyExists` when a live class has the id; a soft-deleted one is replaced.
    virtual Result<ClassGroup, RepositoryError> create(const ClassGroup& group) = 0;
    // `notFound` unless a live class has the id. Stamps nothing: the caller sets `updatedAt`.
    virtual Result<ClassGroup, RepositoryError> update(const ClassGroup& group) = 0;
    virtual Result<ClassGroup, RepositoryError> getById(const QString& id) = 0;
    virtual Result<ClassGroup, RepositoryError> getByIdIncludingDeleted(const QString& id) = 0;
    virtual Result<std::vector<ClassGroup>, RepositoryError> getAll() = 0;
    virtual Result<std::vector<ClassGroup>, RepositoryError> getAllIncludingArchived() = 0;
    virtual Result<std::vector<ClassGroup>, RepositoryError> getAllIncludingDeleted() = 0;
    // Soft: every stored field stays, `updatedAt` and `deletedAt` get one time in UTC.
    virtual Result<Unit, RepositoryError> deleteById(const QString& id) = 0;
    // The live class with the flag set or cleared and `updatedAt` now in UTC.
    virtual Result<ClassGroup, RepositoryError> archive(const QString& id) = 0;
    virtual Result<ClassGroup, RepositoryError> unarchive(const QString& id) = 0;
    virtual WatchStream<std::vector<ClassGroup>> watchAll() = 0;
    virtual WatchStream<std::vector<ClassGroup>> watchAllIncludingArchived() = 0;
    // Every record goes, soft-deleted ones included; the box file is compacted.
    virtual Result<Unit, RepositoryError> clearAll() = 0;
};

}  // namespace sk
