#include "data/models/legacy_sync_records.h"

#include "data/models/record_fields.h"

namespace sk {
namespace {

QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

[[noreturn]] void refuseMutationQueueEntry() {
    throw RecordCastError("Records of type 200 (the retired sync outbox) can be neither read nor written.");
}

}  // namespace

QString toText(const DeviceIdentity& identity) {
    return "DeviceIdentity(" + identity.label + ", type=" + identity.type + ")";
}

QString toText(const SyncState& state) {
    return "SyncState(lastSync=" + (state.lastSync ? state.lastSync->toIso8601() : QStringLiteral("null")) +
           ", rev=" + QString::number(state.rev) + ", pending=" + QString::number(state.pending) +
           ", syncing=" + flag(state.syncing) + ", errors=" + QString::number(state.errors) + ")";
}

std::shared_ptr<DeviceIdentity> DeviceIdentityAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto identity = std::make_shared<DeviceIdentity>();
    identity->id = fields.text(0);
    identity->label = fields.text(1);
    identity->type = fields.text(2);
    identity->firstSeenAt = fields.dateTime(3);
    identity->lastSeenAt = fields.dateTime(4);
    identity->platform = fields.optionalText(5);
    identity->appVersion = fields.optionalText(6);
    return identity;
}

void DeviceIdentityAdapter::write(borv::BinaryWriter& writer, const DeviceIdentity& identity) const {
    RecordWriter(writer, 7)
        .text(identity.id)
        .text(identity.label)
        .text(identity.type)
        .dateTime(identity.firstSeenAt)
        .dateTime(identity.lastSeenAt)
        .text(identity.platform)
        .text(identity.appVersion);
}

std::shared_ptr<SyncState> SyncStateAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto state = std::make_shared<SyncState>();
    state->lastSync = fields.optionalDateTime(0);
    state->rev = fields.integer(1, 0);
    state->schemaVersion = fields.integer(2, 1);
    state->pending = fields.integer(3, 0);
    state->lastError = fields.optionalText(4);
    state->lastErrorAt = fields.optionalDateTime(5);
    state->syncing = fields.boolean(6, false);
    state->paused = fields.boolean(7, false);
    state->errors = fields.integer(8, 0);
    return state;
}

void SyncStateAdapter::write(borv::BinaryWriter& writer, const SyncState& state) const {
    RecordWriter(writer, 9)
        .dateTime(state.lastSync)
        .integer(state.rev)
        .integer(state.schemaVersion)
        .integer(state.pending)
        .text(state.lastError)
        .dateTime(state.lastErrorAt)
        .boolean(state.syncing)
        .boolean(state.paused)
        .integer(state.errors);
}

std::shared_ptr<MutationQueueEntry> MutationQueueEntryAdapter::read(borv::BinaryReader&) const {
    refuseMutationQueueEntry();
}

void MutationQueueEntryAdapter::write(borv::BinaryWriter&, const MutationQueueEntry&) const {
    refuseMutationQueueEntry();
}

}  // namespace sk
