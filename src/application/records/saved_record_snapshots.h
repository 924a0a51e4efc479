#pragma once

#include "domain/common/json.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_field.h"
#include "domain/entities/form_template.h"
#include "domain/entities/saved_record.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace sk {

// The frozen copies a saved record keeps of its template, fields, class and students, so that it
// reads and prints the same after any of them changes or goes. Pure: the fields given are the
// template's fields already prepared for the snapshot (sanitised, groups resolved).

// The field's options as the record keeps them. Every field gets "hasExplicitLabel" and its
// trimmed "description" and "moreInfo" (removed when blank); then by type:
// - a current-layout class selector: the map of its configuration with `frozenLabel` set to the
//   effective label, in place of all of that;
// - a legacy class selector: "frozenLabel" added inside each of "slotA" and "slotB" that is a map;
// - statistics: the map of its configuration re-bound to the prepared fields, with the source's
//   trimmed label (or its type's display name when blank) as `frozenSourceLabel`, or the frozen
//   label it had when it has no source among them; options it cannot read stay as they are;
// - a fields list: nothing more;
// - every other type: "fieldRequired" and "fieldRequiredness" (the requiredness's name).
Json frozenFieldOptions(const FormField& field, const QList<FormField>& preparedFields);

// Id, trimmed label (empty when none), trimmed description (none when none), the type's name
// and the frozen options.
FieldSnapshot fieldSnapshotOf(const FormField& field, const QList<FormField>& preparedFields);

// The template with its fields already prepared, and the artwork as resolved for this record.
// The custom header and footer settings are sanitised; colours become ARGB32 integers.
TemplateSnapshot templateSnapshotOf(const FormTemplate& prepared, std::optional<QByteArray> headerImage,
                                    std::optional<QByteArray> footerImage);

// The reverse for a form made from a snapshot: a template holding the snapshot's code,
// description, colour, author and its header, footer, page and background settings; everything
// else (id, title, fields, form note, version, times) as a new template has it.
FormTemplate templateSettingsOfSnapshot(const TemplateSnapshot& snapshot);

ClassSnapshot classSnapshotOf(const ClassGroup& classGroup);
StudentSnapshot studentSnapshotOf(const Student& student);

}  // namespace sk
