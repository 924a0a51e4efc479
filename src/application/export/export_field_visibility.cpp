/*
 * Decides which fields an export drops because nothing was entered in them. One rule per field
 * type says whether a single value is empty; the search over records applies it to the common
 * value and to the students' values of each marked field. Fields are followed by id across
 * records, so a field filled in one record stays for the whole export. The footer slot check is
 * separate and relies on a count from its caller.
 */
#include "application/export/export_field_visibility.h"

#include "domain/entities/record_common_value.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

namespace sk {
namespace {

bool hasBlankTextForm(const Json& value) { return isBlank(textForm(value)); }

bool isAttachmentType(FormFieldType type) {
    return type == FormFieldType::image || type == FormFieldType::file ||
           type == FormFieldType::fileAndImages;
}

bool isFilledInRecord(const SavedRecord& record, const FormField& field) {
    if (!isExportValueEmptyForField(field, resolveCommonFieldValueFromRecord(record, field.id))) return true;
    // The loop below expects a map from student to values; in any other shape there are no student
    // values to look at.
    if (!record.valuesByStudentId.is_object()) return false;
    const std::string key = field.id.toStdString();
    for (const auto& [studentId, values] : record.valuesByStudentId.items()) {
        // A student without an entry for the field reads as null, which counts as empty. The
        // object test comes first because a lookup by key needs a map.
        if (values.is_object() && !isExportValueEmptyForField(field, values.value(key, Json()))) return true;
    }
    return false;
}

}  // namespace

bool supportsHideIfEmptyInExport(const FormField& field) { return canBeRequired(field.type); }

bool hideIfEmptyInExport(const FormField& field) {
    // Being optional comes before the marks: a required field stays in the export even when its
    // options ask to hide it.
    if (!supportsHideIfEmptyInExport(field) || !field.isOptional()) return false;
    return field.option("hideIfEmptyInExport") == true ||
           (field.type == FormFieldType::image && field.option("hideWhenNoAttachmentsInExport") == true);
}

bool isExportValueEmptyForField(const FormField& field, const Json& value) {
    if (value.is_null()) return true;
    switch (field.type) {
        case FormFieldType::textInput:
        case FormFieldType::radioGroup:
        case FormFieldType::dropdown:
        case FormFieldType::date:
        case FormFieldType::time:
        case FormFieldType::dateTime:
        case FormFieldType::checkboxGroup:
        case FormFieldType::classesDropdown:
        case FormFieldType::image:
        case FormFieldType::file:
        case FormFieldType::fileAndImages:
            // A list is judged by its length alone, so a list holding one blank text counts as
            // filled, while the plain text "  " counts as empty.
            return value.is_array() ? value.empty() : hasBlankTextForm(value);
        case FormFieldType::number:
        case FormFieldType::rating:
        case FormFieldType::slider:
            // Null has already returned above, so whatever value is left here counts as an answer.
            return false;
        default:
            if (value.is_object() || value.is_array()) return value.empty();
            // Numbers and booleans are not strings, so false or 0 counts as filled here.
            return value.is_string() && hasBlankTextForm(value);
    }
}

QStringList resolveGloballyHiddenEmptyFieldIds(const QList<SavedRecord>& records) {
    QStringList candidates;
    QStringList filled;
    for (const SavedRecord& record : records) {
        for (const FieldSnapshot& snapshot : record.templateSnapshot.fields) {
            const std::optional<FormField> field = fieldSnapshotToFormField(snapshot);
            if (!field || !hideIfEmptyInExport(*field)) continue;
            if (!candidates.contains(field->id)) candidates.append(field->id);
            // Once a field is known to be filled, the id check comes first and spares another walk
            // through the students.
            if (!filled.contains(field->id) && isFilledInRecord(record, *field)) filled.append(field->id);
        }
    }
    QStringList hidden;
    // The hidden list has to wait until all records are read: a field empty in the first record
    // may be filled in the last.
    for (const QString& id : candidates) {
        if (!filled.contains(id)) hidden.append(id);
    }
    return hidden;
}

bool shouldSkipEmptyFooterSlotInExport(const FormField& field, qsizetype attachmentCount) {
    return !field.option("customFooterFieldType").is_null() && isAttachmentType(field.type) &&
           attachmentCount == 0 && field.option("hideWhenNoAttachmentsInExport") == true;
}

}  // namespace sk
