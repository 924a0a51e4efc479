/*
 * Checks the numeric settings of rating and slider fields. A rating gives at most one message,
 * while a slider gathers its problems, so one slider can carry several. The slider's limits, step
 * and divisions are compared with each other first; its initial and default values then go through
 * the shared submission check.
 */
#include "domain/common/option_readers.h"
#include "domain/schema/field_checks/field_schema_checks.h"
#include "domain/schema/field_option_values.h"

#include <cmath>

namespace sk {

QStringList ratingSchemaProblems(const FormField& field) {
    if (!field.defaultValue || field.defaultValue->is_null()) return {};
    const std::optional<std::int64_t> rating = asInt(*field.defaultValue);
    if (!rating) return {QStringLiteral("has a non-numeric default rating")};
    // Zero is accepted as a default, and so is the maximum itself.
    if (*rating < 0 || *rating > ratingMax(field))
        return {QStringLiteral("has a default rating outside its configured range")};
    return {};
}

QStringList sliderSchemaProblems(const FormField& field) {
    QStringList problems;
    const double min = sliderMin(field);
    const double max = sliderMax(field);
    // Zero or negative when the limits are equal or swapped, and the two step comparisons are then
    // skipped. From 0 to 10 with a step of 2.5 the quotient is 4: 4 divisions agree, 5 are
    // refused.
    const double range = max - min;
    const std::optional<double> step = asDouble(field.option("step"));
    const std::optional<std::int64_t> divisions = asInt(field.option("divisions"));
    if (min > max) problems << QStringLiteral("has min greater than max");
    if (step && *step <= 0) problems << QStringLiteral("must have a positive step value");
    if (divisions && *divisions < 1) problems << QStringLiteral("must have at least 1 division");
    if (step && range > 0 && *step > range)
        problems << QStringLiteral("has a step larger than its slider range");
    // Both describe the same grid; they must agree up to rounding of the stored reals.
    if (step && *step > 0 && divisions && range > 0 &&
        std::abs(range / *step - static_cast<double>(*divisions)) > 0.0001)
        problems << QStringLiteral("has incompatible step and divisions settings");
    problems << sliderInitialValueProblems(field);
    problems << defaultValueSchemaProblems(field);
    return problems;
}

}  // namespace sk
