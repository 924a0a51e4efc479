/*
 * Works out, from the form template and the stored values, which fields a fill asks for and where
 * their answers are kept. The class selector decides most of it: its options come in a V3 or a
 * legacy shape, and the per-student fields are built from whichever one it has. Common fields are
 * the template's own data fields plus those generated for artwork, header and footer. Nothing is
 * cached, so the answers follow the template as it stands at each call. Two free functions at the
 * end build an empty template and a cleared state.
 */
#include "state/fill/inline_fill_state.h"

#include "application/compiler/class_selector_records_compiler_service.h"
#include "domain/common/json_reader.h"
#include "domain/entities/footer_runtime_fields.h"
#include "domain/entities/header_runtime_fields.h"
#include "domain/entities/page_artwork_runtime_fields.h"
#include "domain/schema/field_value_normalization.h"
#include "domain/schema/selector_runtime_fields.h"

namespace sk {

// Gives a copy, which stays valid when the state is replaced, unlike the pointer from
// findClassSelectorField, which points into formTemplate.fields.
std::optional<FormField> InlineFillState::classSelectorField() const {
    if (const FormField* field = findClassSelectorField()) return *field;
    return std::nullopt;
}

// The first selector in template order wins; further ones are not looked at.
const FormField* InlineFillState::findClassSelectorField() const {
    for (const FormField& field : formTemplate.fields) {
        if (field.type == FormFieldType::classSelector) return &field;
    }
    return nullptr;
}

// No value means either that there is no selector or that its options are not in the V3 shape.
std::optional<ClassSelectorFieldConfig> InlineFillState::classSelectorConfig() const {
    const FormField* field = findClassSelectorField();
    if (!field || !isClassSelectorV3Options(field->options)) return std::nullopt;
    return extractClassSelectorFieldConfig(field->options);
}

// The legacy counterpart of classSelectorConfig; without legacy options both slots are default
// ones.
std::pair<SlotConfig, SlotConfig> InlineFillState::slotConfigs() const {
    const FormField* field = findClassSelectorField();
    if (!field || !isLegacyClassSelectorOptions(field->options)) return {};
    return extractSlotConfigs(field->options);
}

QList<FormField> InlineFillState::perStudentFields() const { return perStudentFields(classSelectorConfig()); }

// A V3 configuration gives exactly one field, legacy options give the fields built from their
// slots, and anything else gives none. Taking the configuration as an argument spares a caller who
// already has it a second extraction.
QList<FormField> InlineFillState::perStudentFields(const std::optional<ClassSelectorFieldConfig>& config) const {
    if (config) return {buildClassSelectorRuntimeField(*config)};
    const FormField* field = findClassSelectorField();
    if (!field || !isLegacyClassSelectorOptions(field->options)) return {};
    return buildLegacySlotRuntimeFields(field->options);
}

QList<FormField> InlineFillState::commonDataFields() const {
    QList<FormField> fields;
    for (const FormField& field : formTemplate.fields) {
        if (isDataField(field.type) && field.type != FormFieldType::classSelector) fields.append(field);
    }
    fields << pageArtworkFields() << customHeaderFields() << customFooterFields();
    return fields;
}

// Each picture field is offered only while the custom part in the same place is off. With header
// picking and the custom header both enabled, no header picture field appears here and
// customHeaderFields supplies the header's fields.
QList<FormField> InlineFillState::pageArtworkFields() const {
    QList<FormField> fields;
    if (formTemplate.headerImagePickEnabled && !formTemplate.customHeaderEnabled)
        fields.append(buildHeaderPageArtworkRuntimeField());
    if (formTemplate.footerImagePickEnabled && !formTemplate.customFooterEnabled)
        fields.append(buildFooterPageArtworkRuntimeField());
    return fields;
}

QList<FormField> InlineFillState::customHeaderFields() const {
    if (!formTemplate.customHeaderEnabled) return {};
    return buildVisibleHeaderRuntimeFields(formTemplate.customHeaderSettings);
}

QList<FormField> InlineFillState::customFooterFields() const {
    if (!formTemplate.customFooterEnabled) return {};
    return buildVisibleFooterRuntimeFields(formTemplate.customFooterSettings);
}

bool InlineFillState::requiresClassSelection() const {
    for (const FormField& field : formTemplate.fields) {
        // A classes dropdown linked to the selector needs a class as well, even in a template
        // without a selector field.
        if (field.type == FormFieldType::classSelector || isClassesDropdownLinkedToClassSelector(field))
            return true;
    }
    return false;
}

ClassSelectorRecordsCompilerPayload InlineFillState::recordsCompilerPayload() const {
    const auto field = classSelectorField();
    if (!field) return {};
    return extractClassSelectorRecordsCompilerPayload(
        jsonMember(commonValues, field->id.toStdString().c_str()));
}

// Depends on the template id alone, such as "draft:t1" for template "t1", so successive fills of
// one template use the same id. It therefore has to be emptied or moved on before another fill's
// attachments go in.
QString InlineFillState::attachmentDraftRecordId() const {
    return QStringLiteral("draft:") + formTemplate.id;
}

// A student without an entry, or with one that is not an object, gives an empty object, so callers
// can look up keys without a test.
Json InlineFillState::valuesOfStudent(const QString& studentId) const {
    const Json& values = jsonMember(studentValues, studentId.toStdString().c_str());
    return values.is_object() ? values : Json::object();
}

// The selector's answer may be stored under the selector's field id or under the fixed answer key,
// so asking for either gives both, the requested one first. With a selector "cls", "cls" gives
// "cls" and the answer key, while "age" gives only "age".
QStringList InlineFillState::studentValueKeysForFieldId(const QString& fieldId) const {
    QStringList keys{fieldId};
    const FormField* selector = findClassSelectorField();
    if (!selector) return keys;
    if (fieldId == selector->id) {
        keys << kClassSelectorAnswerKey;
    } else if (fieldId == kClassSelectorAnswerKey) {
        keys << selector->id;
    }
    return keys;
}

FormTemplate emptyFillTemplate(const Timestamp& now) {
    FormTemplate formTemplate;
    formTemplate.createdAt = now.toLocal();
    formTemplate.updatedAt = now.toLocal();
    return formTemplate;
}

// Everything but the template returns to its default, so callers set whatever else must survive,
// as finishSave does with the status and the common values.
InlineFillState resetFillState(FormTemplate formTemplate) {
    InlineFillState state;
    state.formTemplate = std::move(formTemplate);
    return state;
}

}  // namespace sk
