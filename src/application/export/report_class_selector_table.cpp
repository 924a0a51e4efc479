/*
 * Builds the report table of one class selector field in a saved record. The field's options
 * choose the layout: V3 options yield a config and a single answer column, while other options
 * yield one column per slot field. Columns and rows are built separately and meet only through the
 * column keys, so both sides must use the same keys and the same choice of layout. A config with
 * its records compiler enabled is passed to a separate builder instead.
 */
#include "application/export/report_class_selector_table.h"

#include "application/export/report_records_compiler_table.h"
#include "application/export/report_table_columns.h"
#include "domain/text/class_selector_value_text.h"
#include "domain/text/field_value_format.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/selector_runtime_fields.h"

namespace sk {
namespace {

using Kind = ReportClassSelectorColumnKind;

// Decides whether the legacy layout gets an ID column: one student with a code that is not blank
// is enough. The current layout follows `showStudentId` instead.
bool someStudentHasCode(const QList<StudentSnapshot>& students) {
    for (const StudentSnapshot& student : students) {
        if (student.studentCode && !isBlank(*student.studentCode)) return true;
    }
    return false;
}

// The answer has one fixed key here whatever the field, and the ID and note columns depend on the
// config alone, not on the students.
QList<ReportClassSelectorColumn> currentLayoutColumns(const ClassSelectorFieldConfig& config) {
    QList<ReportClassSelectorColumn> columns = {
        {kRowNumberColumnKey, reportColumnLabel(config.numberLabel, QStringLiteral("No.")), Kind::rowNumber},
        {kStudentNameColumnKey, reportColumnLabel(config.nameLabel, QStringLiteral("Name")),
         Kind::studentName},
    };
    if (config.showStudentId)
        columns.append({kStudentCodeColumnKey, QStringLiteral("ID"), Kind::studentCode});
    columns.append({kFieldColumnKey, config.effectiveLabel(), Kind::fieldValue});
    if (config.allowStudentNote)
        columns.append(
            {kNoteColumnKey, reportColumnLabel(config.noteLabel, QStringLiteral("Note")), Kind::note});
    return columns;
}

QList<ReportClassSelectorColumn> legacyLayoutColumns(const Json& options,
                                                     const QList<StudentSnapshot>& students) {
    QList<ReportClassSelectorColumn> columns = {
        {kRowNumberColumnKey, QStringLiteral("No."), Kind::rowNumber},
        {kStudentNameColumnKey, QStringLiteral("Name"), Kind::studentName},
    };
    if (someStudentHasCode(students))
        columns.append({kStudentCodeColumnKey, QStringLiteral("ID"), Kind::studentCode});
    // Each slot's id serves as its column key, and standardRows() stores the slot's value under
    // the same id.
    for (const FormField& slot : buildLegacySlotRuntimeFields(options))
        columns.append({slot.id, slot.label.value_or(QString()), Kind::fieldValue});
    return columns;
}

// Always returns an object, so callers can look up keys directly. A student without an entry, or
// with one of another type, reads as having no answers.
Json studentValues(const SavedRecord& record, const QString& studentId) {
    const Json& all = record.valuesByStudentId;
    if (!all.is_object()) return Json::object();
    const Json values = all.value(studentId.toStdString(), Json());
    return values.is_object() ? values : Json::object();
}

// One row per student, in the record's order. An empty `config` selects the legacy layout, so it
// has to come from the same field as the columns.
QList<ReportClassSelectorRow> standardRows(const SavedRecord& record, const FormField& field,
                                           const std::optional<ClassSelectorFieldConfig>& config,
                                           const QTimeZone& zone) {
    // Built once for all students, and only for the legacy layout.
    const QList<FormField> slotFields = config ? QList<FormField>() : buildLegacySlotRuntimeFields(field.options);
    QList<ReportClassSelectorRow> rows;
    for (qsizetype i = 0; i < record.students.size(); ++i) {
        const StudentSnapshot& student = record.students[i];
        const Json values = studentValues(record, student.id);
        ReportClassSelectorRow row{student, {}};
        row.values.insert(kRowNumberColumnKey, QString::number(i + 1));
        row.values.insert(kStudentNameColumnKey, student.displayName);
        // Filled in even when no ID column is shown; a missing code becomes an empty string.
        row.values.insert(kStudentCodeColumnKey, student.studentCode.value_or(QString()));
        if (config) {
            // An absent answer reaches the formatter as a null Json value.
            row.values.insert(kFieldColumnKey,
                              formatClassSelectorStudentValue(
                                  *config, values.value(kClassSelectorAnswerKey.toStdString(), Json())));
            // The same condition adds the note column in currentLayoutColumns().
            if (config->allowStudentNote)
                row.values.insert(kNoteColumnKey, record.notesByStudentId.value(student.id));
        } else {
            for (const FormField& slot : slotFields)
                row.values.insert(
                    slot.id, formatFormFieldDisplayValue(slot, values.value(slot.id.toStdString(), Json()), {}, zone));
        }
        rows.append(row);
    }
    return rows;
}

// An empty result is what tells the other functions to use the legacy layout.
std::optional<ClassSelectorFieldConfig> currentLayoutConfig(const FormField& field) {
    if (!isClassSelectorV3Options(field.options)) return std::nullopt;
    return extractClassSelectorFieldConfig(field.options);
}

}  // namespace

// `students` matters only to the legacy layout, where their codes decide on the ID column.
QList<ReportClassSelectorColumn> buildClassSelectorReportColumns(const FormField& field,
                                                                 const QList<StudentSnapshot>& students) {
    const auto config = currentLayoutConfig(field);
    return config ? currentLayoutColumns(*config) : legacyLayoutColumns(field.options, students);
}

ReportClassSelectorBlock buildClassSelectorReportBlock(const SavedRecord& record, const FormField& field,
                                                       const QTimeZone& localZone) {
    const auto config = currentLayoutConfig(field);
    // Comes first because the compiler's block replaces the standard columns and rows altogether.
    if (config && config->recordsCompiler.enabled)
        return buildRecordsCompilerReportBlock(record, field, *config, localZone);
    ReportClassSelectorBlock block;
    block.field = field;
    if (record.classSnapshot) block.className = record.classSnapshot->name;
    // Works out the config again from the same field, so these columns match the rows built from
    // `config` below.
    block.columns = buildClassSelectorReportColumns(field, record.students);
    block.rows = standardRows(record, field, config, localZone);
    block.config = config;
    // Set whether or not there are rows.
    block.emptyMessage = QStringLiteral("No students in this record");
    return block;
}

}  // namespace sk
