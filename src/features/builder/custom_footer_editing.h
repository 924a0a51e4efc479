#pragma once

#include "domain/common/json.h"
#include "domain/entities/custom_footer_settings.h"
#include "domain/schema/text_input_suggestion_source.h"

#include <QMap>
#include <QString>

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

}  // namespace sk
