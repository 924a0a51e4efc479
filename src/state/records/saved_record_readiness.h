#pragma once

#include "domain/common/json.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_template.h"
#include "domain/entities/group.h"
#include "domain/entities/saved_record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace sk {

// How a saved record's page reads the record: its frozen snapshot turned back into the fields,
// students and template that the form views and the checks of a fill take.

// The record's snapshot fields as form fields, in order; a field of an unknown type is left out.
QList<FormField> savedRecordFormFields(const SavedRecord& record);

// The record's students as the locked views draw them, in the record's order: their class is the
// record's class reference ("_locked" without one), no tags, notes or photo, active, not pinned,
// created and updated when the record was saved.
QList<Student> lockedStudentsFromRecord(const SavedRecord& record);

// The template the record's values are checked against: the snapshot's settings and fields, the
// record's template id ("saved-record-template:" + the record id without one), version 1 when the
// snapshot has none, no tags or revisions, no image picking.
FormTemplate savedRecordValidationTemplate(const SavedRecord& record);

// The groups that the record's fields take their choices from (each id once, in field order).
QStringList savedRecordGroupIds(const SavedRecord& record);

// What the choices of a record's fields are read from, as already loaded: the names of the
// classes and a group by its id (none when it is not loaded or does not exist).
struct SavedRecordChoiceSources {
    QStringList classNames;
    std::function<std::optional<Group>(const QString& groupId)> group;
};

// The choices the field offers, resolved from `sources`, as the checks and the normalising of
// values take them (a JSON list of texts).
Json savedRecordFieldChoices(const FormField& field, const SavedRecordChoiceSources& sources);

// Whether the record would pass the checks of a fill of its own snapshot: every common data field
// (the class selector aside) and every student's per-student fields validate, the choices of each
// field resolved from `sources`. The selected class is the record's class reference when not
// blank, else "_locked-class" when it has students, else none.
bool isSavedRecordPdfReady(const SavedRecord& record, const SavedRecordChoiceSources& sources);

}  // namespace sk
