#pragma once

#include "data/common/watch_stream.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"
#include "domain/entities/group.h"

#include <QString>

#include <optional>
#include <vector>

namespace sk {

// The shared lists. Deletion is soft; archived groups stay live and leave only the default list.
// Names are unique among live groups, archived ones included, ignoring letter case and
// surrounding white space. Lists come pinned first, then active, then by lower-cased name.
class GroupRepository {
public:
    virtual ~GroupRepository() = default;

    // `alreadyExists` when a live group has the id or the name; a soft-deleted one is replaced.
    virtual Result<Group, RepositoryError> create(const Group& group) = 0;
    // `notFound` unless a live group has the id (tested first), then `alreadyExists` when another
    // live group has the name. Stamps nothing: the caller sets `updatedAt` and `version`.
    virtual Result<Group, RepositoryError> update(const Group& group) = 0;
    virtual Result<Group, RepositoryError> getById(const QString& id) = 0;
    virtual Result<Group, RepositoryError> getByIdIncludingDeleted(const QString& id) = 0;
    virtual Result<std::vector<Group>, RepositoryError> getAll() = 0;
    virtual Result<std::vector<Group>, RepositoryError> getAllIncludingArchived() = 0;
    virtual Result<std::vector<Group>, RepositoryError> getAllIncludingDeleted() = 0;
    // Soft: every stored field stays, `updatedAt` and `deletedAt` get one time in UTC.
    virtual Result<Unit, RepositoryError> deleteById(const QString& id) = 0;
    // The live group with the flag set or cleared and `updatedAt` now in UTC, written by update
    // (so the name test applies); `version` stays.
    virtual Result<Group, RepositoryError> archive(const QString& id) = 0;
    virtual Result<Group, RepositoryError> unarchive(const QString& id) = 0;
    virtual WatchStream<std::vector<Group>> watchAll() = 0;
    virtual WatchStream<std::vector<Group>> watchAllIncludingArchived() = 0;
    // The live group, or none; follows that key only.
    virtual WatchStream<std::optional<Group>> watchById(const QString& id) = 0;
    // Every record goes, soft-deleted ones included; the box file is compacted.
    virtual Result<Unit, RepositoryError> clearAll() = 0;
};

}  // namespace sk
