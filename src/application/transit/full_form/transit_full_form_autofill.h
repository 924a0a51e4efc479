#pragma once

#include "domain/entities/transit/transit_sheet.h"
#include "domain/entities/transit/transit_table.h"

#include <QString>

#include <optional>

namespace sk {

// A label as the autofill reads it: upper-cased, then everything but A-Z and 0-9 removed, so that
// "Nama Guru:" and "NAMA  GURU" both read "NAMAGURU".
QString normalizeAutofillLabel(const QString& label);

// What a full form knows of its column when it fills the common fields by their labels.
struct TransitAutofillContext {
    QString teacher;  // the table's export teacher name, trimmed
    QString subject;  // the export subject name when not blank, else the subject name, trimmed
    QString className;
    int activeCount = 0;   // the class's active students
    int presentCount = 0;  // of those, the ones whose value in this column is not "absent"
    // The sheet's shared values and the column whose meta values ("__meta_tarikh__",
    // "__meta_masa__") are read: the subtopic id, or "tp" for a TP column.
    const std::optional<TransitSheet>* sheet = nullptr;
    QString columnId;
    const TransitSubtopic* subtopic = nullptr;  // none on a TP column or when it is gone
};

// The value a common field labelled `label` starts with: the teacher, subject or class text, the
// column's lesson date (its "__meta_tarikh__" value whenever the sheet has the key, even an empty
// one, else the subtopic's date) and time, the subtopic's label, an empty topic, the count of
// active and of present students; none for a label the autofill does not know.
std::optional<QString> autofillValueForLabel(const QString& label, const TransitAutofillContext& context);

}  // namespace sk
