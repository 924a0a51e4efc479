/*
 * Works out which fields of a live form can receive a saved record's data. One lookup covers the
 * form's own fields with its header and footer runtime fields, another covers the answers of a
 * single student, and targetCommonField resolves a record's field id against the first. The
 * per-student fields and the note rule both depend on the first class selector alone and branch on
 * the layout of its options.
 */
#include "application/records/saved_record_reuse_targets.h"

#include "domain/entities/footer_runtime_fields.h"
#include "domain/entities/header_runtime_fields.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/form_field_sanitizer.h"
#include "domain/schema/selector_runtime_fields.h"

namespace sk {
namespace {

// The pointer leads into the template's own field list, so it holds only while that template lives
// and its list is unchanged. Null when the form has no class selector.
const FormField* firstClassSelector(const FormTemplate& formTemplate) {
    for (const FormField& field : formTemplate.fields) {
        if (field.type == FormFieldType::classSelector) return &field;
    }
    return nullptr;
}

void insertAll(FieldsById& fields, const QList<FormField>& more) {
    for (const FormField& field : more) fields.insert(field.id, field);
}

}  // namespace

bool isAttachmentFieldType(FormFieldType type) {
    return type == FormFieldType::image || type == FormFieldType::file || type == FormFieldType::fileAndImages;
}

FieldsById reusableCommonFieldsById(const FormTemplate& formTemplate) {
    FieldsById fields;
    insertAll(fields, formTemplate.fields);
    if (formTemplate.headerEnabled && formTemplate.customHeaderEnabled)
        insertAll(fields, buildVisibleHeaderRuntimeFields(formTemplate.customHeaderSettings));
    if (formTemplate.footerEnabled && formTemplate.customFooterEnabled)
        insertAll(fields, buildVisibleFooterRuntimeFields(formTemplate.customFooterSettings));
    return fields;
}

FieldsById perStudentFieldsForTemplate(const FormTemplate& formTemplate) {
    FieldsById fields;
    const FormField* selector = firstClassSelector(formTemplate);
    if (!selector) return fields;
    if (isClassSelectorV3Options(selector->options)) {
        const FormField runtime = buildClassSelectorRuntimeField(extractClassSelectorFieldConfig(selector->options));
        fields.insert(runtime.id, runtime);
        return fields;
    }
    // A slot that fails sanitising is left out without an error, so values recorded under its id
    // find no field and are dropped by callers.
    for (const FormField& slot : buildLegacySlotRuntimeFields(selector->options)) {
        const auto sanitized = sanitizeFormField(slot);
        if (sanitized.isSuccess()) fields.insert(slot.id, sanitized.value());
    }
    return fields;
}

bool allowsStudentNotes(const FormTemplate& formTemplate) {
    const FormField* selector = firstClassSelector(formTemplate);
    if (!selector) return false;
    if (!isClassSelectorV3Options(selector->options)) return true;
    return extractClassSelectorFieldConfig(selector->options).allowStudentNote;
}

std::optional<FormField> targetCommonField(const QString& recordFieldId, const TemplateFieldIdMap& fieldIdMap,
                                           const FieldsById& commonFields) {
    const auto paired = fieldIdMap.constFind(recordFieldId);
    // A pairing settles the id for good: if a is paired with b and the form has a but not b, the
    // answer is none, with no second try under a. The same-id rule serves only ids absent from the
    // map.
    const QString targetId = paired != fieldIdMap.constEnd() ? *paired : recordFieldId;
    if (const FormField* field = commonFields.find(targetId)) return *field;
    return std::nullopt;
}

}  // namespace sk
