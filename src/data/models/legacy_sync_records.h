#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace sk {

// Records of an earlier sync design. Nothing stores or reads them any more; their adapters stay
// registered so that their type ids are never given to another record and records of them can
// still be decoded.

// Declared type id 201.
struct DeviceIdentity final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        id = 0,
        label = 1,
        type = 2,
        firstSeenAt = 3,
        lastSeenAt = 4,
        platform = 5,
        appVersion = 6,
        count = 7,
    };

    QString id;
    QString label;
    QString type;
    Timestamp firstSeenAt;
    Timestamp lastSeenAt;
    std::optional<QString> platform;
    std::optional<QString> appVersion;
};

// "DeviceIdentity(<label>, type=<type>)".
QString toText(const DeviceIdentity& identity);

// Declared type id 202.
struct SyncState final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        lastSync = 0,
        rev = 1,
        schemaVersion = 2,
        pending = 3,
        lastError = 4,
        lastErrorAt = 5,
        syncing = 6,
        paused = 7,
        errors = 8,
        count = 9,
    };

    std::optional<Timestamp> lastSync;
    std::int64_t rev = 0;
    std::int64_t schemaVersion = 1;
    std::int64_t pending = 0;
    std::optional<QString> lastError;
    std::optional<Timestamp> lastErrorAt;
    bool syncing = false;
    bool paused = false;
    std::int64_t errors = 0;
};

// "SyncState(lastSync=<time>, rev=<n>, pending=<n>, syncing=<flag>, errors=<n>)".
QString toText(const SyncState& state);

// Declared type id 200: the outbox entry of that design. Its enumerations were never kept, so such
// a record can be neither read nor written; the adapter only holds the id.
struct MutationQueueEntry final : borv::BorvObject {};

class DeviceIdentityAdapter final : public borv::TypeAdapter<DeviceIdentity> {
public:
    static constexpr int kTypeId = 201;
    int typeId() const override { return kTypeId; }
    std::shared_ptr<DeviceIdentity> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const DeviceIdentity& identity) const override;
};

class SyncStateAdapter final : public borv::TypeAdapter<SyncState> {
public:
    static constexpr int kTypeId = 202;
    int typeId() const override { return kTypeId; }
    std::shared_ptr<SyncState> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const SyncState& state) const override;
};

// Refuses both directions with an error naming the type id.
class MutationQueueEntryAdapter final : public borv::TypeAdapter<MutationQueueEntry> {
public:
    static constexpr int kTypeId = 200;
    int typeId() const override { return kTypeId; }
    std::shared_ptr<MutationQueueEntry> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const MutationQueueEntry& entry) const override;
};

}  // namespace sk
