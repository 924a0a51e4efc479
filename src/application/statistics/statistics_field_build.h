#pragma once

#include "application/statistics/class_selector_statistics_service.h"
#include "application/statistics/statistics_record_rows.h"
#include "application/statistics/statistics_render_model.h"
#include "domain/common/json.h"
#include "domain/entities/form_field.h"
#include "domain/entities/form_template.h"
#include "domain/entities/saved_record.h"
#include "domain/entities/student_field_input_state.h"
#include "domain/schema/statistics/statistics_field_config.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// What a statistics field is counted over wherever a form is shown: the template's fields (its
// source is among them), the students whose answers count, their answers ("field" holds a
// class selector's) and input states, and the form-wide values (a fields list's answers).
struct StatisticsFieldInputs {
    QList<FormField> templateFields;
    QStringList studentIds;
    Json studentValues = Json::object();  // student id -> value key -> value
    StudentInputStates studentInputStates;
    Json commonValues = Json::object();  // field id -> value

    // Fields and ids in order, values by content.
    bool operator==(const StatisticsFieldInputs& other) const;
};

// One statistics field counted: the model to show, the configuration its labels come from (the
// seeded one when the breakdown was seeded), and what the build log line reports.
struct StatisticsFieldBuild {
    StatisticsRenderModel model;
    StatisticsFieldConfig config;
    std::optional<FormField> source;
    int sourceOptions = 0;
    int initialBreakdownItems = 0;
    bool seededBreakdownFallback = false;

    // "build | fieldId=…, sourceFieldId=…, …, visualEntryCounts=[…], seededBreakdownFallback=…",
    // the counts of the model shown; a missing source prints "null".
    QString logLine(const QString& fieldId) const;
};

// Counts the field over the inputs. With a fields list as its source the list's rows stand for
// the students (its answers read from the common values, in step with its rows). A model
// without breakdown rows for a source that offers values is built again from a copy of the
// field whose breakdown has one row per source value; nothing is written back. Options that
// cannot be read count as not connected.
StatisticsFieldBuild buildStatisticsField(const ClassSelectorStatisticsService& service, const FormField& field,
                                          const StatisticsFieldInputs& inputs);

// A fields list's rows as statistics rows: the list's item ids in order, each item's answer
// under "field" (null without one), and its input state under the list field's id (untouched
// without one).
StatisticsRecordRows fieldsListStatisticsRows(const FormField& fieldsList, const Json& storedValue);

// The template a saved record's statistics are counted in: the record's template id
// ("_locked-template" without one) and title, its snapshot's fields of known types in order, and
// otherwise a new template's values, created and updated when the record was saved.
FormTemplate statisticsTemplateOfRecord(const SavedRecord& record);

}  // namespace sk
