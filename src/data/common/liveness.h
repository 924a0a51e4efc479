#pragma once

#include "core/time/timestamp.h"

#include <concepts>
#include <memory>
#include <optional>

namespace sk {

// A stored record of an entity store: soft deletion keeps it with `deletedAt` set.
template <class Record>
concept SoftDeletable = requires(Record record) {
    { record.deletedAt } -> std::convertible_to<std::optional<Timestamp>>;
};

template <class Record>
concept HasUpdatedAt = requires(Record record) {
    { record.updatedAt } -> std::convertible_to<Timestamp>;
};

// Stored under its key and not soft-deleted. A missing record (null) is not live.
template <SoftDeletable Record>
bool isLive(const std::shared_ptr<Record>& record) {
    return record && !record->deletedAt.has_value();
}

// A new record with every field of the old one, except that `deletedAt` and, where the record
// has one, `updatedAt` both hold `now` taken in UTC. The old record stays untouched: it still
// sits in its box until the copy is put over it.
template <SoftDeletable Record>
std::shared_ptr<Record> softDeletedCopy(const Record& record, Timestamp now) {
    auto copy = std::make_shared<Record>(record);
    const Timestamp stamp = now.toUtc();
    copy->deletedAt = stamp;
    if constexpr (HasUpdatedAt<Record>) copy->updatedAt = stamp;
    return copy;
}

}  // namespace sk
