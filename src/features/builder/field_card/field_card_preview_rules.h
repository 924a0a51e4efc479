#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"
#include "ui/fields/field_display_mode.h"

#include <QString>

#include <optional>

namespace sk {

// What a builder field card shows, as plain rules of its state.
//
//   situation                                   settings card   preview's mode   required error
//   editing (`builder`, not previewing, not dragged)  shown     builderPreview   after interaction
//   the builder's preview (`fill`, previewing)        hidden    builderPreview   never
//   this card dragged                                 hidden    locked           never

// The header and the settings may show: `builder` mode while the builder does not preview.
bool showsBuilderTopAndMiddle(FieldDisplayMode mode, bool previewing);
// ...and the card is not being dragged.
bool showsBuilderSettingsCard(FieldDisplayMode mode, bool previewing, bool dragging);

// `locked` while dragged; `locked` and `readOnly` as they are; `builderPreview` otherwise.
FieldDisplayMode previewDisplayMode(FieldDisplayMode mode, bool dragging);

// None, a text of only blanks and an empty list are empty; a number, a boolean or a map never is.
bool isEmptyPreviewValue(const std::optional<Json>& value);

// "This field is required" in the active language, only while the settings card shows, for a
// required field the teacher has acted on in the preview and left empty; none otherwise.
std::optional<QString> previewValidationError(bool settingsCardShown, const FormField& field, bool interacted,
                                              const std::optional<Json>& value);

}  // namespace sk
