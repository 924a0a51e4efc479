/*
 * Answers layout questions about one field from its type and its options, keeping no state between
 * calls. Class selectors and fields lists stand apart: their label and description can be switched
 * off, and their configuration, read from the same options, fills in what the field does not say
 * itself. The one-line questions build on each other, from the type test to the "oneLine" option
 * and then to the narrower forms.
 */
#include "application/export/export_field_layout.h"

#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/fields_list/fields_list_config.h"
#include "domain/schema/layout_sanitizers.h"

namespace sk {
namespace {

constexpr const char* kDisplayLabel = "displayLabelInExport";
constexpr const char* kDisplayDescription = "displayDescriptionInExport";

bool isTableField(const FormField& field) {
    return field.type == FormFieldType::classSelector || field.type == FormFieldType::fieldsList;
}

// Damaged fields-list options are read as the default configuration, as the record views do.
FieldsListFieldConfig fieldsListConfigOf(const FormField& field) {
    return extractFieldsListFieldConfig(field.options).getOrElse([](const OptionShapeError&) {
        return FieldsListFieldConfig();
    });
}

enum class ExportText { label, description };

// Looks in two places, the field's own option first and the configuration second. An own value of
// false is an answer too and stops the search; a value that is not a boolean, such as the text
// "true", is passed over.
bool exportTextVisibilityToggle(const FormField& field, ExportText text) {
    const bool labelKey = text == ExportText::label;
    const Json own = field.option(labelKey ? kDisplayLabel : kDisplayDescription);
    if (own.is_boolean()) return own.get<bool>();
    if (field.type == FormFieldType::classSelector) {
        const ClassSelectorFieldConfig config = extractClassSelectorFieldConfig(field.options);
        return labelKey ? config.displayLabelInExport : config.displayDescriptionInExport;
    }
    if (field.type == FormFieldType::fieldsList) {
        const FieldsListFieldConfig config = fieldsListConfigOf(field);
        return labelKey ? config.displayLabelInExport : config.displayDescriptionInExport;
    }
    // The two callers ask only for table fields, which have returned above, so this just closes
    // the function for other types.
    return false;
}

bool isOneLineType(FormFieldType type) {
    switch (type) {
        case FormFieldType::textInput:
        case FormFieldType::date:
        case FormFieldType::time:
        case FormFieldType::dateTime:
        case FormFieldType::dropdown:
        case FormFieldType::classesDropdown:
        case FormFieldType::sectionHeader:
            return true;
        default:
            return false;
    }
}

// Gives back the trimmed text, not the original, so callers need no trimming of their own: "  Name
// " gives "Name" and "   " gives none.
std::optional<QString> nonBlank(const QString& text) {
    const QString trimmed = trimUnicode(text);
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

}  // namespace

bool showFieldLabelInExport(const FormField& field) {
    return !isTableField(field) || exportTextVisibilityToggle(field, ExportText::label);
}

bool showFieldDescriptionInExport(const FormField& field) {
    return !isTableField(field) || exportTextVisibilityToggle(field, ExportText::description);
}

std::optional<QString> configuredExportFieldLabel(const FormField& field) {
    // A label of spaces counts as missing here, so a table field still gets its configuration's
    // label.
    if (auto label = nonBlank(field.label.value_or(QString()))) return label;
    if (field.type == FormFieldType::classSelector)
        return nonBlank(extractClassSelectorFieldConfig(field.options).effectiveLabel());
    if (field.type == FormFieldType::fieldsList) return nonBlank(fieldsListConfigOf(field).effectiveLabel());
    return std::nullopt;
}

bool usesOneLineExportLayout(const FormField& field) {
    return isOneLineType(field.type) && field.option("oneLine") == true;
}

bool usesOneLineTextFieldExportLayout(const FormField& field) {
    // Section headers pass the one-line test as well, so they are taken out here by type.
    return field.type != FormFieldType::sectionHeader && usesOneLineExportLayout(field);
}

bool usesFixedLeftExportLayout(const FormField& field) {
    return usesOneLineExportLayout(field) && field.option("fixedLeft") == true;
}

std::optional<QString> oneLineInBetweenText(const FormField& field) {
    const Json text = field.option("inBetween");
    // Null is sorted out before the text form is taken, so an option without a value can't turn
    // into printed text.
    if (text.is_null()) return std::nullopt;
    return nonBlank(textForm(text));
}

QString prefixOneLineExportValue(const FormField& field, const QString& value) {
    const auto inBetween = oneLineInBetweenText(field);
    // The value is joined on without a check: ":" and "5A" give ": 5A", and an empty value still
    // leaves the in-between text and its space.
    return inBetween ? *inBetween + QLatin1Char(' ') + value : value;
}

double resolveOneLineExportHeightReductionPt(std::optional<double> templateHeightPt) {
    const double height = sanitizeTemplateOneLineExportHeightPt(templateHeightPt);
    // Each point of template height above 35 takes one point off the reduction: 45 pt gives 15 -
    // 10 = 5, and 50 pt gives 0. Above 50 the result is negative, which means a row taller than
    // the standard one.
    return 15.0 - (height - 35.0);
}

bool showSectionHeaderLabelInExport(const FormField& field) {
    return field.type == FormFieldType::sectionHeader && field.option(kDisplayLabel) == true;
}

bool showSectionHeaderDescriptionInExport(const FormField& field) {
    return field.type == FormFieldType::sectionHeader && field.option(kDisplayDescription) == true;
}

}  // namespace sk
