/*
 * Works out what a builder card shows from plain values, holding no state of its own. The settings
 * card's rule narrows the rule for the header and settings, and its answer is in turn what the
 * caller passes to the required check.
 */
#include "features/builder/field_card/field_card_preview_rules.h"

#include <QCoreApplication>

namespace sk {

bool showsBuilderTopAndMiddle(FieldDisplayMode mode, bool previewing) {
    return mode == FieldDisplayMode::builder && !previewing;
}

bool showsBuilderSettingsCard(FieldDisplayMode mode, bool previewing, bool dragging) {
    return showsBuilderTopAndMiddle(mode, previewing) && !dragging;
}

FieldDisplayMode previewDisplayMode(FieldDisplayMode mode, bool dragging) {
    // Dragging is tested first, so even a readOnly card turns locked while it is dragged.
    if (dragging) return FieldDisplayMode::locked;
    if (mode == FieldDisplayMode::locked || mode == FieldDisplayMode::readOnly) return mode;
    return FieldDisplayMode::builderPreview;
}

bool isEmptyPreviewValue(const std::optional<Json>& value) {
    if (!value || value->is_null()) return true;
    if (value->is_string()) return QString::fromStdString(value->get<std::string>()).trimmed().isEmpty();
    if (value->is_array()) return value->empty();
    return false;
}

std::optional<QString> previewValidationError(bool settingsCardShown, const FormField& field, bool interacted,
                                              const std::optional<Json>& value) {
    // An unticked checkbox (false) or the number 0 counts as an answer, so neither brings up the
    // error.
    if (!settingsCardShown || !field.required() || !interacted || !isEmptyPreviewValue(value)) return std::nullopt;
    // A free function has no tr() of its own, so the translation context is spelled out.
    return QCoreApplication::translate("sk::FormFieldPreviewCard", "This field is required");
}

}  // namespace sk
