#pragma once

#include "domain/common/json.h"
#include "domain/entities/custom_footer_settings.h"
#include "domain/entities/footer_slots.h"
#include "domain/schema/default_attachments.h"
#include "domain/schema/text_input_suggestion_source.h"

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace sk {

// The decisions of the builder's custom footer editor, apart from its widgets: how the block
// count, a block card's edits and a suggestion source chosen in the preview change the footer
// settings, and which preview values survive a change. Every result is sanitised.

// The footer slots the preview holds values for: each slot of a visible block that is filled
// through a form field (text input, dropdown, image, drawing), by its id.
using FooterPreviewFieldTypes = QMap<QString, FooterContentFieldType>;
FooterPreviewFieldTypes footerPreviewFieldTypes(const CustomFooterSettings& settings);

// The preview values that survive the move from `before` to `after`: those whose slot still has
// the same type. A slot's type change or a block going out of sight drops its value.
QMap<QString, Json> reconcileFooterPreviewValues(const QMap<QString, Json>& values,
                                                 const FooterPreviewFieldTypes& before,
                                                 const FooterPreviewFieldTypes& after);

// The settings with the count the slider shows, taken to the nearest whole number and held to
// 1..3; the hidden blocks keep everything set on them.
CustomFooterSettings withFooterContentCount(const CustomFooterSettings& settings, double count);
// The settings with the block at `blockIndex` (0..2) replaced by `block` sanitised for that
// index; its label is kept as typed.
CustomFooterSettings withFooterBlock(const CustomFooterSettings& settings, int blockIndex,
                                     const FooterContentBlock& block);

// A suggestion source chosen on a preview text input: written into the options of every slot
// with the id `fieldId`, hidden blocks included. None when no slot has the id (nothing changes).
std::optional<CustomFooterSettings> withFooterSuggestionSource(const CustomFooterSettings& settings,
                                                               const QString& fieldId,
                                                               const TextInputSuggestionSourceSelection& selection);

// A slot editor's edit made whole: sanitised for its block and slot, so a type the slot does not
// offer becomes its default type, and the options keep only the keys of the type.
FooterContentField sanitizedFooterSlot(const FooterContentField& slot, int blockIndex, int slotIndex);
// The slot of a new type: its id kept, `required` kept when the new type is filled through a form
// field (else false), and the options those of a fresh slot of that type: nothing entered for the
// old type stays. The current type gives the slot back unchanged.
FooterContentField withFooterSlotType(const FooterContentField& slot, FooterContentFieldType type);
// The one way a slot editor changes options: the edit runs on a copy of the slot's options.
using FooterOptionsEdit = std::function<void(Json& options)>;
FooterContentField withFooterOptions(const FooterContentField& slot, const FooterOptionsEdit& edit);

// The option writers of the slot editors that the header's do not cover.
namespace footer_options {
// "choices" from the box's text: split at line breaks, each line trimmed, empty lines left out;
// always written, an empty list too.
void writeChoices(Json& options, const QString& text);
// The stored choices one a line, for the box.
QString choicesText(const Json& options);
// "defaultImages": exactly this one picture, or none.
void writeDefaultImage(Json& options, const std::optional<FormFieldDefaultAttachment>& image);
// The slot's first default picture, for an image slot; none otherwise.
std::optional<FormFieldDefaultAttachment> defaultImage(const FooterContentField& slot);
}  // namespace footer_options

}  // namespace sk
