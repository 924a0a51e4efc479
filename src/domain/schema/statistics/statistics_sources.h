#pragma once

#include "domain/common/result.h"
#include "domain/entities/form_field.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/option_shape_error.h"
#include "domain/schema/statistics/statistics_field_config.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// Which fields of a template can feed a statistics field, and the values they offer. A source
// is a class selector in the current layout or a fields list, read through its class-selector
// view (a fields list's rows stand where a class selector has students). Options that cannot
// be read make these calls fail with the reader's error.

// One value a source can take: what a breakdown row counts through its sourceValueKey.
struct StatisticsSourceOption {
    QString key;  // the value as the source stores it
    QString label;
    StatisticsBreakdownItemKind kind = StatisticsBreakdownItemKind::sourceValue;
    std::optional<std::uint32_t> colorValue;  // ARGB32 of a row made from the option
    // What the value counts as in averages and extremes: 1 and 0 for attendance, the position
    // from 1 for a dropdown choice or star choice, the value itself for a slider step; none for
    // multi-checkbox choices.
    std::optional<double> numericValue;
};

// Attendance, dropdown, star choices, slider and multi-checkbox; numbers and text cannot.
bool isStatisticsCompatibleClassSelectorType(ClassSelectorFieldType type);

// The class-selector view of a class selector in the current layout or of a fields list in its
// own layout; none for every other field. The slot type is not tested.
Result<std::optional<ClassSelectorFieldConfig>, OptionShapeError> extractStatisticsSourceCompatConfig(
    const FormField& field);

// The slot type of that view; none for every other field.
Result<std::optional<ClassSelectorFieldType>, OptionShapeError> extractStatisticsSourceType(
    const FormField& field);

Result<bool, OptionShapeError> isStatisticsCompatibleSourceField(const FormField& field);

// The compatible sources among the fields, in template order, leaving out the statistics field.
Result<QList<FormField>, OptionShapeError> compatibleStatisticsSourceFields(const QList<FormField>& fields,
                                                                            const QString& statisticsFieldId);

// The first compatible source whose id equals the configuration's trimmed sourceFieldId; none
// when the id is absent or blank or names no compatible field.
Result<std::optional<FormField>, OptionShapeError> resolveStatisticsSourceField(
    const StatisticsFieldConfig& config, const QList<FormField>& fields, const QString& statisticsFieldId);

// The source's values in source order: "true" and "false" for attendance, the choice texts as
// they stand for a dropdown or multi-checkbox (a blank one labelled "(No Value)"), the counted
// star choices by id, the evenly spaced slider values (statisticsSliderValueText), each kept
// within the slider's range when its minimum is not above its maximum; none for numbers and
// text.
QList<StatisticsSourceOption> statisticsSourceOptionsForConfig(const ClassSelectorFieldConfig& source);

// The key and label of a slider value: a whole number in decimal ("25"), otherwise two
// decimals without trailing zeros ("12.5"; 0.001 gives "0").
QString statisticsSliderValueText(double value);

// One enabled row per source option, with the id "seed-" and the key, normalised (repeated
// keys keep their first row).
QList<StatisticsBreakdownItemConfig> seedStatisticsBreakdownItemsForSource(
    const ClassSelectorFieldConfig& source);

// The configuration re-bound to the template's fields. Without a usable source it is
// disconnected (no source id, no frozen label) and keeps its rows. With one it takes the
// source's id and trimmed label (a field without a label keeps the frozen one) and keeps the
// not-filled rows and the rows whose key the source still offers. Adds no rows. All three lists
// come out normalised.
Result<StatisticsFieldConfig, OptionShapeError> synchronizeStatisticsFieldConfig(
    const QList<FormField>& fields, const StatisticsFieldConfig& config, const QString& statisticsFieldId);

}  // namespace sk
