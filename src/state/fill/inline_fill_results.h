#pragma once

#include "application/records/saved_record_composition.h"
#include "domain/common/json.h"
#include "domain/entities/class_group.h"
#include "domain/entities/student_field_input_state.h"
#include "domain/schema/field_value_validation.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace sk {

// What the fill session's readiness check, submission snapshot, assessment and record save
// answer.

// The outcome of a readiness check: a message that blocks the whole fill, and the messages of
// common fields (field id -> text) and of per-student fields (student id -> field id -> text).
struct InlineFillSubmissionReadiness {
    std::optional<QString> blockingMessage;
    QMap<QString, QString> validationErrors;
    QMap<QString, QMap<QString, QString>> studentValidationErrors;

    bool isReady() const {
        return !blockingMessage && validationErrors.isEmpty() && studentValidationErrors.isEmpty();
    }
    bool operator==(const InlineFillSubmissionReadiness&) const = default;
};

// The texts a caller hands to a readiness check, in the caller's language.
struct InlineFillSubmissionMessages {
    QString classSelectionRequiredMessage;
    QString validationBlockedMessage;
    QString recordTypeRequiredMessage;
    QString recordsRequiredMessage;
    FieldValidationMessages fieldMessages;  // required, pattern mismatch, invalid pattern
};

// What a saved record is composed from.
struct InlineFillSubmissionSnapshot {
    std::optional<ClassGroup> classGroup;
    QList<Student> activeStudents;
    Json valuesByStudentId = Json::object();
    Json commonValues = Json::object();
    QMap<QString, QString> notesByStudentId;
    StudentInputStates inputStatesByStudentId;
    QString draftRecordId;

    // What the saved-record service composes a record of `formTemplate` from.
    SavedRecordFill recordFill(const FormTemplate& formTemplate) const;
};

// A snapshot, or the message of why there is none.
struct InlineFillSubmissionSnapshotResult {
    std::optional<InlineFillSubmissionSnapshot> snapshot;
    std::optional<QString> message;
};

// The readiness, and whether the caller should ask the teacher to continue although optional
// fields are empty (only ever true when ready).
struct InlineFillSubmissionAssessment {
    InlineFillSubmissionReadiness readiness;
    bool hasEmptyOptionalFields = false;
};

// The outcome of saving the fill as a saved record.
struct InlineFillSaveResult {
    std::optional<QString> savedRecordId;
    std::optional<QString> errorMessage;
    bool savedAsEditedCopy = false;
};

}  // namespace sk
