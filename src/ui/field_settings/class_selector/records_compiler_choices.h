#pragma once

#include "application/compiler/class_selector_records_compiler_service.h"
#include "domain/common/ordered_map.h"
#include "domain/entities/form_field.h"
#include "domain/entities/form_template.h"
#include "domain/schema/class_selector/class_selector_config.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace sk {

// What the Records Compiler settings offer for a configuration and the stored forms, and the
// repair of choices the source form no longer offers.

// The names of unlabelled fields, in the teacher's language.
struct RecordsCompilerTypeNames {
    QString textInput;
    QString date;
    QString dateTime;
};

struct RecordsCompilerChoices {
    // The forms that may be the Record Type: not deleted, with a class selector that does not
    // compile records itself. None while the compiler is off, and while the forms are not known.
    QList<FormTemplate> candidates;
    bool configured = false;              // a source id or title is stored
    std::optional<FormTemplate> source;   // the candidate the stored id (else title) names
    QList<FormField> labelFields;         // the source's text inputs
    OrderedMap<QString> labelNames;
    QList<FormField> dateFields;          // the source's date and date-and-time fields
    OrderedMap<QString> dateNames;
    // The source's possible filter fields, less the custom label field (while "Custom Label" is
    // on) and the connected date field.
    QList<FormField> filterFields;

    bool resolved() const { return source.has_value(); }
    bool missing() const { return configured && !source; }
};

// `forms` is the stored forms that are neither deleted nor archived, or none while they are not
// known (still loading, failed, or not given).
RecordsCompilerChoices recordsCompilerChoices(const ClassSelectorRecordsCompilerService& service,
                                              const ClassSelectorFieldConfig& config,
                                              const std::vector<FormTemplate>* forms, const RecordsCompilerTypeNames& names);

// The configuration with its compiler's stale choices repaired, or none when nothing needs it (or
// the compiler is off or its source not found): a custom label field that the source no longer
// has becomes its first text input ("Custom Label" goes off when it has none), and a connected
// date field or a filter field the source no longer offers is removed.
std::optional<ClassSelectorFieldConfig> repairedRecordsCompilerConfig(const ClassSelectorFieldConfig& config,
                                                                      const RecordsCompilerChoices& choices);

// The name the "Missing Record Type dependency" box gives: the stored title, else the stored id,
// else `fallback` (all trimmed).
QString missingRecordTypeName(const ClassSelectorRecordsCompilerConfig& compiler, const QString& fallback);

}  // namespace sk
