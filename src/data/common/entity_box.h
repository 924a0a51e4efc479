#pragma once

#include "borvstore/box/box.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "data/common/box_change_source.h"
#include "data/common/box_key.h"
#include "data/common/liveness.h"
#include "data/common/readable_records.h"
#include "data/common/repository_guard.h"
#include "data/common/store_failure.h"
#include "data/common/watch_stream.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace sk {

// Which stored records a list keeps.
enum class RecordFilter {
    liveNotArchived,  // getAll
    live,             // getAllIncludingArchived
    all,              // getAllIncludingDeleted
};

// How an entity store turns its entities into stored records and back, and what it adds to the
// shared rules.
template <class Record, class Entity>
struct EntityMapping {
    // May throw (JsonEncodingError), which fails the write.
    std::function<std::shared_ptr<Record>(const Entity&)> toRecord;
    // May throw (StoredRecordError, JsonError): the record cannot be read.
    std::function<Entity(const Record&)> toEntity;
    // Empty for stores without an archive flag.
    std::function<bool(const Record&)> isArchived;
    // The store's list order; empty keeps box order (ascending key).
    std::function<void(std::vector<Entity>&)> sort;
    // Told of each entity written whole, with the stored record made of it, once the box holds
    // it; empty for stores whose reads do not keep what they mapped.
    std::function<void(const std::shared_ptr<Record>&, const Entity&)> written;
};

// The operations every entity store shares, over one typed box keyed by the entity's id: soft
// deletion, the three list variants, clearAll and the watch streams. A store keeps one of these
// and adds its own rules around it. Streams hold a copy of it, so they may outlive the store. A record that
// cannot be read is left out of every list (and list stream) with a warning naming its key, and stays in the
// box untouched; reading one by id fails with `storageError`.
template <class Record, class Entity>
class EntityBox {
public:
    // `logComponent` names the log component when it is not the repository's name.
    EntityBox(std::shared_ptr<borv::Box<Record>> box, QString repository,
              EntityMapping<Record, Entity> mapping, const Clock& clock, bool logsCaughtErrors = true,
              QString logComponent = {})
        : box_(std::move(box)),
          repository_(std::move(repository)),
          mapping_(std::move(mapping)),
          clock_(clock),
          logsCaughtErrors_(logsCaughtErrors),
          logComponent_(std::move(logComponent)) {}

    const std::shared_ptr<borv::Box<Record>>& box() const { return box_; }
    const Clock& clock() const { return clock_; }
    RepositoryOperation operation(const char* name) const {
        return RepositoryOperation{repository_, QString::fromLatin1(name), logsCaughtErrors_, logComponent_};
    }

    // Unguarded steps, for a store's own operations inside its guard.
    std::shared_ptr<Record> record(const QString& id) const { return box_->read(boxKey(id)); }
    bool isLiveId(const QString& id) const { return isLive(record(id)); }
    // Whether a record has the id, soft-deleted or not, found by its key alone.
    bool holdsId(const QString& id) const { return box_->containsKey(boxKey(id)); }
    Entity toEntity(const Record& record) const { return mapping_.toEntity(record); }
    void put(const QString& id, std::shared_ptr<Record> record) const {
        requireOk(box_->put(boxKey(id), std::move(record)));
    }
    void put(const Entity& entity) const {
        std::shared_ptr<Record> record = mapping_.toRecord(entity);
        put(entity.id, record);
        if (mapping_.written) mapping_.written(record, entity);
    }
    std::vector<Entity> readList(RecordFilter filter, const QString& operationName) const {
        RepositoryOperation where = operation("");
        where.operation = operationName;
        auto entities = readableRecords(
            *box_, where, [&](const Record& stored) { return passes(stored, filter); },
            [&](const Record& stored) { return mapping_.toEntity(stored); });
        if (mapping_.sort) mapping_.sort(entities);
        return entities;
    }

    // A live record under the entity's id answers `alreadyExists`; a missing or soft-deleted one
    // is replaced by the entity, which is answered as given.
    Result<Entity, RepositoryError> create(const Entity& entity) const {
        return guardRepository<Entity>(operation("create"), [&]() -> Result<Entity, RepositoryError> {
            if (isLiveId(entity.id)) return Failure(keyedError(RepositoryError::alreadyExists, entity.id));
            put(entity);
            return Success(entity);
        });
    }

    // Replaces a live record whole; `notFound` for a missing or soft-deleted one.
    Result<Entity, RepositoryError> update(const Entity& entity) const {
        return guardRepository<Entity>(operation("update"), [&]() -> Result<Entity, RepositoryError> {
            if (!isLiveId(entity.id)) return Failure(keyedError(RepositoryError::notFound, entity.id));
            put(entity);
            return Success(entity);
        });
    }

    Result<Entity, RepositoryError> getById(const QString& id) const {
        return guardRepository<Entity>(operation("getById"), [&]() -> Result<Entity, RepositoryError> {
            const auto stored = record(id);
            if (!isLive(stored)) return Failure(keyedError(RepositoryError::notFound, id));
            return Success(mapping_.toEntity(*stored));
        });
    }

    Result<Entity, RepositoryError> getByIdIncludingDeleted(const QString& id) const {
        return guardRepository<Entity>(operation("getByIdIncludingDeleted"),
                                       [&]() -> Result<Entity, RepositoryError> {
                                           const auto stored = record(id);
                                           if (!stored)
                                               return Failure(keyedError(RepositoryError::notFound, id));
                                           return Success(mapping_.toEntity(*stored));
                                       });
    }

    Result<std::vector<Entity>, RepositoryError> list(RecordFilter filter, const char* operationName) const {
        return guardRepository<std::vector<Entity>>(
            operation(operationName), [&] { return readList(filter, QString::fromLatin1(operationName)); });
    }

    // Keeps the record with `deletedAt` (and `updatedAt`) set to now in UTC; a missing or already
    // deleted record answers `notFound`, and the first stamp stays.
    Result<Unit, RepositoryError> softDelete(const QString& id) const {
        return guardRepository<Unit>(operation("delete"), [&]() -> Result<Unit, RepositoryError> {
            const auto stored = record(id);
            if (!isLive(stored)) return Failure(keyedError(RepositoryError::notFound, id));
            put(id, softDeletedCopy(*stored, clock_.now()));
            return Success(Unit{});
        });
    }

    // The live entity, changed by `change` (which sets the archive flag) and stamped with a new
    // `updatedAt`, written through `write` (the store's update); failures of the read pass through.
    template <class Change, class Write>
    Result<Entity, RepositoryError> rewrite(const QString& id, Change&& change, Write&& write) const {
        auto current = getById(id);
        if (current.isFailure()) return current;
        Entity copy = current.value();
        change(copy);
        copy.updatedAt = clock_.now().toUtc();
        return write(copy);
    }

    // Every record goes, soft-deleted ones included, then the file is compacted.
    Result<Unit, RepositoryError> clearAll() const {
        return guardRepository<Unit>(operation("clearAll"), [&] {
            requireOk(box_->clear());
            requireOk(box_->compact());
            return Unit{};
        });
    }

    WatchStream<std::vector<Entity>> watchList(RecordFilter filter, const char* operationName) const {
        return WatchStream<std::vector<Entity>>(
            boxChanges(box_), [self = *this, filter, name = QString::fromLatin1(operationName)] {
                return self.readList(filter, name);
            });
    }

    // The live entity, or none when the record is missing or soft-deleted.
    WatchStream<std::optional<Entity>> watchById(const QString& id) const {
        return WatchStream<std::optional<Entity>>(boxKeyChanges(box_, boxKey(id)),
                                                  [self = *this, id]() -> std::optional<Entity> {
                                                      const auto stored = self.record(id);
                                                      if (!isLive(stored)) return std::nullopt;
                                                      return self.toEntity(*stored);
                                                  });
    }

private:
    bool passes(const Record& stored, RecordFilter filter) const {
        if (filter == RecordFilter::all) return true;
        if (stored.deletedAt.has_value()) return false;
        if (filter == RecordFilter::live || !mapping_.isArchived) return true;
        return !mapping_.isArchived(stored);
    }

    std::shared_ptr<borv::Box<Record>> box_;
    QString repository_;
    EntityMapping<Record, Entity> mapping_;
    const Clock& clock_;
    bool logsCaughtErrors_;
    QString logComponent_;
};

}  // namespace sk
