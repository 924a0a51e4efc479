#pragma once

#include "domain/common/json.h"
#include "domain/schema/class_selector/class_selector_config.h"

#include <QString>

namespace sk {

// What a class selector cell, its bulk edit, the exports and the summaries show for one
// student's raw answer. Every function reads the answer through
// normalizeClassSelectorInputValue with the configuration's default, so a stored answer that no
// longer fits the settings shows as the default would.

// What one student's cell shows.
struct ClassSelectorStudentDisplayValue {
    QString text;

    bool operator==(const ClassSelectorStudentDisplayValue&) const = default;
};

// Whether the student has answered: always once the cell was touched; otherwise an attendance
// box that is checked, a text or choice with more than blanks, a number, or a non-empty set of
// boxes. An unchecked, untouched attendance box is no answer.
bool hasClassSelectorStudentAnswer(const ClassSelectorFieldConfig& config, const Json& raw,
                                   bool touched = false);

// The answer as text by slot type: attendance its checked or unchecked label, a star choice its
// symbol (with "displayStarChoiceSymbol") or its value, a number between the settings' "prefix"
// and "suffix", multi-checkbox items joined with "; ", anything else its text form. No answer,
// or a star choice that matches no option, gives the empty text.
QString formatClassSelectorStudentValue(const ClassSelectorFieldConfig& config, const Json& raw);

// "—" when the student has not answered; `blankAnswerText` when the answer formats as blank;
// else the formatted answer, untrimmed.
ClassSelectorStudentDisplayValue describeClassSelectorStudentDisplayValue(
    const ClassSelectorFieldConfig& config, const Json& raw, const QString& blankAnswerText, bool touched);

}  // namespace sk
