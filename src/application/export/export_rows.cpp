/*
 * Flattens saved records into a table in separate steps: one layout for the whole export, the rows
 * of each record, then one cell at a time. A column carries the kind and value key that say where
 * its cell comes from, and a row carries the merged values and a pointer to its record.
 * resolveExportColumnValue brings the two together, and formatExportValue turns the result into
 * text by the column's field type. Rows borrow their record, so the records must outlive them.
 */
#include "application/export/export_rows.h"

#include "application/export/export_field_visibility.h"
#include "domain/common/text_form.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/class_selector/legacy_slots.h"
#include "domain/schema/selector_runtime_fields.h"
#include "domain/text/class_selector_value_text.h"
#include "domain/common/unicode_text.h"

#include <QSet>

namespace sk {
namespace {

const QString kRowNumberKey = QStringLiteral("__rowNumber__");
const QString kStudentNameKey = QStringLiteral("__studentName__");
const QString kStudentCodeKey = QStringLiteral("__studentCode__");
// Unlike the three above this is no column key but a value key: it sends resolveExportColumnValue
// to the record's notes instead of the row's values.
const QString kNoteValueKey = QStringLiteral("__note__");

bool isClassSelector(const FieldSnapshot& field) {
    return parseFieldSnapshotType(field.type) == FormFieldType::classSelector;
}

bool isCurrentLayoutClassSelector(const FieldSnapshot& field) {
    return isClassSelector(field) && isClassSelectorV3Options(field.options);
}

// `key` tells columns apart within the layout, `valueKey` finds the cell in a row. A plain field
// "f1" uses "f1" for both; its legacy slot column would have the key "f1::slotA" and the value key
// "slotA".
ExportColumn fieldColumn(QString key, QString label, QString fieldType, const QString& fieldId, QString valueKey) {
    return ExportColumn{std::move(key), std::move(label), std::move(fieldType), ExportColumnKind::fieldValue,
                        fieldId, std::move(valueKey), std::nullopt};
}

// The columns one field adds, in order.
QList<ExportColumn> columnsOfField(const FieldSnapshot& field) {
    if (isCurrentLayoutClassSelector(field)) {
        const ClassSelectorFieldConfig config = extractClassSelectorFieldConfig(field.options);
        ExportColumn value = fieldColumn(field.id + QStringLiteral("::value"), config.effectiveLabel(),
                                         formFieldTypeName(config.inputFieldType()), field.id, kClassSelectorAnswerKey);
        // The stored answer becomes text only with the help of these options, and
        // resolveExportColumnValue sees nothing but the row and the column, so the column has to
        // carry them.
        value.fieldOptions = field.options;
        QList<ExportColumn> columns{value};
        if (config.allowStudentNote) {
            // Trimmed first, so a label of white space alone also falls back to "Notes".
            const QString noteLabel = trimUnicode(config.noteLabel);
            columns.append(fieldColumn(field.id + QStringLiteral("::note"),
                                       noteLabel.isEmpty() ? QStringLiteral("Notes") : noteLabel,
                                       formFieldTypeName(FormFieldType::textInput), field.id, kNoteValueKey));
        }
        return columns;
    }
    if (isClassSelector(field)) {
        const auto [slotA, slotB] = extractSlotConfigs(field.options);
        QList<ExportColumn> columns;
        // A slot without a type adds nothing, so a legacy selector gives two columns, one or none.
        const auto addSlot = [&](const SlotConfig& slot, const QString& name) {
            if (slot.type)
                columns.append(fieldColumn(field.id + QStringLiteral("::") + name, slot.effectiveLabel(),
                                           formFieldTypeName(*slot.type), field.id, name));
        };
        addSlot(slotA, QStringLiteral("slotA"));
        addSlot(slotB, QStringLiteral("slotB"));
        return columns;
    }
    return {fieldColumn(field.id, field.label, field.type, field.id, field.id)};
}

ExportColumn fixedColumn(const QString& key, const QString& label, FormFieldType type, ExportColumnKind kind) {
    return ExportColumn{key, label, formFieldTypeName(type), kind, std::nullopt, std::nullopt, std::nullopt};
}

}  // namespace

ExportLayout buildExportLayout(const QList<SavedRecord>& records) {
    ExportLayout layout;
    QSet<QString> keys;
    // "Has" and "lacks" are not opposites over several records. One record with a current selector
    // and one without set both, which gives "No.", "Name" and "Student Code"; only records with
    // selectors that hide student ids give "No." and "Name"; an empty list gives "Name" alone.
    bool someHasCurrentSelector = false;
    bool someLacksCurrentSelector = false;
    bool someShowsStudentId = false;
    for (const SavedRecord& record : records) {
        bool hasCurrentSelector = false;
        for (const FieldSnapshot& field : record.templateSnapshot.fields) {
            if (isCurrentLayoutClassSelector(field)) {
                hasCurrentSelector = true;
                someShowsStudentId = someShowsStudentId || extractClassSelectorFieldConfig(field.options).showStudentId;
            }
            for (ExportColumn& column : columnsOfField(field)) {
                // The first column with a key also fixes the type and options for the whole
                // export: a later record that renamed the field still fills the same column under
                // the first label.
                if (keys.contains(column.key)) continue;
                keys.insert(column.key);
                layout.fieldColumns.append(std::move(column));
            }
        }
        someHasCurrentSelector = someHasCurrentSelector || hasCurrentSelector;
        someLacksCurrentSelector = someLacksCurrentSelector || !hasCurrentSelector;
    }
    // Hidden fields are resolved over all records at once, since a column empty in one record may
    // be filled in another. The dereference below is sound because fieldColumn sets a field id on
    // every column in this list, and a hidden field loses its value and note columns together.
    const QStringList hidden = resolveGloballyHiddenEmptyFieldIds(records);
    layout.fieldColumns.removeIf([&hidden](const ExportColumn& column) { return hidden.contains(*column.fieldId); });

    if (someHasCurrentSelector)
        layout.fixedColumns.append(
            fixedColumn(kRowNumberKey, QStringLiteral("No."), FormFieldType::number, ExportColumnKind::rowNumber));
    layout.fixedColumns.append(
        fixedColumn(kStudentNameKey, QStringLiteral("Name"), FormFieldType::textInput, ExportColumnKind::studentName));
    if (someLacksCurrentSelector || someShowsStudentId)
        layout.fixedColumns.append(fixedColumn(kStudentCodeKey, QStringLiteral("Student Code"), FormFieldType::textInput,
                                               ExportColumnKind::studentCode));
    return layout;
}

QList<ExportRowData> buildExportRows(const SavedRecord& record) {
    // Assigning by key below needs an object, so common values of another shape count as none.
    const Json common = record.commonValues.is_object() ? record.commonValues : Json::object();
    if (record.students.isEmpty()) return {ExportRowData{&record, std::nullopt, 1, common}};
    QList<ExportRowData> rows;
    rows.reserve(record.students.size());
    int rowNumber = 0;
    for (const StudentSnapshot& student : record.students) {
        // Each student starts from a fresh copy, so nothing carries over from the student before.
        // Common {"a":1,"b":2} with own {"b":5} gives {"a":1,"b":5}; an own null replaces the
        // common value too.
        Json values = common;
        const std::string id = student.id.toStdString();
        if (record.valuesByStudentId.is_object()) {
            const Json& all = record.valuesByStudentId;
            const auto own = all.find(id);
            if (own != all.end() && own->is_object()) {
                for (const auto& [key, value] : own->items()) values[key] = value;
            }
        }
        // The number is counted per record, so it starts at 1 again with each record of the
        // export.
        rows.append(ExportRowData{&record, student, ++rowNumber, std::move(values)});
    }
    return rows;
}

Json resolveExportColumnValue(const ExportRowData& row, const ExportColumn& column) {
    switch (column.kind) {
        case ExportColumnKind::rowNumber:
            return row.rowNumber;
        case ExportColumnKind::studentName:
            return toJson(row.student ? row.student->displayName : QString());
        case ExportColumnKind::studentCode:
            return toJson(row.student ? row.student->studentCode.value_or(QString()) : QString());
        case ExportColumnKind::fieldValue:
            break;
    }
    if (!column.valueKey) return Json();
    // Checked before the lookup because notes are kept on the record by student id, not in the
    // row's values.
    if (*column.valueKey == kNoteValueKey)
        return toJson(row.student ? row.record->notesByStudentId.value(row.student->id) : QString());
    const auto found = row.values.find(column.valueKey->toStdString());
    const Json value = found == row.values.end() ? Json() : *found;
    // A missing answer reaches the formatter as null, whereas for other fields the null is
    // returned as it is.
    if (column.fieldOptions && *column.valueKey == kClassSelectorAnswerKey && isClassSelectorV3Options(*column.fieldOptions))
        return toJson(formatClassSelectorStudentValue(extractClassSelectorFieldConfig(*column.fieldOptions), value));
    return value;
}

QString formatExportValue(const Json& value, const QString& fieldType) {
    // Comes before the checkbox case, so an unanswered checkbox is an empty cell and not "No".
    if (value.is_null()) return {};
    const std::optional<FormFieldType> type = parseFieldSnapshotType(fieldType);
    if (type == FormFieldType::checkbox || type == FormFieldType::toggle) {
        if (value.is_string()) return textForm(value);
        // Compares with the boolean itself: the number 1 is not `true` and gives "No".
        return value == true ? QStringLiteral("Yes") : QStringLiteral("No");
    }
    // A value of these types that is not a list falls through to its plain text; an empty list
    // gives an empty cell.
    if ((type == FormFieldType::checkboxGroup || type == FormFieldType::classesDropdown) && value.is_array()) {
        QStringList items;
        for (const Json& item : value) items.append(textForm(item));
        return items.join(QStringLiteral("; "));
    }
    return textForm(value);
}

}  // namespace sk
