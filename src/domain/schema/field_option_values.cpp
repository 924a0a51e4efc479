/*
 * Turns raw field options into the effective settings that the value rules work with, applying
 * fallbacks and limits in one place so that its callers agree on them.
 */
#include "domain/schema/field_option_values.h"

#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

#include <algorithm>

namespace sk {
// The limits apply after the fallback: a "maxRating" of 12 gives 10, and 1 gives 2.
int ratingMax(const FormField& field) {
    const std::int64_t max =
        asInt(field.option("maxRating")).value_or(asInt(field.option("maxStars")).value_or(5));
    return static_cast<int>(std::clamp<std::int64_t>(max, 2, 10));
}

double sliderMin(const FormField& field) { return asDouble(field.option("min")).value_or(0.0); }

double sliderMax(const FormField& field) { return asDouble(field.option("max")).value_or(100.0); }

std::optional<double> sliderStep(const FormField& field) {
    if (const auto step = asDouble(field.option("step"))) return step;
    const auto divisions = asInt(field.option("divisions"));
    const double min = sliderMin(field);
    const double max = sliderMax(field);
    // With min 0, max 100 and 4 divisions the step is 25. Writing the test as !(min < max) also
    // turns away a NaN bound.
    if (!divisions || *divisions < 1 || !(min < max)) return std::nullopt;
    return (max - min) / static_cast<double>(*divisions);
}

QString fieldValueSeparator(const FormField& field) {
    const Json separator = field.option("separator");
    return separator.is_null() ? QStringLiteral(", ") : textForm(separator);
}

QString fieldName(const FormField& field) {
    const QString label = trimUnicode(field.label.value_or(QString()));
    return label.isEmpty() ? displayName(field.type) : label;
}

}  // namespace sk
