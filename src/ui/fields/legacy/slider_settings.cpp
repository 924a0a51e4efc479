/*
 * Turns a slider field's raw options into a range, step, start value, division count and label
 * text that a slider widget can use as they are.
 */
#include "ui/fields/legacy/slider_settings.h"

#include "domain/common/option_readers.h"
#include "domain/schema/field_option_values.h"

#include <algorithm>
#include <cmath>

namespace sk {

SliderSettings sliderSettingsFor(const FormField& field) {
    SliderSettings settings;
    const double min = sliderMin(field);
    const double max = sliderMax(field);
    // The start is tested against the unclamped options: with min 0, max 5000 and a start of 2000
    // the field is valid, though its range becomes 0..1000.
    const std::optional<double> start = asDouble(field.option("initialValue"));
    if (min > max || (start && (*start < min || *start > max))) {
        settings.invalid = true;
        return settings;
    }
    settings.min = std::clamp(min, -1000.0, 1000.0);
    settings.max = std::max(settings.min, std::clamp(max, -1000.0, 1000.0));
    const double range = settings.max - settings.min;
    double step = std::abs(sliderStep(field).value_or(1.0));
    step = std::clamp(step, 0.000001, 1000.0);
    // Options 0..0.3 with step 1 get step 0.3, so sliderDivisions() gives 1 instead of none.
    if (range > 0 && range < step) step = range;
    settings.step = step;
    return settings;
}

double sliderStartValue(const FormField& field, const std::optional<Json>& value) {
    if (value) {
        if (const std::optional<double> number = asDouble(*value)) return *number;
    }
    return sliderMin(field);
}

std::optional<int> sliderDivisions(double min, double max, double step) {
    if (!(max - min > 0) || !(step > 0)) return std::nullopt;
    // For 0..10 in steps of 4, 2.5 rounds to 3. Settings from sliderSettingsFor() give at most
    // 2000 / 0.000001, or 2e9, which fits a 32-bit int.
    const double divisions = std::round((max - min) / step);
    if (divisions < 1) return std::nullopt;
    return static_cast<int>(divisions);
}

QString sliderValueText(double value, double step) { return QString::number(value, 'f', step < 1 ? 1 : 0); }

}  // namespace sk
