#pragma once

#include "domain/entities/custom_header_settings.h"
#include "domain/entities/form_field.h"

#include <QList>
#include <QString>

#include <optional>

namespace sk {

// The fill-time fields through which a custom header's inputs are filled. They are never kept in
// the template's field list; their ids are the keys of the filled values in drafts and records.

// The label of the block's runtime field: the block's label trimmed, or "Left", "Center" or
// "Right" by position when that is empty.
QString headerBlockRuntimeLabel(const HeaderContentBlock& block);

// A text input or image field with the block field's id and the given label; none for `none`
// and `label` blocks. A text input keeps the block field's options as they stand, subtitle keys
// included.
std::optional<FormField> buildHeaderRuntimeField(const HeaderContentBlock& block, const QString& label);

// For a centre text input only: the optional, multi-line subtitle input under the field id
// followed by "_sub", labelled by "sub_textboxName" or "Subtitle", taking the subtitle's hint,
// placeholder, group use and suggestion source.
std::optional<FormField> buildHeaderSubtitleRuntimeField(const HeaderContentBlock& block);

// The runtime fields of the visible blocks in order, each subtitle right after its field;
// blocks without a label are labelled "Left", "Center" or "Right".
QList<FormField> buildVisibleHeaderRuntimeFields(const CustomHeaderSettings& settings);

// The first visible block whose field id, or field id followed by "_sub", is the given id.
std::optional<HeaderContentBlock> findVisibleHeaderBlockByFieldId(const CustomHeaderSettings& settings,
                                                                  const QString& fieldId);

}  // namespace sk
