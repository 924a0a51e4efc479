#pragma once

#include "domain/common/json.h"
#include "domain/entities/custom_header_settings.h"
#include "domain/entities/form_field.h"
#include "domain/schema/text_input_suggestion_source.h"
#include "ui/fields/field_display_mode.h"

#include <QString>

#include <functional>
#include <optional>

namespace sk {

// What a host hands the custom header section. The section never stores anything: values go to
// the host through onValueChanged, keyed by the runtime field of the block they belong to.
struct CustomHeaderSectionArgs {
    CustomHeaderSettings settings;  // sanitised again by the section
    FieldDisplayMode mode = FieldDisplayMode::builderPreview;
    // The record the attachments of header image inputs belong to; without one an image block
    // shows its static preview.
    std::optional<QString> recordId;
    // The record's header pictures shown as stored, taking no change (their files could not be made
    // ready to edit); the text inputs stay as `mode` says.
    bool attachmentsReadOnly = false;
    // The current value of a runtime field (none: not set). Required.
    std::function<std::optional<Json>(const FormField&)> valueResolver;
    // The validation message of a runtime field; empty or missing: none.
    std::function<QString(const FormField&)> errorTextResolver;
    std::function<void(const FormField&, const std::optional<Json>&)> onValueChanged;
    // Replaces a text input's runtime field before it is shown; none keeps the field.
    std::function<std::optional<FormField>(const FormField&)> fieldOverride;
    // A suggestion source picked on a header text input; without it the inputs offer no choice.
    std::function<void(const FormField&, const TextInputSuggestionSourceSelection&)> onSuggestionSourceSelected;
};

}  // namespace sk
