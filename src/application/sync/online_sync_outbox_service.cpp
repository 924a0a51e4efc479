/*
 * Keeps each user's undelivered changes as separate settings entries, merging changes to the same
 * entity as they are queued. An enqueue first moves an old text queue into keyed entries, then
 * plans a position and count from what is stored, and then writes the entry with both. Reading
 * joins the old text with the keyed entries, sorts the latter by position and fills in payloads
 * that were left out. Removal matches client mutation ids, so an entry replaced in the meantime
 * survives. The position, count and entry keys are shared by all these steps, so a plan has to be
 * used before anything else changes that user's queue.
 */
#include "application/sync/online_sync_outbox_service.h"

#include "core/logging/log.h"
#include "domain/common/unicode_text.h"

#include <QStringList>

#include <algorithm>
#include <exception>

namespace sk {
namespace {

const QString kOnlineSyncOutboxServiceLog = QStringLiteral("DeltaSyncMutationQueueService");

void logOutboxLine(const QString& message, LogLevel level = LogLevel::info) { log(message, kOnlineSyncOutboxServiceLog, level); }

// Where earlier versions kept the whole queue as one text.
QString queueTextKey(const QString& userId) { return OnlineSyncOutboxService::kQueueKeyPrefix + userId; }

// The closing "/" keeps the "#position" and "#count" keys and the old text out of a listing by
// this prefix, and keeps user "u1" apart from user "u10".
QString entryKeyPrefix(const QString& userId) { return queueTextKey(userId) + QLatin1Char('/'); }

// Holds the last position given out. The removals here do not lower it, so a position is not
// reused after the queue empties.
QString positionKey(const QString& userId) { return queueTextKey(userId) + QStringLiteral("#position"); }

// How many keyed entries the queue holds, for the log lines; recounted by every removal.
QString countKey(const QString& userId) { return queueTextKey(userId) + QStringLiteral("#count"); }

// One key per mutation kind and entity. The kind's length keeps a kind or id holding "/" from
// naming another entity's key.
QString entryKey(const QString& userId, const QString& mutationKind, const QString& entityKind,
                 const QString& entityId) {
    // Kind "a/b" with id "c" ends in "3:a/b/c", while kind "a" with id "b/c" ends in "1:a/b/c";
    // without the length both would end in "a/b/c".
    return entryKeyPrefix(userId) + mutationKind + QLatin1Char('/') + QString::number(entityKind.size()) +
           QLatin1Char(':') + entityKind + QLatin1Char('/') + entityId;
}

}  // namespace

OnlineSyncOutboxService::OnlineSyncOutboxService(AppSettingsStore& settings, const AccountSession& session,
                                                 UuidSource& ids, const Clock& clock,
                                                 const SyncPayloadSource* storedPayloads)
    : settings_(settings), session_(session), ids_(ids), clock_(clock), storedPayloads_(storedPayloads) {}

QString OnlineSyncOutboxService::activeUserId() const {
    const auto userId = session_.currentUserId();
    // An empty id counts as signed out; otherwise it would give keys with no user in them.
    return userId && !userId->isEmpty() ? *userId : kSignedOutUserId;
}

std::vector<DeltaSyncQueuedMutation> OnlineSyncOutboxService::loadPending() const {
    return loadPendingOf(activeUserId());
}

// Payloads are filled in on the loaded copies alone; the stored entries keep their mark, so the
// next read asks the source again.
std::vector<DeltaSyncQueuedMutation> OnlineSyncOutboxService::loadPendingOf(const QString& userId) const {
    auto entries = load(userId);
    // The caller cannot tell this empty list from an empty queue; the methods that change the
    // queue use the Result forms instead.
    if (entries.isFailure()) return {};
    for (DeltaSyncQueuedMutation& entry : entries.value()) {
        if (!entry.payloadIsStored || !storedPayloads_) continue;
        if (auto stored = storedPayloads_->storedPayload(entry.entityKind, entry.entityId))
            entry.payload = std::move(*stored);
        else
            logOutboxLine("loadPending: no stored payload for entityKind=" + entry.entityKind + ", entityId=" + entry.entityId,
                          LogLevel::warning);
    }
    return std::move(entries.value());
}

// Just a failed read of the store is a failure. Absent, blank, malformed or non-array text
// succeeds with no entries, and array items that are not objects are skipped.
Result<std::vector<DeltaSyncQueuedMutation>, RepositoryError> OnlineSyncOutboxService::loadQueueText(
    const QString& userId) const {
    const auto stored = settings_.read(queueTextKey(userId));
    if (stored.isFailure()) return Failure(stored.error());
    std::vector<DeltaSyncQueuedMutation> entries;
    const auto text = stored.value().text();
    if (!text || isBlank(*text)) return Success(std::move(entries));

    Json decoded;
    // Json::parse throws on malformed text, so the exception is caught here and does not reach
    // callers that expect a Result.
    try {
        decoded = Json::parse(text->toStdString());
    } catch (const std::exception& error) {
        logOutboxLine("loadPending: failed to parse queue for userId=" + userId + ": " + QString::fromUtf8(error.what()),
                LogLevel::warning);
        return Success(std::move(entries));
    }
    if (!decoded.is_array()) return Success(std::move(entries));
    entries.reserve(decoded.size());
    for (const Json& item : decoded) {
        if (item.is_object()) entries.push_back(deltaSyncQueuedMutationFromJson(item));
    }
    return Success(std::move(entries));
}

// Lists the user's entry keys, reads each one and sorts the result. One failed read fails the
// whole load, while an entry of the wrong shape is logged and left out.
Result<std::vector<OnlineSyncOutboxService::KeyedEntry>, RepositoryError> OnlineSyncOutboxService::loadKeyed(
    const QString& userId) const {
    const auto keys = settings_.keys(entryKeyPrefix(userId));
    if (keys.isFailure()) return Failure(keys.error());
    std::vector<KeyedEntry> entries;
    entries.reserve(static_cast<std::size_t>(keys.value().size()));
    for (const QString& key : keys.value()) {
        const auto stored = settings_.read(key);
        if (stored.isFailure()) return Failure(stored.error());
        const auto text = stored.value().text();
        const std::optional<Json> decoded = text ? parseJson(*text) : std::nullopt;
        // The order of the tests matters: value() throws on anything but an object, and a missing
        // member becomes null and fails its type test. Past this point at() and get() below find
        // what they need.
        if (!decoded || !decoded->is_object() || !decoded->value("position", Json()).is_number_integer() ||
            !decoded->value("mutation", Json()).is_object()) {
            logOutboxLine("loadPending: unreadable entry " + key + " for userId=" + userId, LogLevel::warning);
            continue;
        }
        entries.push_back({key, decoded->at("position").get<std::int64_t>(),
                           deltaSyncQueuedMutationFromJson(decoded->at("mutation"))});
    }
    // The key names say nothing about age, so the order comes from the positions. An upsert first
    // queued at 2 and replaced at 6 sorts after an entry at 4.
    std::sort(entries.begin(), entries.end(),
              [](const KeyedEntry& a, const KeyedEntry& b) { return a.position < b.position; });
    return Success(std::move(entries));
}

// A failure in either part fails the whole load, so a partial queue is not passed off as the
// complete one.
Result<std::vector<DeltaSyncQueuedMutation>, RepositoryError> OnlineSyncOutboxService::load(
    const QString& userId) const {
    auto entries = loadQueueText(userId);
    if (entries.isFailure()) return entries;
    auto keyed = loadKeyed(userId);
    if (keyed.isFailure()) return Failure(keyed.error());
    for (KeyedEntry& entry : keyed.value()) entries.value().push_back(std::move(entry.mutation));
    if (!entries.value().empty())
        logOutboxLine("loadPending: userId=" + userId + ", count=" + QString::number(entries.value().size()));
    return entries;
}

// Replays the old entries through the same plan and place steps as a new change, so duplicates in
// the text merge by the same rules. The dirty flag is not touched.
Result<Unit, RepositoryError> OnlineSyncOutboxService::moveQueueText(const QString& userId) {
    const auto stored = settings_.read(queueTextKey(userId));
    if (stored.isFailure()) return Failure(stored.error());
    if (stored.value().isEmpty()) return Success(Unit{});
    const auto entries = loadQueueText(userId);
    if (entries.isFailure()) return Failure(entries.error());
    // Each plan must follow the previous placement, which changes the position and count it reads.
    // With an empty keyed queue, upsert A, upsert B and delete A get positions 1, 2 and 3; the
    // delete removes A's upsert, leaving B and the delete with a count of 2.
    for (const DeltaSyncQueuedMutation& entry : entries.value()) {
        const auto plan = planPlacement(userId, entry);
        if (plan.isFailure()) return Failure(plan.error());
        const auto placed = place(userId, entry, plan.value());
        if (placed.isFailure()) return placed;
    }
    // Removed last: if a placement fails, the text is still there and the next change replays it
    // from the start, writing over the same entity keys with later positions.
    return settings_.remove(queueTextKey(userId));
}

// The fresh id lets a removal tell this entry from one that later replaces it under the same key.
DeltaSyncQueuedMutation OnlineSyncOutboxService::newMutation(const QString& entityId, const QString& entityKind,
                                                             const QString& mutationKind) {
    DeltaSyncQueuedMutation mutation;
    mutation.clientMutationId = ids_.next();
    mutation.entityKind = entityKind;
    mutation.entityId = entityId;
    mutation.mutationKind = mutationKind;
    mutation.clientUpdatedAt = clock_.now().toUtc();
    return mutation;
}

Result<Unit, RepositoryError> OnlineSyncOutboxService::enqueueUpsert(const QString& entityId,
                                                                     const QString& entityKind, Json payload) {
    // The size must be read before the payload is moved below. It counts the object's members, not
    // bytes, and is 0 for anything that is not an object.
    logOutboxLine("enqueueUpsert: entityKind=" + entityKind + ", entityId=" + entityId +
            ", payloadSize=" + QString::number(payload.is_object() ? payload.size() : 0));
    DeltaSyncQueuedMutation mutation = newMutation(entityId, entityKind, DeltaSyncQueuedMutation::kUpsert);
    mutation.payload = std::move(payload);
    return enqueue(mutation);
}

Result<Unit, RepositoryError> OnlineSyncOutboxService::enqueueUpsertOfStored(const QString& entityId,
                                                                             const QString& entityKind) {
    logOutboxLine("enqueueUpsert: entityKind=" + entityKind + ", entityId=" + entityId + ", payload taken when read");
    DeltaSyncQueuedMutation mutation = newMutation(entityId, entityKind, DeltaSyncQueuedMutation::kUpsert);
    // The payload stays as constructed; loadPendingOf looks it up by kind and id. Changes made
    // between queuing and reading are therefore included.
    mutation.payloadIsStored = true;
    return enqueue(mutation);
}

Result<Unit, RepositoryError> OnlineSyncOutboxService::enqueueDelete(const QString& entityId,
                                                                     const QString& entityKind) {
    logOutboxLine("enqueueDelete: entityKind=" + entityKind + ", entityId=" + entityId);
    return enqueue(newMutation(entityId, entityKind, DeltaSyncQueuedMutation::kDelete));
}

// The common path of the three enqueue methods. The user is resolved once and passed on, so all
// steps work on the same queue.
Result<Unit, RepositoryError> OnlineSyncOutboxService::enqueue(const DeltaSyncQueuedMutation& mutation) {
    const QString userId = activeUserId();
    // Has to come before the plan, which looks for replaced entries under their own keys and would
    // miss an upsert still inside the text. It also gives the older entries the lower positions.
    const auto moved = moveQueueText(userId);
    if (moved.isFailure()) return moved;
    const auto plan = planPlacement(userId, mutation);
    if (plan.isFailure()) return Failure(plan.error());
    const Placement& placement = plan.value();
    logOutboxLine("_enqueue: mutationKind=" + mutation.mutationKind + ", entityKind=" + mutation.entityKind +
            ", entityId=" + mutation.entityId + ", queueSizeBefore=" + QString::number(placement.queueSizeBefore) +
            ", queueSizeAfter=" + QString::number(placement.queueSizeBefore + 1 - placement.superseded) + ", " +
            (mutation.isUpsert() ? "replaced=" : "removedUpserts=") + QString::number(placement.superseded));
    // An upsert and the dirty flag are stored in one write; a delete sets the flag once the
    // upsert it replaces is gone.
    const auto placed = place(userId, mutation, placement, mutation.isUpsert());
    // For an upsert the flag went in with the entry, so there is nothing left to write.
    if (placed.isFailure() || mutation.isUpsert()) return placed;
    return settings_.write(kDirtyFlagKey, SettingValue::ofFlag(true));
}

// Reads without writing. The result holds just until the next change to this user's queue, since a
// second placement from the same plan would repeat its position.
Result<OnlineSyncOutboxService::Placement, RepositoryError> OnlineSyncOutboxService::planPlacement(
    const QString& userId, const DeltaSyncQueuedMutation& mutation) const {
    Placement placement;
    const auto last = settings_.read(positionKey(userId));
    if (last.isFailure()) return Failure(last.error());
    // A user with no stored position starts at 1; a stored 7 gives 8.
    placement.position = last.value().integer().value_or(0) + 1;
    const auto count = settings_.read(countKey(userId));
    if (count.isFailure()) return Failure(count.error());
    // A negative stored count is raised to 0 before the cast, which would otherwise turn it into a
    // huge unsigned number.
    placement.queueSizeBefore = static_cast<std::size_t>(std::max<std::int64_t>(0, count.value().integer().value_or(0)));
    // An upsert supersedes only the upsert of its entity; a delete supersedes everything of it.
    QStringList superseded{entryKey(userId, DeltaSyncQueuedMutation::kUpsert, mutation.entityKind, mutation.entityId)};
    // An upsert does not count a queued delete of its entity as replaced, because the delete stays
    // in the queue ahead of it.
    if (!mutation.isUpsert())
        superseded << entryKey(userId, DeltaSyncQueuedMutation::kDelete, mutation.entityKind, mutation.entityId);
    for (const QString& key : superseded) {
        const auto stored = settings_.read(key);
        if (stored.isFailure()) return Failure(stored.error());
        if (!stored.value().isEmpty()) ++placement.superseded;
    }
    // The count may be missing or too low. Without this cap, a size of 0 with 2 replaced entries
    // would make the unsigned 0 + 1 - 2 in place() wrap around; capped, it gives 1.
    placement.superseded = std::min(placement.superseded, placement.queueSizeBefore);
    return Success(placement);
}

// Expects a plan made just before for the same user and mutation. With 5 entries queued, replacing
// one upsert keeps the count at 5, and a delete that replaces both an upsert and a delete brings
// it to 4.
Result<Unit, RepositoryError> OnlineSyncOutboxService::place(const QString& userId,
                                                             const DeltaSyncQueuedMutation& mutation,
                                                             const Placement& placement, bool markDirty) {
    // Written over the entry it replaces, if any: an upsert over the upsert, a delete (any other
    // mutation kind counts as one) over the delete.
    const QString key = entryKey(userId, mutation.isUpsert() ? DeltaSyncQueuedMutation::kUpsert : DeltaSyncQueuedMutation::kDelete,
                                 mutation.entityKind, mutation.entityId);
    const QString text =
        dumpJson(Json{{"position", placement.position}, {"mutation", deltaSyncQueuedMutationToJson(mutation)}});
    logOutboxLine("_save: userId=" + userId + ", key=" + key + ", encodedLength=" + QString::number(text.size()));
    // The position and the count first, then the entry: one write of the settings box.
    std::vector<std::pair<QString, SettingValue>> values{
        {positionKey(userId), SettingValue::ofInteger(placement.position)},
        {countKey(userId),
         SettingValue::ofInteger(static_cast<std::int64_t>(placement.queueSizeBefore + 1 - placement.superseded))},
        {key, SettingValue::ofText(text)}};
    // Sharing the write means the flag is not set for an upsert that is not yet stored.
    if (markDirty) values.emplace_back(kDirtyFlagKey, SettingValue::ofFlag(true));
    const auto stored = settings_.writeAll(values);
    if (stored.isFailure() || mutation.isUpsert()) return stored;
    // The count written above already leaves this upsert out. Until it is gone, a load gives it
    // before the delete, whose position is higher.
    return settings_.remove(entryKey(userId, DeltaSyncQueuedMutation::kUpsert, mutation.entityKind, mutation.entityId));
}

Result<std::size_t, RepositoryError> OnlineSyncOutboxService::removeDeliveredOf(
    const QString& userId, const std::vector<DeltaSyncQueuedMutation>& delivered) {
    if (delivered.empty()) return Success(std::size_t{0});
    logOutboxLine("removeDelivered: userId=" + userId + ", count=" + QString::number(delivered.size()));
    // Entries that were loaded from the old text have no key of their own until this move, so the
    // lookups below would miss them.
    const auto moved = moveQueueText(userId);
    if (moved.isFailure()) return Failure(moved.error());
    std::size_t removed = 0;
    for (const DeltaSyncQueuedMutation& mutation : delivered) {
        const QString key = entryKey(userId, mutation.mutationKind, mutation.entityKind, mutation.entityId);
        const auto stored = settings_.read(key);
        if (stored.isFailure()) return Failure(stored.error());
        const std::optional<QString> text = stored.value().text();
        const std::optional<Json> decoded = text ? parseJson(*text) : std::nullopt;
        // The key names an entity, not one particular change. If m1 was loaded and a new upsert
        // has since stored m2 under the same key, the ids differ and m2 stays queued. An entry
        // already gone or unreadable is skipped too.
        if (!decoded || !decoded->is_object() ||
            deltaSyncQueuedMutationFromJson(decoded->value("mutation", Json())).clientMutationId !=
                mutation.clientMutationId)
            continue;
        const auto dropped = settings_.remove(key);
        if (dropped.isFailure()) return Failure(dropped.error());
        ++removed;
    }
    const auto count = settings_.read(countKey(userId));
    if (count.isSuccess() && count.value().integer()) {
        // Subtracts instead of listing the queue, so the cost does not grow with its size: a count
        // of 5 with 2 dropped becomes 3. A count that was too low stops at 0.
        const std::int64_t retained = std::max<std::int64_t>(0, *count.value().integer() - std::int64_t(removed));
        const auto written = settings_.write(countKey(userId), SettingValue::ofInteger(retained));
        if (written.isFailure()) return Failure(written.error());
    }
    logOutboxLine("removeDelivered: removed=" + QString::number(removed));
    return Success(removed);
}

// Ids alone do not give a key, so this loads every keyed entry of the signed-in user, whereas
// removeDeliveredOf goes straight to the keys of the entries it is given.
Result<Unit, RepositoryError> OnlineSyncOutboxService::removeAcknowledged(const QSet<QString>& clientMutationIds) {
    if (clientMutationIds.isEmpty()) return Success(Unit{});
    const QString userId = activeUserId();
    logOutboxLine("removeAcknowledged: userId=" + userId + ", count=" + QString::number(clientMutationIds.size()));

    const auto moved = moveQueueText(userId);
    if (moved.isFailure()) return moved;
    const auto entries = loadKeyed(userId);
    if (entries.isFailure()) return Failure(entries.error());
    std::size_t removed = 0;
    for (const KeyedEntry& entry : entries.value()) {
        if (!clientMutationIds.contains(entry.mutation.clientMutationId)) continue;
        const auto dropped = settings_.remove(entry.key);
        if (dropped.isFailure()) return dropped;
        ++removed;
    }
    // Counted from the entries just loaded, not from the stored count, so this corrects a count
    // that had drifted. Entries that loadKeyed left out as unreadable are not included.
    const std::size_t retained = entries.value().size() - removed;
    logOutboxLine("removeAcknowledged: retained=" + QString::number(retained) + ", removed=" + QString::number(removed));
    return settings_.write(countKey(userId), SettingValue::ofInteger(static_cast<std::int64_t>(retained)));
}

}  // namespace sk
