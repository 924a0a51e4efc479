#pragma once

#include "domain/entities/custom_footer_settings.h"
#include "domain/entities/form_field.h"

#include <QList>
#include <QString>

#include <optional>

namespace sk {

// The fill-time fields through which a custom footer's slots are filled; their ids are the keys
// of the filled values in drafts and records.

// The field of a fillable slot with the slot's id, options and flag; none for none, empty
// space and labels. Image and drawing slots are image fields of one picture, marked with
// "customFooterFieldType" so the export can tell a drawing from a photo.
std::optional<FormField> buildFooterRuntimeField(const FooterContentField& slot, const QString& label);

// The runtime fields of the visible blocks' slots in order; blocks without a label are labelled
// "Footer Content".
QList<FormField> buildVisibleFooterRuntimeFields(const CustomFooterSettings& settings);

// The text a label slot shows: its "text" option trimmed, empty when absent.
QString footerLabelText(const FooterContentField& slot);

}  // namespace sk
