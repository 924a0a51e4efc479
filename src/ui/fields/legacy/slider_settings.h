#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"

#include <QString>

#include <optional>

namespace sk {

// What a slider field's options make of its range and step.
struct SliderSettings {
    bool invalid = false;  // min above max, or a stored start outside the range
    double min = 0;        // within -1000..1000
    double max = 100;      // within -1000..1000, never below min
    double step = 1;       // positive, within 0.000001..1000, never above a positive range
};

// From "min", "max", "initialValue", "step" and "divisions". A step of 0 becomes the smallest
// step, a negative one its opposite.
SliderSettings sliderSettingsFor(const FormField& field);

// The value a slider starts at: the given number, else "min" (0 without one). A field's
// "initialValue" reaches it as the value the form starts with, not here.
double sliderStartValue(const FormField& field, const std::optional<Json>& value);

// Equal steps over min..max: the whole number nearest (max − min) / step, halves away from zero;
// none (a continuous slider) when that is below 1 or the range or the step is not above 0.
std::optional<int> sliderDivisions(double min, double max, double step);

// A slider value as its labels write it: one digit after the point for steps below 1, else none.
QString sliderValueText(double value, double step);

}  // namespace sk
