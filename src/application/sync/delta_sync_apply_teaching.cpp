/*
 * Applies one pulled mutation at a time to the class, group, student, template, record, attachment
 * and transit stores. The handlers mostly share one path: a delete is dealt with first, then the
 * payload's id is checked, the payload decoded, the stored record read and compared, and the
 * result written. Repository answers pass through acceptPulledAnswer, which lets the listed
 * refusals by and throws on any other failure, ending the page. New students can take a second
 * path: newStudentsOf prepares a batch, takeNewStudent collects into it, and createNewStudents
 * writes it. That batch must be written before a later handler reads the same students.
 */
#include "application/sync/delta_sync_apply_service.h"
#include "application/sync/delta_sync_apply_support.h"
#include "application/sync/pulled_entity_decoders.h"
#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/form_field_sanitizer.h"

#include <QSet>

#include <utility>

// The handlers of the teaching entities, the saved records, the attachments and the transit
// tables.

namespace sk {
namespace {

// A time as the class handler's log lines write it: "2024-05-01 08:30:00.000Z".
QString pulledLogTime(const Timestamp& time) {
    return time.toIso8601().replace(QLatin1Char('T'), QLatin1Char(' '));
}

// Whether the payload's own id (under `idKey`) is the mutation's entity id, which the conflict
// check reads: a payload that names another entity, or none, is skipped with a warning, since
// writing it would bypass the check.
bool pulledPayloadNamesEntity(const char* handler, const DeltaSyncPullMutation& mutation,
                              const char* idKey = "id") {
    // A null id reads as empty text, and the emptiness test below keeps it from matching a
    // mutation whose own entityId is empty too.
    const Json& value = jsonMember(mutation.payload, idKey);
    const QString payloadId = value.is_null() ? QString() : textForm(value);
    if (!payloadId.isEmpty() && payloadId == mutation.entityId) return true;
    logDeltaSyncApply(
        QStringLiteral("%1: SKIP (payload %2 is not the entity id) entityId=%3, payloadId=%4")
            .arg(QString::fromLatin1(handler), QString::fromLatin1(idKey), mutation.entityId, payloadId),
        LogLevel::warning);
    return false;
}

// The stored record by the entity id (deleted ones included where the repository reads so); none
// when it is not stored. A failing read throws.
template <class Entity>
std::optional<Entity> storedForPulled(const Result<Entity, RepositoryError>& stored,
                                      const QString& operation) {
    // Only success and notFound get past this call, so value() below is reached only with a
    // successful read.
    if (!acceptPulledAnswer(stored, operation, {RepositoryError::notFound})) return std::nullopt;
    return stored.value();
}

// Last writer wins: the incoming change is skipped only when it is strictly older.
template <class Entity>
bool pulledChangeIsOlder(const Entity& incoming, const std::optional<Entity>& stored) {
    // With a stored time of 08:30, an incoming 08:29 is older and skipped, while an incoming 08:30
    // is not older and is written. With nothing stored the answer is false, so callers go on to
    // write.
    return stored && incoming.updatedAt < stored->updatedAt;
}

// Soft-deletes by id; an absent or already deleted record is no failure.
template <class Repository>
void deletePulled(Repository& repository, const QString& id, const QString& what) {
    // No update times are compared here: a pulled delete is carried out even when the local record
    // was changed later.
    acceptPulledAnswer(repository.deleteById(id), QStringLiteral("Deleting the ") + what,
                       {RepositoryError::notFound});
}

// Creates the incoming record when nothing is stored, else updates it unless it is older; the
// repository's refusal to update a record deleted here is no failure.
template <class Repository, class Entity>
void createOrUpdateUnlessOlder(Repository& repository, const Entity& incoming,
                               const std::optional<Entity>& stored, const QString& what) {
    // No refusal is expected of the creation, so even alreadyExists throws and stops the page.
    // Callers therefore decide by the read they pass in whether a record deleted here counts as
    // stored (and is updated) or as absent (and is created).
    if (!stored) {
        acceptPulledAnswer(repository.create(incoming), QStringLiteral("Creating the ") + what);
    } else if (!pulledChangeIsOlder(incoming, stored)) {
        acceptPulledAnswer(repository.update(incoming), QStringLiteral("Updating the ") + what,
                           {RepositoryError::notFound});
    }
}

// The incoming template replaces the stored one when its version is greater, or equal with an
// update time that is not before the stored one.
bool shouldApplyFormTemplateUpdate(const FormTemplate& stored, const FormTemplate& incoming) {
    // The version outranks the time: against a stored version 3, an incoming 4 wins even with an
    // older update time, and an incoming 2 loses even with a newer one. Only 3 against 3 goes on
    // to the times, where a tie lets the incoming template in.
    if (incoming.version != stored.version) return incoming.version > stored.version;
    return !(incoming.updatedAt < stored.updatedAt);
}

void logRefusedTemplate(const QString& templateId, const QString& reason) {
    logDeltaSyncApply(
        QStringLiteral("_applyFormTemplateMutation: template %1 refused: %2").arg(templateId, reason),
        LogLevel::warning);
}

}  // namespace

// Takes the same steps as createOrUpdateUnlessOlder, but written out so that each outcome has its
// own log line.
void DeltaSyncApplyService::applyClassGroupMutation(const DeltaSyncPullMutation& mutation) {
    if (isPulledDelete(mutation)) {
        logDeltaSyncApply(
            QStringLiteral("_applyClassGroupMutation: DELETE entityId=%1").arg(mutation.entityId));
        deletePulled(parts_.classGroups, mutation.entityId, QStringLiteral("class"));
        return;
    }
    if (!pulledPayloadNamesEntity("_applyClassGroupMutation", mutation)) return;
    const ClassGroup incoming = decodePulledClassGroup(mutation.payload, parts_.clock);
    // Deleted classes are read too, so a class deleted here reaches the update branch, whose
    // refusal keeps it deleted, and not the create branch.
    const auto stored = storedForPulled(parts_.classGroups.getByIdIncludingDeleted(mutation.entityId),
                                        QStringLiteral("Reading the class"));
    if (!stored) {
        logDeltaSyncApply(QStringLiteral("_applyClassGroupMutation: CREATE entityId=%1, name=%2")
                              .arg(mutation.entityId, incoming.name));
        acceptPulledAnswer(parts_.classGroups.create(incoming), QStringLiteral("Creating the class"));
        return;
    }
    // Reads the stored update time, so it must stay below the return for a class that is not
    // stored.
    const QString times =
        QStringLiteral("entityId=%1, incomingUpdatedAt=%2, currentUpdatedAt=%3")
            .arg(mutation.entityId, pulledLogTime(incoming.updatedAt), pulledLogTime(stored->updatedAt));
    if (pulledChangeIsOlder(incoming, stored)) {
        logDeltaSyncApply(QStringLiteral("_applyClassGroupMutation: SKIP (local newer) ") + times);
        return;
    }
    logDeltaSyncApply(QStringLiteral("_applyClassGroupMutation: UPDATE ") + times);
    // A class deleted here stays deleted: the repository refuses to update it.
    acceptPulledAnswer(parts_.classGroups.update(incoming), QStringLiteral("Updating the class"),
                       {RepositoryError::notFound});
}

// Handles the student mutations that takeNewStudent turns down. It compares against the store
// alone, so students still waiting in the batch must be written first; otherwise a second mutation
// of a waiting student would find nothing and create it a first time here and again with the
// batch.
void DeltaSyncApplyService::applyStudentMutation(const DeltaSyncPullMutation& mutation) {
    if (isPulledDelete(mutation)) {
        deletePulled(parts_.students, mutation.entityId, QStringLiteral("student"));
        return;
    }
    if (!pulledPayloadNamesEntity("_applyStudentMutation", mutation)) return;
    const Student incoming = decodePulledStudent(mutation.payload, parts_.clock);
    const auto stored = storedForPulled(parts_.students.getByIdIncludingDeleted(mutation.entityId),
                                        QStringLiteral("Reading the student"));
    createOrUpdateUnlessOlder(parts_.students, incoming, stored, QStringLiteral("student"));
}

std::optional<Student> DeltaSyncApplyService::pulledNewStudent(const DeltaSyncPullMutation& mutation,
                                                              ScannedPayload& scanned) const {
    // Tries the payload's text first, which spares building the JSON map. Where there is no text,
    // or the scan or the decoder gives nothing, the map below decides. The id is not compared on
    // this path, so the caller has to do it.
    if (const std::string_view text = mutation.payload.mapText(); !text.empty() && scanned.read(text))
        if (std::optional<Student> read = decodePulledStudent(scanned, parts_.clock)) return read;
    // A payload that names another entity is left to the handler, which logs and skips it.
    const Json& payloadId = jsonMember(mutation.payload, "id");
    // Compares the id's text form with the entity id; true means that the payload names another
    // entity. An id that is no string is turned down as well, and the handler then judges it by
    // its text form.
    const auto namesOther = [&mutation](QStringView id) { return id != mutation.entityId; };
    if (!payloadId.is_string() || readTextForm(payloadId, namesOther)) return std::nullopt;
    return decodePulledStudent(mutation.payload, parts_.clock);
}

// Deletes and repeated ids are noted too, since the list only serves to ask the store which of
// them it holds. Empty ids are left out, as takeNewStudent never takes them.
DeltaSyncApplyService::NewStudents DeltaSyncApplyService::newStudentsOf(const DeltaSyncPullResult& page) {
    NewStudents newStudents;
    for (const DeltaSyncPullMutation& mutation : page.mutations)
        if (mutation.entityKind == QLatin1String("student") && !mutation.entityId.isEmpty())
            newStudents.pageIds.append(mutation.entityId);
    return newStudents;
}

// False means that nothing was taken and the mutation still has to go through
// applyStudentMutation. True means that the student waits in the batch and is not stored until
// createNewStudents runs.
bool DeltaSyncApplyService::takeNewStudent(const DeltaSyncPullMutation& mutation, NewStudents& newStudents) {
    if (mutation.entityKind != QLatin1String("student") || mutation.entityId.isEmpty()) return false;
    const bool metBefore = newStudents.met.contains(mutation.entityId);
    // Marked before any check, so that a mutation turned down below counts as met as well. For a
    // page with a delete of s1 followed by an upsert of s1, the delete marks s1, and the upsert
    // then goes to the handler, which sees the store after the delete.
    newStudents.met.insert(mutation.entityId);
    if (isPulledDelete(mutation) || metBefore) return false;
    std::optional<Student> incoming = pulledNewStudent(mutation, newStudents.scanned);
    // The reading from text does not check the id, so a payload naming another entity is caught
    // here and left to the handler, which logs and skips it.
    if (!incoming || incoming->id != mutation.entityId) return false;
    // Read where each student was once looked up, so that a failing store fails the same mutation.
    if (!newStudents.stored) {
        // One read answers for all student ids of the page and is kept for the later calls. Writes
        // made during the page cannot make it misleading, because a second mutation of the same id
        // is turned down by the `met` check before it gets here.
        const auto stored = parts_.students.storedIdsAmong(newStudents.pageIds);
        acceptPulledAnswer(stored, QStringLiteral("Reading the student"));
        newStudents.stored = stored.value();
    }
    if (newStudents.stored->contains(mutation.entityId)) return false;
    newStudents.students.push_back(std::move(*incoming));
    return true;
}

void DeltaSyncApplyService::createNewStudents(NewStudents& newStudents) {
    if (newStudents.students.empty()) return;
    // The list is emptied before the write, so the batch can be filled again afterwards, and a
    // call with nothing new returns at once. No refusal is expected: if the batch fails for
    // whatever reason, the page fails.
    const std::vector<Student> taken = std::exchange(newStudents.students, {});
    acceptPulledAnswer(parts_.students.createBatch(taken), QStringLiteral("Creating the students"));
}

// An older change is dropped before the name is looked at, so it can cause no renaming. A group
// deleted here counts as stored and goes to the update, whose notFound refusal is accepted.
void DeltaSyncApplyService::applyGroupMutation(const DeltaSyncPullMutation& mutation) {
    if (isPulledDelete(mutation)) {
        deletePulled(parts_.groups, mutation.entityId, QStringLiteral("group"));
        return;
    }
    if (!pulledPayloadNamesEntity("_applyGroupMutation", mutation)) return;
    const Group incoming = decodePulledGroup(mutation.payload, parts_.clock);
    const auto stored = storedForPulled(parts_.groups.getByIdIncludingDeleted(mutation.entityId),
                                        QStringLiteral("Reading the group"));
    if (pulledChangeIsOlder(incoming, stored)) return;
    storeGroupUnderFreeName(incoming, stored.has_value());
}

// Writes the group under its own name first and looks for another only when the repository answers
// alreadyExists. The group is taken by value because its name may be replaced.
void DeltaSyncApplyService::storeGroupUnderFreeName(Group group, bool update) {
    const auto write = [this, update](const Group& g) {
        return update ? parts_.groups.update(g) : parts_.groups.create(g);
    };
    auto written = write(group);
    if (written.isFailure() && written.error().kind == RepositoryError::alreadyExists) {
        // Archived groups are read as well, so their names count as taken.
        const auto live = parts_.groups.getAllIncludingArchived();
        acceptPulledAnswer(live, QStringLiteral("Reading the groups"));
        QSet<QString> taken;
        for (const Group& other : live.value()) {
            // The group's own stored name must not block it, hence the id check. Names are trimmed
            // and lower-cased, so " Choir " and "choir" count as the same name.
            if (other.id != group.id) taken.insert(trimUnicode(other.name).toLower());
        }
        const QString base = trimUnicode(group.name);
        QString freeName;
        // The empty freeName forces a first pass, so numbering starts at 2 and the bare name is
        // not tried again. With "choir" and "choir (2)" taken, "Choir (2)" is rejected and "Choir
        // (3)" is chosen. A base that already ends in a number keeps it: "Choir (2)" becomes
        // "Choir (2) (2)".
        for (int number = 2; freeName.isEmpty() || taken.contains(freeName.toLower()); ++number)
            freeName = QStringLiteral("%1 (%2)").arg(base).arg(number);
        logDeltaSyncApply(
            QStringLiteral("_applyGroupMutation: name taken by another group; stored as \"%1\" entityId=%2")
                .arg(freeName, group.id),
            LogLevel::warning);
        group.name = freeName;
        // Tried once more only: a second alreadyExists is not among the refusals accepted below
        // and throws.
        written = write(group);
    }
    acceptPulledAnswer(written,
                       update ? QStringLiteral("Updating the group") : QStringLiteral("Creating the group"),
                       {RepositoryError::notFound});
}

void DeltaSyncApplyService::applyFormTemplateMutation(const DeltaSyncPullMutation& mutation) {
    if (isPulledDelete(mutation)) {
        deletePulled(parts_.formTemplates, mutation.entityId, QStringLiteral("template"));
        return;
    }
    if (!pulledPayloadNamesEntity("_applyFormTemplateMutation", mutation)) return;
    // The stored template is read before decoding, unlike in the other handlers, because the
    // decoder needs it to keep the local artwork flags that a payload leaves out.
    const auto stored = storedForPulled(parts_.formTemplates.getByIdIncludingDeleted(mutation.entityId),
                                        QStringLiteral("Reading the template"));
    if (stored && pulledTemplateOmitsArtworkFlags(mutation.payload))
        logDeltaSyncApply(
            QStringLiteral("Form template payload omitted artwork flags for %1; preserving local values "
                           "during delta apply.")
                .arg(stored->id));
    FormTemplate incoming = decodePulledFormTemplate(mutation.payload, parts_.clock, stored);
    // Pulled options are sanitised as local writes are.
    auto sanitised = sanitizeFormFields(incoming.fields);
    // A template whose fields cannot be sanitised is logged and dropped without throwing, so the
    // rest of the page is still applied. This comes before the version check, so an outdated
    // template with bad fields is logged as refused too.
    if (sanitised.isFailure()) {
        logRefusedTemplate(incoming.id, toText(sanitised.error()));
        return;
    }
    incoming.fields = sanitised.value();
    if (stored && !shouldApplyFormTemplateUpdate(*stored, incoming)) return;
    const auto written =
        stored ? parts_.formTemplates.update(incoming) : parts_.formTemplates.create(incoming);
    // The repository's own validation can still refuse the template after sanitising. That is
    // handled like the refusal above, and every other failure goes on to acceptPulledAnswer.
    if (written.isFailure() && written.error().kind == RepositoryError::validationError) {
        logRefusedTemplate(incoming.id, written.error().detail);
        return;
    }
    acceptPulledAnswer(
        written, stored ? QStringLiteral("Updating the template") : QStringLiteral("Creating the template"),
        {RepositoryError::notFound});
}

void DeltaSyncApplyService::applyRecordMutation(const DeltaSyncPullMutation& mutation) {
    if (isPulledDelete(mutation)) {
        deletePulled(parts_.recordEntries, mutation.entityId, QStringLiteral("record entry"));
        return;
    }
    if (!pulledPayloadNamesEntity("_applyRecordMutation", mutation)) return;
    const RecordEntry incoming = decodePulledRecordEntry(mutation.payload, parts_.clock);
    // Live entries only: one deleted here is replaced by the incoming one.
    const auto stored = storedForPulled(parts_.recordEntries.getById(mutation.entityId),
                                        QStringLiteral("Reading the record entry"));
    // Since an entry deleted here reads as not stored, it goes to the create branch and its update
    // time plays no part, even if it is later than the incoming one.
    createOrUpdateUnlessOlder(parts_.recordEntries, incoming, stored, QStringLiteral("record entry"));
}

void DeltaSyncApplyService::applySavedRecordMutation(const DeltaSyncPullMutation& mutation) {
    if (isPulledDelete(mutation)) {
        deletePulled(parts_.savedRecords, mutation.entityId, QStringLiteral("saved record"));
        return;
    }
    if (!pulledPayloadNamesEntity("_applySavedRecordMutation", mutation)) return;
    const SavedRecord incoming = decodePulledSavedRecord(mutation.payload);
    // No time comparison: the incoming record replaces what is stored, a deleted one included
    // (which `create` replaces), so nothing stored needs reading first.
    auto written = parts_.savedRecords.create(incoming);
    if (written.isFailure() && written.error().kind == RepositoryError::alreadyExists)
        written = parts_.savedRecords.update(incoming);
    // No refusal is expected here, so a failure of the creation other than alreadyExists, or any
    // failure of the update that follows it, throws.
    acceptPulledAnswer(written, QStringLiteral("Storing the saved record"));
}

// Failures that the attachment service returns are logged and not thrown, so they do not stop the
// page. A delete goes by the mutation's entity id, an upsert by the hash decoded from the payload.
void DeltaSyncApplyService::applyAttachmentBlobMutation(const DeltaSyncPullMutation& mutation) {
    if (isPulledDelete(mutation)) {
        // The reference check keeps a blob that anything still names.
        if (parts_.attachments.deleteStoredBlob(mutation.entityId).isFailure())
            logDeltaSyncApply(QStringLiteral("_applyAttachmentBlobMutation: delete skipped for sha=%1")
                                  .arg(mutation.entityId));
        return;
    }
    const PulledAttachmentBlob pulled = decodePulledAttachmentBlob(mutation.payload, parts_.clock);
    if (parts_.attachments.upsertSyncedBlob(pulled.blob, pulled.bytes, pulled.thumbnailBytes).isFailure())
        logDeltaSyncApply(
            QStringLiteral("_applyAttachmentBlobMutation: failed for sha=%1").arg(pulled.blob.sha256),
            LogLevel::warning);
}

// As with blobs, a failed answer is only logged and the page goes on. No update times are
// compared, so the pulled link replaces the stored one.
void DeltaSyncApplyService::applyAttachmentLinkMutation(const DeltaSyncPullMutation& mutation) {
    if (isPulledDelete(mutation)) {
        if (parts_.attachments.deleteSyncedLinkIfExists(mutation.entityId).isFailure())
            logDeltaSyncApply(QStringLiteral("_applyAttachmentLinkMutation: delete failed for id=%1")
                                  .arg(mutation.entityId),
                              LogLevel::warning);
        return;
    }
    if (!pulledPayloadNamesEntity("_applyAttachmentLinkMutation", mutation)) return;
    const AttachmentLink link = decodePulledAttachmentLink(mutation.payload, parts_.clock);
    if (parts_.attachments.upsertSyncedLink(link).isFailure())
        logDeltaSyncApply(
            QStringLiteral("_applyAttachmentLinkMutation: upsert failed for id=%1").arg(link.id),
            LogLevel::warning);
}

void DeltaSyncApplyService::applyTransitTableMutation(const DeltaSyncPullMutation& mutation) {
    if (isPulledDelete(mutation)) {
        deletePulled(parts_.transitTables, mutation.entityId, QStringLiteral("transit table"));
        // The sheet is removed by its table's id, and also when the table was already absent. If
        // this step throws, the page can be applied again: the table's notFound is accepted and
        // the sheet is tried once more.
        acceptPulledAnswer(parts_.transitSheets.deleteByTableId(mutation.entityId),
                           QStringLiteral("Deleting the transit sheet"), {RepositoryError::notFound});
        return;
    }
    if (!pulledPayloadNamesEntity("_applyTransitTableMutation", mutation)) return;
    const TransitTable incoming = decodePulledTransitTable(mutation.payload, parts_.clock);
    const auto stored = storedForPulled(parts_.transitTables.getById(mutation.entityId),
                                        QStringLiteral("Reading the transit table"));
    if (stored) {
        if (!pulledChangeIsOlder(incoming, stored))
            acceptPulledAnswer(parts_.transitTables.save(incoming),
                               QStringLiteral("Saving the transit table"));
        return;
    }
    auto created = parts_.transitTables.create(incoming);
    // The creation may find the id in use although the read above gave no table; saving then
    // replaces what is there, without a time comparison.
    if (created.isFailure() && created.error().kind == RepositoryError::alreadyExists)
        created = parts_.transitTables.save(incoming);
    acceptPulledAnswer(created, QStringLiteral("Creating the transit table"));
}

// A sheet has no id of its own here: the mutation's entity id is the id of its table, which is why
// the payload is checked under "tableId".
void DeltaSyncApplyService::applyTransitSheetMutation(const DeltaSyncPullMutation& mutation) {
    if (isPulledDelete(mutation)) {
        acceptPulledAnswer(parts_.transitSheets.deleteByTableId(mutation.entityId),
                           QStringLiteral("Deleting the transit sheet"), {RepositoryError::notFound});
        return;
    }
    if (!pulledPayloadNamesEntity("_applyTransitSheetMutation", mutation, "tableId")) return;
    const TransitSheet incoming = decodePulledTransitSheet(mutation.payload, parts_.clock);
    const auto stored = parts_.transitSheets.getByTableId(incoming.tableId);
    acceptPulledAnswer(stored, QStringLiteral("Reading the transit sheet"), {RepositoryError::notFound});
    // A missing sheet can show as notFound or as a success without a value, and both lead to the
    // save. The time compared is sheetUpdatedAt, so pulledChangeIsOlder does not fit; equal times
    // still let the incoming sheet in.
    if (stored.isSuccess() && stored.value() && incoming.sheetUpdatedAt < stored.value()->sheetUpdatedAt)
        return;
    acceptPulledAnswer(parts_.transitSheets.save(incoming), QStringLiteral("Saving the transit sheet"));
}

}  // namespace sk
