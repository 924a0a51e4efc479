/*
 * Turns the slots of a custom footer into form fields that can be filled in. The list builder
 * walks the visible blocks and passes each slot, with its block's label, to the single-slot
 * builder, which drops slots that have no fillable type. Label slots get their text from a
 * separate function.
 */
#include "domain/entities/footer_runtime_fields.h"

#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

namespace sk {

std::optional<FormField> buildFooterRuntimeField(const FooterContentField& slot, const QString& label) {
    const auto type = runtimeFormFieldType(slot.type);
    if (!type) return std::nullopt;
    FormField field;
    field.id = slot.id;
    field.type = *type;
    field.label = label;
    // The fallback to an object matters because the image branch below writes options by key.
    field.options = slot.options.is_object() ? slot.options : Json::object();
    // Every runtime field gets order 0, so their sequence is that of the list.
    field.order = 0;
    // Clears any stored state too, so a slot that is not required resolves by its field type.
    field.setRequired(slot.required);
    if (slot.type == FooterContentFieldType::image || slot.type == FooterContentFieldType::drawing) {
        Json& options = field.options;
        // A null counts as absent for these three defaults, so a slot's own "maxCount" of 3
        // survives; the three keys after them overwrite whatever the slot held.
        if (jsonMember(options, "maxCount").is_null()) options["maxCount"] = 1;
        if (jsonMember(options, "displayStyle").is_null()) options["displayStyle"] = "grid";
        if (jsonMember(options, "gridType").is_null()) options["gridType"] = "vertical";
        options["showFileNamesInExport"] = false;
        options["hideWhenNoAttachmentsInExport"] = false;
        options["customFooterFieldType"] = toJson(footerContentFieldTypeName(slot.type));
    }
    return field;
}

QList<FormField> buildVisibleFooterRuntimeFields(const CustomFooterSettings& settings) {
    QList<FormField> fields;
    for (const FooterContentBlock& block : settings.visibleBlocks()) {
        const QString trimmed = trimUnicode(block.label);
        const QString label = trimmed.isEmpty() ? QStringLiteral("Footer Content") : trimmed;
        // All three slots of a block share its label and are taken top to bottom.
        for (const FooterContentField* slot : {&block.field1, &block.field2, &block.field3}) {
            if (auto field = buildFooterRuntimeField(*slot, label)) fields.append(*field);
        }
    }
    return fields;
}

QString footerLabelText(const FooterContentField& slot) {
    const Json text = jsonMember(slot.options, "text");
    return text.is_null() ? QString() : trimUnicode(textForm(text));
}

}  // namespace sk
