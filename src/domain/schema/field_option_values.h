#pragma once

#include "domain/entities/form_field.h"

#include <QString>

#include <optional>

namespace sk {

// Values derived from a field's options that the sanitiser, the value rules and the inputs
// all need, read through the lenient option readers.

// "maxRating", else "maxStars", else 5; always within 2..10.
int ratingMax(const FormField& field);

// "min" and "max" of a slider as reals; 0.0 and 100.0 when they do not read.
double sliderMin(const FormField& field);
double sliderMax(const FormField& field);

// "step" when it reads (zero and negative steps included); else the range split into
// "divisions" equal steps when there is at least one division and min is below max; else none.
std::optional<double> sliderStep(const FormField& field);

// What a multi-choice value's items are joined with for display: the option "separator" in its
// text form, or ", " when the option is absent.
QString fieldValueSeparator(const FormField& field);

// The name of a field in messages: its label trimmed, or its type's display name when the
// label is absent or blank.
QString fieldName(const FormField& field);

}  // namespace sk
