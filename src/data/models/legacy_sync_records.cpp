/*
 * Reads and writes two kinds of legacy record, device identities and sync states, and renders both
 * as short one-line texts. Their adapters load a record into a table of fields, pick the values
 * out by index, and write them back through a checked writer. The adapter for a third record type
 * has no layout to work with: both of its directions throw the same error without touching the
 * reader or the writer.
 */
#include "data/models/legacy_sync_records.h"

#include "data/models/record_fields.h"

namespace sk {
namespace {

QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Leaves only by throwing. The noreturn attribute tells the compiler so, which is why the read
// that calls it can end without returning a pointer.
[[noreturn]] void refuseMutationQueueEntry() {
    throw StoredRecordError(QStringLiteral("type 200"),
                            "Records of type 200 (the retired sync outbox) can be neither read nor written.");
}

}  // namespace

QString toText(const DeviceIdentity& identity) {
    return "DeviceIdentity(" + identity.label + ", type=" + identity.type + ")";
}

// A missing lastSync prints as null, so a default state gives "SyncState(lastSync=null, rev=0,
// pending=0, syncing=false, errors=0)". The schema version, the paused flag and the last error are
// left out, so two different states can give the same text.
QString toText(const SyncState& state) {
    return "SyncState(lastSync=" + (state.lastSync ? state.lastSync->toIso8601() : QStringLiteral("null")) +
           ", rev=" + QString::number(state.rev) + ", pending=" + QString::number(state.pending) +
           ", syncing=" + flag(state.syncing) + ", errors=" + QString::number(state.errors) + ")";
}

std::shared_ptr<DeviceIdentity> DeviceIdentityAdapter::read(borv::BinaryReader& reader) const {
    using Field = DeviceIdentity::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto identity = std::make_shared<DeviceIdentity>();
    identity->id = fields.text(Field::id);
    identity->label = fields.text(Field::label);
    identity->type = fields.text(Field::type);
    // The three texts and both times are required, and a null or absent one makes the read throw.
    // Only platform and appVersion may be missing; they then stay nullopt.
    identity->firstSeenAt = fields.dateTime(Field::firstSeenAt);
    identity->lastSeenAt = fields.dateTime(Field::lastSeenAt);
    identity->platform = fields.optionalText(Field::platform);
    identity->appVersion = fields.optionalText(Field::appVersion);
    return identity;
}

void DeviceIdentityAdapter::write(borv::BinaryWriter& writer, const DeviceIdentity& identity) const {
    using Field = DeviceIdentity::Field;
    RecordWriter(writer, Field::count)
        .text(Field::id, identity.id)
        .text(Field::label, identity.label)
        .text(Field::type, identity.type)
        .dateTime(Field::firstSeenAt, identity.firstSeenAt)
        .dateTime(Field::lastSeenAt, identity.lastSeenAt)
        .text(Field::platform, identity.platform)
        .text(Field::appVersion, identity.appVersion)
        .finish();
}

std::shared_ptr<SyncState> SyncStateAdapter::read(borv::BinaryReader& reader) const {
    using Field = SyncState::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto state = std::make_shared<SyncState>();
    // No field is required here: a record that declares 0 fields reads as a default SyncState. The
    // fallbacks below repeat the defaults of the struct's members, so a change to one of them has
    // to be made in both places.
    state->lastSync = fields.optionalDateTime(Field::lastSync);
    state->rev = fields.integer(Field::rev, 0);
    state->schemaVersion = fields.integer(Field::schemaVersion, 1);
    state->pending = fields.integer(Field::pending, 0);
    state->lastError = fields.optionalText(Field::lastError);
    state->lastErrorAt = fields.optionalDateTime(Field::lastErrorAt);
    state->syncing = fields.boolean(Field::syncing, false);
    state->paused = fields.boolean(Field::paused, false);
    state->errors = fields.integer(Field::errors, 0);
    return state;
}

void SyncStateAdapter::write(borv::BinaryWriter& writer, const SyncState& state) const {
    using Field = SyncState::Field;
    // A missing optional is written as an explicit null under its index rather than skipped,
    // because finish() demands all nine declared fields.
    RecordWriter(writer, Field::count)
        .dateTime(Field::lastSync, state.lastSync)
        .integer(Field::rev, state.rev)
        .integer(Field::schemaVersion, state.schemaVersion)
        .integer(Field::pending, state.pending)
        .text(Field::lastError, state.lastError)
        .dateTime(Field::lastErrorAt, state.lastErrorAt)
        .boolean(Field::syncing, state.syncing)
        .boolean(Field::paused, state.paused)
        .integer(Field::errors, state.errors)
        .finish();
}

std::shared_ptr<MutationQueueEntry> MutationQueueEntryAdapter::read(borv::BinaryReader&) const {
    refuseMutationQueueEntry();
}

void MutationQueueEntryAdapter::write(borv::BinaryWriter&, const MutationQueueEntry&) const {
    refuseMutationQueueEntry();
}

}  // namespace sk
