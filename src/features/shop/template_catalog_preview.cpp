/*
 * Turns a catalog entry into an in-memory form template that a preview can draw. The entry's
 * fields are converted one at a time and then sorted, and the template builder takes that list as
 * given, without sorting or checking it. Sample values are worked out separately, field by field,
 * and are not part of the template.
 */
#include "features/shop/template_catalog_preview.h"

#include "state/catalog/template_catalog_entry_filter.h"
#include "ui/colour/template_catalog_entry_color.h"

#include <algorithm>

namespace sk {

FormField catalogFieldToFormField(const TemplateCatalogSourceField& source) {
    FormField field;
    field.id = source.id;
    field.type = parseFormFieldTypeName(source.type).value_or(FormFieldType::textInput);
    field.label = source.label;
    field.description = source.description;
    field.moreInfo = source.moreInfo;
    field.defaultValue = source.defaultValue;
    field.order = source.order;
    field.conditionalFieldId = source.conditionalFieldId;
    field.conditionalValue = source.conditionalValue;
    field.options = source.options;
    field.legacyRequired = false;
    // The fallback reads field.type, so the type has to be set before this statement. It is also
    // evaluated when the stored name parses, because value_or takes a ready value.
    field.storedRequiredness = parseFormFieldRequirementState(source.requiredness)
                                   .value_or(resolveLegacyFormFieldRequirementState(source.required, field.type));
    return field;
}

QList<FormField> catalogPreviewFields(const TemplateCatalogEntry& entry) {
    QList<FormField> fields;
    fields.reserve(entry.fields.size());
    for (const TemplateCatalogSourceField& source : entry.fields) fields << catalogFieldToFormField(source);
    // The sort is stable, so fields that share an order keep their sequence in the entry: orders
    // 2, 1, 2 come out as 1, the first 2, the second 2.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const FormField& a, const FormField& b) { return a.order < b.order; });
    return fields;
}

FormTemplate catalogPreviewTemplate(const TemplateCatalogEntry& entry, const QList<FormField>& fields) {
    FormTemplate preview;
    preview.id = entry.primaryTemplateId;
    preview.title = entry.title;
    preview.code = templateCatalogEntryCode(entry);
    preview.description = entry.description;
    preview.color = templateCatalogEntryColor(entry).rgba();
    preview.fields = fields;
    preview.version = 1;
    preview.authorName = entry.authorName;
    preview.revisionHistory = entry.revisionHistory;
    preview.customHeaderSettings.contentCount = 1;
    preview.customFooterSettings.contentCount = 1;
    preview.createdAt = entry.createdAt;
    preview.updatedAt = entry.publishedAt;
    return preview;
}

std::optional<Json> previewValueForField(const FormField& field) {
    // A default wins over the type, so a checkbox group with a default never reaches the empty
    // list below.
    if (field.defaultValue) return field.defaultValue;
    switch (field.type) {
        case FormFieldType::checkboxGroup:
        case FormFieldType::image:
        case FormFieldType::file:
        case FormFieldType::fileAndImages: return Json::array();
        default: return std::nullopt;
    }
}

}  // namespace sk
