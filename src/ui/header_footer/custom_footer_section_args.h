#pragma once

#include "domain/common/json.h"
#include "domain/entities/custom_footer_settings.h"
#include "domain/entities/form_field.h"
#include "domain/schema/text_input_suggestion_source.h"
#include "ui/fields/field_display_mode.h"

#include <QString>

#include <functional>
#include <optional>

namespace sk {

// What a host hands the custom footer section. The section never stores anything: values go to
// the host through onValueChanged, keyed by the runtime field of the slot they belong to (a
// text, a dropdown's choice, or the SHA-256 list of an image or a drawing).
struct CustomFooterSectionArgs {
    CustomFooterSettings settings;  // sanitised again by the section
    FieldDisplayMode mode = FieldDisplayMode::builderPreview;
    // The template of the inputs' re-use.
    std::optional<QString> templateId;
    // The record the attachments of image and drawing slots belong to; without one an image slot
    // shows its static preview and a drawing slot its placeholder.
    std::optional<QString> recordId;
    // The record's image and drawing slots shown as stored, taking no change (their files could
    // not be made ready to edit); the other slots stay as `mode` says.
    bool attachmentsReadOnly = false;
    // The current value of a runtime field (none: not set). Required.
    std::function<std::optional<Json>(const FormField&)> valueResolver;
    // The validation message of a runtime field; empty or missing: none.
    std::function<QString(const FormField&)> errorTextResolver;
    std::function<void(const FormField&, const std::optional<Json>&)> onValueChanged;
    // Replaces a slot's runtime field before it is shown; none keeps the field.
    std::function<std::optional<FormField>(const FormField&)> fieldOverride;
    // A suggestion source picked on a footer text input; without it the inputs offer no choice.
    std::function<void(const FormField&, const TextInputSuggestionSourceSelection&)> onSuggestionSourceSelected;
};

}  // namespace sk
