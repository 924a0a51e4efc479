#pragma once

#include "domain/entities/form_field.h"

#include <QString>

#include <optional>

namespace sk {

// Whether an export prints a field's label and description, and whether it lays the field out
// on one line. Shared by the report blocks and the PDF, XLSX and CSV writers; plain functions of
// the field and its options. Options count as set only when they hold the boolean true (false
// for "displayLabelInExport": false) unless said otherwise.

// Class selectors and fields lists: their own "displayLabelInExport" option when it is a
// boolean, else the flag of their configuration. Every other type: true.
bool showFieldLabelInExport(const FormField& field);
// The same with "displayDescriptionInExport"; every other type: true.
bool showFieldDescriptionInExport(const FormField& field);

// The trimmed label when not blank; else, for a class selector or fields list, its
// configuration's trimmed effective label when not blank; else none.
std::optional<QString> configuredExportFieldLabel(const FormField& field);

// A text input, date, time, date-and-time, dropdown, classes dropdown or section header whose
// "oneLine" option is set.
bool usesOneLineExportLayout(const FormField& field);
// The same without section headers, which have their own one-line form.
bool usesOneLineTextFieldExportLayout(const FormField& field);
// A one-line field whose label column is exactly 130 pt wide ("fixedLeft").
bool usesFixedLeftExportLayout(const FormField& field);

// The "inBetween" option in its text form, trimmed; none when absent or blank.
std::optional<QString> oneLineInBetweenText(const FormField& field);
// The in-between text, one space and the value; the value alone without in-between text.
QString prefixOneLineExportValue(const FormField& field, const QString& value);

// How many points a one-line row is lower than the standard row: 15 for the template's one-line
// height of 35 pt (also when it has none), down to -5 for 55 pt; heights outside 35..55 are
// clamped first.
double resolveOneLineExportHeightReductionPt(std::optional<double> templateHeightPt);

// A section header prints its label, or its description, only when its own option asks for it.
bool showSectionHeaderLabelInExport(const FormField& field);
bool showSectionHeaderDescriptionInExport(const FormField& field);

}  // namespace sk
