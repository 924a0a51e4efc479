#pragma once

#include "domain/entities/saved_record.h"

#include <QString>

#include <optional>

namespace sk {

// The one line a student's history shows for a saved record: what the record holds for that
// student, from the record alone (its frozen template and per-student values), so it does not
// change when the live template does.
struct SavedRecordStudentActivitySummary {
    QString displayText;
    // The student's note, trimmed; set only for a class selector that allows student notes.
    std::optional<QString> noteText;
    // The attachment field id of the note's images; set only when the class selector allows
    // student notes with images.
    std::optional<QString> noteAttachmentFieldId;

    // A note is set and not blank.
    bool hasNoteText() const;

    bool operator==(const SavedRecordStudentActivitySummary&) const = default;
};

// The first class selector whose answer (the part after the first ":") or note says something,
// else the first class selector; without one, the first data field with a value that says
// something, else the first data field with any value; without any, "—". `blankValueText` is
// what the screen shows for a blank value ("(no value)"); a value equal to it says nothing.
// Never fails on a damaged record. Pure apart from the default formatting locale of dates.
SavedRecordStudentActivitySummary buildSavedRecordStudentActivitySummary(const QString& blankValueText,
                                                                         const SavedRecord& record,
                                                                         const QString& studentId);

}  // namespace sk
