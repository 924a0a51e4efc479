// The fill session refilled from a saved record: a reuse of its data, or an edit of a copy.

#include "application/records/saved_record_reuse_targets.h"
#include "core/logging/log.h"
#include "domain/common/json_reader.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/choice_sources.h"
#include "domain/schema/field_value_normalization.h"
#include "state/fill/fill_defaults.h"
#include "state/fill/inline_fill_controller.h"

#include <QSet>

#include <algorithm>

namespace sk {
namespace {

const QString kRecordIntentLog = QStringLiteral("InlineFillController");

// Fields whose values a refill never takes from a record: attachments travel as links, and a
// linked classes dropdown shows the chosen class.
bool takesRecordValue(const FormField& field) {
    return !isAttachmentFieldType(field.type) && !isClassesDropdownLinkedToClassSelector(field);
}

// Treats "no result" and JSON null alike, so callers leave the key out instead of storing a null.
std::optional<Json> storedValueOf(const std::optional<Json>& normalized) {
    if (!normalized || normalized->is_null()) return std::nullopt;
    return normalized;
}

}  // namespace

// Has three kinds of answer: JSON null for a field that is not backed by a group, an empty array
// when the group is unset, unreadable or deleted, and otherwise the group's item values in their
// order. The normalization can thus tell a field without a group from a group that offers nothing.
Json InlineFillController::resolvedChoicesFor(const FormField& field) {
    if (!isGroupBackedDropdown(field)) return nullptr;
    Json items = Json::array();
    const auto groupId = groupSourceIdForField(field);
    if (!groupId) return items;
    const auto group = services_.groups.getGroup(*groupId);
    if (group.isFailure() || group.value().deletedAt) return items;
    for (const GroupItem& item : group.value().items) items.push_back(item.value.toStdString());
    return items;
}

// Gathers the record's values, notes and input states in locals, then settles the attachments, and
// only then replaces the state in one step, so views never see a half-refilled fill. The answer is
// a message only when the attachments of an edit copy could not be prepared; both success and
// being overtaken give nullopt.
std::optional<QString> InlineFillController::applySavedRecordIntent(const SavedRecordReusePayload& payload) {
    cancelAutoSave();
    // The new number is passed on to the attachment steps, which use it to notice that another
    // fill has taken over.
    const std::uint64_t epoch = ++hydrationEpoch_;
    const std::optional<QString>& classId = payload.selectedClassId;
    // Without a class the list is empty, so no per-student value, note or input state is taken
    // over.
    const QList<Student> students = classId ? activeStudentsOf(*classId) : QList<Student>{};
    QSet<QString> activeIds;
    for (const Student& student : students) activeIds.insert(student.id);

    Json commonValues = Json::object();
    QList<FormField> commonFields;
    // commonDataFields leaves the class selector out, so it is added here by hand.
    const auto selector = state_.classSelectorField();
    if (selector) commonFields.append(*selector);
    commonFields << state_.commonDataFields();
    for (const FormField& field : commonFields) {
        if (!takesRecordValue(field)) continue;
        const Json& value = jsonMember(payload.commonValues, field.id.toStdString().c_str());
        if (value.is_null()) continue;
        // The selector's value means nothing without a class and is dropped then. An object is
        // copied as it stands, past the normalization, and is later read by
        // recordsCompilerPayload; other shapes are normalized like an ordinary field.
        if (field.type == FormFieldType::classSelector) {
            if (!classId) continue;
            if (value.is_object()) {
                commonValues[field.id.toStdString()] = value;
                continue;
            }
        }
        if (auto stored =
                storedValueOf(normalizeFieldValueForPersistence(field, value, resolvedChoicesFor(field))))
            commonValues[field.id.toStdString()] = std::move(*stored);
    }

    Json studentValues = Json::object();
    QMap<QString, QString> notes;
    StudentInputStates inputStates;
    if (classId && payload.valuesByStudentId.is_object()) {
        const QList<FormField> perStudent = state_.perStudentFields();
        for (const auto& [studentKey, values] : payload.valuesByStudentId.items()) {
            // Students who are not active in the class now are left out. If the record holds A and
            // B while the class has A and C, only A's values are kept, and C gets just what
            // withStudentDefaults supplies.
            if (!activeIds.contains(QString::fromStdString(studentKey)) || !values.is_object()) continue;
            Json kept = Json::object();
            for (const auto& [key, value] : values.items()) {
                const QString fieldId = QString::fromStdString(key);
                const auto field =
                    std::find_if(perStudent.cbegin(), perStudent.cend(),
                                 [&](const FormField& candidate) { return candidate.id == fieldId; });
                // Values of fields the template no longer asks per student are dropped, as are
                // attachments, which are copied separately.
                if (field == perStudent.cend() || isAttachmentFieldType(field->type)) continue;
                if (auto stored = storedValueOf(
                        normalizeFieldValueForPersistence(*field, value, resolvedChoicesFor(*field))))
                    kept[key] = std::move(*stored);
            }
            // A student with nothing left gets no entry at all rather than an empty object.
            if (!kept.empty()) studentValues[studentKey] = std::move(kept);
        }
    }
    if (classId) {
        for (auto note = payload.notesByStudentId.cbegin(); note != payload.notesByStudentId.cend(); ++note) {
            // Notes are stored trimmed, and one made only of white space counts as no note.
            const QString trimmed = trimUnicode(note.value());
            if (activeIds.contains(note.key()) && !trimmed.isEmpty()) notes.insert(note.key(), trimmed);
        }
        for (const auto& [studentId, states] : payload.inputStatesByStudentId) {
            if (activeIds.contains(studentId) && !states.isEmpty()) inputStates.insert(studentId, states);
        }
    }

    // All three conditions are needed: moveEditCopyAttachments reads sourceRecordId without
    // testing it, and without mappings there is nothing to copy. A plain reuse, or an edit copy
    // without mappings, goes to the branch that empties the draft.
    const bool copiesAttachments =
        payload.isEditClone() && payload.sourceRecordId && !payload.attachmentFieldMappings.isEmpty();
    if (copiesAttachments) {
        const EditCopyAttachments moved = moveEditCopyAttachments(payload, epoch);
        // Another form or record took the session meanwhile: nothing of this record is applied.
        if (moved == EditCopyAttachments::overtaken) return std::nullopt;
        if (moved == EditCopyAttachments::failed) {
            // Built from the current state, so the values gathered above are discarded and only
            // the status, the error flag and the attachment flag change.
            InlineFillState failed = state_;
            failed.statusMessage = kRecordAttachmentsPrepareFailedStatus;
            failed.isError = true;
            failed.hasAttachmentDraftInitialized = true;
            setState(std::move(failed));
            return kRecordAttachmentsEditFailedMessage;
        }
    } else {
        // Whatever the draft held belongs to the fill being replaced.
        (void)services_.attachments.deleteRecordAttachments(state_.attachmentDraftRecordId());
    }

    InlineFillState next = state_;
    // A plain reuse clears both source fields, since saveRecord stores an edited copy exactly when
    // both are set.
    next.editingSourceRecordId = payload.isEditClone() ? payload.sourceRecordId : std::nullopt;
    next.editingSourceRecordSavedAt = payload.isEditClone() ? payload.sourceSavedAt : std::nullopt;
    next.selectedClassId = classId;
    next.commonValues = std::move(commonValues);
    // Runs after the class and the common values are in place, because the defaults are worked out
    // from next. The record's values go in as a separate argument, as next still holds the
    // previous fill's student values here.
    next.studentValues = withStudentDefaults(next, students, studentValues).studentValues;
    next.studentNotes = std::move(notes);
    next.studentInputStates = std::move(inputStates);
    next.expandedNoteRows.clear();
    next.validationErrors.clear();
    next.studentValidationErrors.clear();
    // The refilled values are not in any draft yet, so the fill counts as changed.
    next.hasChanges = true;
    next.hasDraftLoaded = true;
    next.hasAttachmentDraftInitialized = false;
    next.statusMessage.reset();
    next.isError = false;
    ++editCount_;
    setState(std::move(next));
    // The autosave starts again once the attachment values are matched.
    initializeAttachmentDraft(epoch, !payload.isEditClone(), AttachmentDraftPass::savedRecordIntent);
    return std::nullopt;
}

// Copies the source record's attachments to a staging id first and swaps them into the draft
// afterwards, so a failed copy leaves the draft's own attachments alone. The caller must have
// checked that sourceRecordId is set.
InlineFillController::EditCopyAttachments InlineFillController::moveEditCopyAttachments(
    const SavedRecordReusePayload& payload, std::uint64_t epoch) {
    FieldIdMap fieldIds;
    for (const SavedRecordAttachmentFieldMapping& mapping : payload.attachmentFieldMappings)
        fieldIds.insert(mapping.sourceFieldId, mapping.targetFieldId);
    // Remembered before the copy, to be compared with the session's template after it.
    const QString templateId = state_.formTemplate.id;
    const QString draftRecordId = state_.attachmentDraftRecordId();
    // Copies wait beside the draft (local like it) until every one of them was made.
    const QString staging = QStringLiteral("draft:edit-copy:") + templateId;
    (void)services_.attachments.deleteRecordAttachments(staging);
    // The staging id was emptied just before, so leftovers of an earlier attempt cannot mix with
    // these copies. For template "t1" the copies wait under "draft:edit-copy:t1", while the draft
    // is "draft:t1".
    const auto cloned =
        services_.attachments.cloneRecordAttachments(fieldIds, *payload.sourceRecordId, staging);
    // Tested before the draft is touched: once another fill has taken the session, the draft may
    // hold that fill's attachments, so only the staged copies are removed.
    if (!isCurrentHydrationEpoch(epoch) || state_.formTemplate.id != templateId) {
        log(QStringLiteral("InlineFill: edit copy overtaken by another fill | sourceRecordId=") +
                *payload.sourceRecordId,
            kRecordIntentLog);
        (void)services_.attachments.deleteRecordAttachments(staging);
        return EditCopyAttachments::overtaken;
    }
    // The order of the three conditions matters. The draft is emptied only once the copies exist,
    // and the copies take the draft's id only once it is empty, so old and new attachments never
    // share it.
    if (cloned.isSuccess() && services_.attachments.deleteRecordAttachments(draftRecordId).isSuccess() &&
        services_.attachments.reassignRecordAttachments(staging, draftRecordId).isSuccess())
        return EditCopyAttachments::moved;
    // The log carries an error text only when the copying itself failed; for a failure in the two
    // later steps it stays empty.
    log(QStringLiteral("InlineFill: edit copy attachments not prepared | sourceRecordId=") +
            *payload.sourceRecordId,
        kRecordIntentLog, LogLevel::warning, cloned.isFailure() ? toText(cloned.error()) : QString());
    (void)services_.attachments.deleteRecordAttachments(staging);
    return EditCopyAttachments::failed;
}

}  // namespace sk
