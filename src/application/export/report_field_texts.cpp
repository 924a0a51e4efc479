/*
 * Decides which heading texts accompany a field in an export, where an absent value means that
 * nothing is printed. The export switches for label and description are asked first, then the text
 * itself is checked; the heading of a per-student table combines both results with the class name.
 */
#include "application/export/report_field_texts.h"

#include "application/export/export_field_layout.h"
#include "domain/common/unicode_text.h"

namespace sk {
namespace {

std::optional<QString> nonBlankTrimmed(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QString trimmed = trimUnicode(*text);
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// Types whose builder fills in the type's name as the label; left untouched, it says nothing.
bool hidesUntouchedDefaultLabel(FormFieldType type) {
    return type == FormFieldType::image || type == FormFieldType::file ||
           type == FormFieldType::fileAndImages || type == FormFieldType::dateTime;
}

}  // namespace

std::optional<QString> reportFieldPrimaryText(const FormField& field) {
    if (!showFieldLabelInExport(field)) return std::nullopt;
    const std::optional<QString> label = configuredExportFieldLabel(field);
    // Tables leave before the blank and default-label checks, so their configured label is passed
    // on even when it is empty.
    if (field.type == FormFieldType::classSelector || field.type == FormFieldType::fieldsList) return label;
    if (!label || label->isEmpty()) return std::nullopt;
    // The option has three states: false suppresses the label, any other set value keeps it, and
    // null (not set) falls through to the comparison with the type's display name.
    const Json explicitLabel = field.option("hasExplicitLabel");
    if (explicitLabel == false) return std::nullopt;
    if (!explicitLabel.is_null()) return label;
    if (hidesUntouchedDefaultLabel(field.type) && *label == displayName(field.type)) return std::nullopt;
    return label;
}

std::optional<QString> reportFieldSecondaryText(const FormField& field) {
    if (!showFieldDescriptionInExport(field)) return std::nullopt;
    return nonBlankTrimmed(field.description);
}

ReportBlockHeading resolveReportClassSelectorBlockHeading(const ReportClassSelectorBlock& block) {
    return {reportFieldPrimaryText(block.field), reportFieldSecondaryText(block.field),
            nonBlankTrimmed(block.className)};
}

}  // namespace sk
