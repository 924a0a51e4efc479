#pragma once

#include "application/records/record_template_reconstruction_candidates.h"
#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/entities/saved_record.h"
#include "domain/entities/student_field_input_state.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace sk {

// A new fill started from a saved record's data (`reuse`), or an edit of a copy of the record
// (`editClone`), which also copies the record's attachments.
enum class SavedRecordReuseMode { reuse, editClone };

// An attachment field key of the source record and the key its copy takes in the refilled form.
struct SavedRecordAttachmentFieldMapping {
    QString sourceFieldId;
    QString targetFieldId;

    bool operator==(const SavedRecordAttachmentFieldMapping&) const = default;
};

// A saved record's data under the ids of a chosen live form and class, for the fill session to
// take in place of its draft. Attachment values never travel in it.
struct SavedRecordReusePayload {
    QString requestId;  // "<record id>:<microseconds since the epoch>": tells one request from the next
    SavedRecordReuseMode mode = SavedRecordReuseMode::reuse;
    QString templateId;
    std::optional<QString> selectedClassId;  // none when no class was chosen
    std::optional<QString> sourceRecordId;   // edit clone only
    std::optional<Timestamp> sourceSavedAt;  // edit clone only
    Json commonValues = Json::object();       // live field id -> value
    Json valuesByStudentId = Json::object();  // live student id -> per-student field id -> value
    QMap<QString, QString> notesByStudentId;  // live student id -> trimmed note
    StudentInputStates inputStatesByStudentId;  // live student id -> live field id -> state
    QList<SavedRecordAttachmentFieldMapping> attachmentFieldMappings;  // edit clone only
    // Reuse only: the record holds image or file data that stays behind.
    bool excludesAttachments = false;
    // No class was chosen although the record has class data, so per-student values stay behind.
    bool excludesClassBasedValues = false;

    bool isEditClone() const { return mode == SavedRecordReuseMode::editClone; }
    bool operator==(const SavedRecordReusePayload& other) const;
};

// Translates the record's data into the ids of the chosen form and class, dropping what has no
// place there: values of fields the form lacks, of attachment fields, of students without a live
// id, and values that do not normalise for their field. Without a class, class-selector values,
// per-student values, notes and input states are left out, and so is a classes dropdown linked to
// the class selector in any case. Notes are kept only when the form's class selector takes them.
// Reads nothing from the store; `now` makes the request id.
SavedRecordReusePayload buildSavedRecordReusePayload(const std::optional<SavedRecordClassCandidate>& classCandidate,
                                                     SavedRecordReuseMode mode, const SavedRecord& record,
                                                     const SavedRecordTemplateCandidate& templateCandidate,
                                                     Timestamp now);

}  // namespace sk
