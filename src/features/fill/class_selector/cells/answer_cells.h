#pragma once

#include "domain/schema/class_selector/class_selector_config.h"
#include "features/fill/class_selector/cells/class_selector_cell.h"

#include <QStringList>

namespace sk {

// The answer cells of a class selector in the current layout, one per slot type; what each
// shows, reports and takes from a paste is in class_selector_cell_builder.h. Each stored value
// is normalised against the configuration first (normalizeClassSelectorInputValue), except a
// text answer's.
SharedClassSelectorCell makeAttendanceCell(const ClassSelectorFieldConfig& config);
SharedClassSelectorCell makeDropdownCell(const ClassSelectorFieldConfig& config);
SharedClassSelectorCell makeStarChoicesAnswerCell(const ClassSelectorFieldConfig& config);
SharedClassSelectorCell makeMultiCheckboxCell(const ClassSelectorFieldConfig& config);
SharedClassSelectorCell makeNumericCell(const ClassSelectorFieldConfig& config);
SharedClassSelectorCell makeTextCell(const ClassSelectorFieldConfig& config);
SharedClassSelectorCell makeSliderCell(const ClassSelectorFieldConfig& config);

// A slider answer's range: "min" and "max" (1 and 5; max never below min) and its "divisions"
// (4; any number, truncated; fewer than 1 makes it continuous).
struct SliderRange {
    double min = 1;
    double max = 5;
    int divisions = 4;
};
SliderRange sliderRangeOf(const Json& settings);
// The texts a slider cell shows: its value (no decimals with divisions, else one) and its ends
// (no decimals), the value held to the range, min when it is no number.
struct SliderCellLabels {
    QString value;
    QString min;
    QString max;
    bool operator==(const SliderCellLabels&) const = default;
};
SliderCellLabels sliderCellLabels(const SliderRange& range, const Json& shown);

// The multi-checkbox's new list for a choice ticked or not: with `allowOnlyOne` only that choice
// or nothing; otherwise the choice added at the end, or its first occurrence removed.
QStringList toggledChoices(const QStringList& ticked, const QString& choice, bool tick, bool allowOnlyOne);

// A pasted text matched with choices: exactly, else ignoring letter case, giving the choice as it
// is listed; a blank text is no choice (a JSON null); none when no choice is that text.
std::optional<Json> choiceFromText(const QStringList& choices, const QString& text);
// A pasted list of choices, separated by ";", each matched as choiceFromText matches it, each
// kept once in the order given; an empty list for a blank text; none when one is no choice.
std::optional<QStringList> choicesFromText(const QStringList& choices, const QString& text);

// A list answer's texts, and the list of texts as an answer.
QStringList choiceTextsOf(const Json& list);
Json choiceListOf(const QStringList& texts);

// The answer a pasted attendance or check box text stands for: its own checked or unchecked
// label, "true" or "false", "yes" or "no", "1" or "0" (letter case ignored); a blank text is
// unchecked; none for any other text.
std::optional<bool> checkedFromText(const QString& text, const QString& checkedLabel, const QString& uncheckedLabel);

}  // namespace sk
