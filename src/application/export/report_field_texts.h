#pragma once

#include "application/export/report_export_blocks.h"
#include "domain/entities/form_field.h"

#include <QString>

#include <optional>

namespace sk {

// The label and description a writer prints with a field.

// None when the field's label is not shown in exports (showFieldLabelInExport). Class selectors
// and fields lists: their configured export label. Other fields: the configured label, none when
// blank, and none when "hasExplicitLabel" is false; without that option, an image, file,
// file-and-images or date-and-time field whose label is still its type's display name ("Image")
// prints none.
std::optional<QString> reportFieldPrimaryText(const FormField& field);

// The trimmed description when descriptions are shown for the field and it is not blank.
std::optional<QString> reportFieldSecondaryText(const FormField& field);

// The texts above a per-student table: the field's primary and secondary text and the trimmed
// class name (none when blank).
ReportBlockHeading resolveReportClassSelectorBlockHeading(const ReportClassSelectorBlock& block);

}  // namespace sk
