/*
 * Decides whether a class selector answer counts as given and turns it into display text. Both
 * steps normalize the raw answer first and then switch on the field type, so they judge the same
 * value. The display function asks the first step before it formats anything, which keeps "not
 * answered" apart from "answered, but blank".
 */
#include "domain/text/class_selector_value_text.h"

#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/class_selector/class_selector_values.h"
#include "domain/schema/class_selector/star_choices.h"

#include <QStringList>

namespace sk {
namespace {

Json normalizedAnswer(const ClassSelectorFieldConfig& config, const Json& raw) {
    return normalizeClassSelectorInputValue(config.type, raw, config.defaultValue(), config.settings);
}

bool isNonEmptyText(const Json& value) { return value.is_string() && !value.get<std::string>().empty(); }

// A text answer counts once something but blanks is typed.
bool isAnsweredText(const Json& value) {
    return value.is_string() && !isBlank(QString::fromStdString(value.get<std::string>()));
}

// A setting shown around a number: its text form, nothing when absent.
QString affix(const Json& settings, const char* key) {
    return JsonReader(settings).textForm(key).value_or(QString());
}

// Only a JSON true picks the symbol label; a flag of another kind, even the text "true", picks the
// value label.
QString starChoiceText(const Json& settings, const Json& answer) {
    const Json flag = jsonMember(settings, "displayStarChoiceSymbol");
    const bool symbol = flag.is_boolean() && flag.get<bool>();
    const auto label = symbol ? resolveClassSelectorStarChoiceSymbolLabel(settings, answer)
                              : resolveClassSelectorStarChoiceValueLabel(settings, answer);
    return label.value_or(QString());
}

QString joinedItems(const Json& list) {
    QStringList texts;
    for (const Json& item : list) texts.append(textForm(item));
    return texts.join(QStringLiteral("; "));
}

}  // namespace

bool hasClassSelectorStudentAnswer(const ClassSelectorFieldConfig& config, const Json& raw, bool touched) {
    // Touched wins before the value is looked at, so an attendance box that was touched and left
    // unchecked shows its unchecked label, not the dash.
    if (touched) return true;
    const Json answer = normalizedAnswer(config, raw);
    using T = ClassSelectorFieldType;
    switch (config.type) {
        case T::attendance:
            return answer.is_boolean() && answer.get<bool>();
        case T::dropdown:
        case T::starChoices:
        case T::text:
            return isAnsweredText(answer);
        case T::numeric:
        case T::slider:
            return answer.is_number();
        case T::multiCheckbox:
            return answer.is_array() && !answer.empty();
    }
    // The switch has no default case, so a compiler that checks enum switches can point out a type
    // added later; this return covers a value outside the listed ones.
    return false;
}

QString formatClassSelectorStudentValue(const ClassSelectorFieldConfig& config, const Json& raw) {
    const Json answer = normalizedAnswer(config, raw);
    // Empty answers must leave before the switch: a null attendance would otherwise come out as
    // its unchecked label, and a null number as a bare prefix and suffix.
    if (answer.is_null() || (answer.is_string() && !isNonEmptyText(answer)) ||
        (answer.is_array() && answer.empty()))
        return {};
    using T = ClassSelectorFieldType;
    switch (config.type) {
        case T::attendance:
            return answer.is_boolean() && answer.get<bool>()
                       ? resolveClassSelectorCheckedLabel(config.settings)
                       : resolveClassSelectorUncheckedLabel(config.settings);
        case T::starChoices:
            return starChoiceText(config.settings, answer);
        case T::numeric:
            return affix(config.settings, "prefix") + textForm(answer) + affix(config.settings, "suffix");
        case T::multiCheckbox:
            return answer.is_array() ? joinedItems(answer) : textForm(answer);
        case T::dropdown:
        case T::slider:
        case T::text:
            return textForm(answer);
    }
    return {};
}

ClassSelectorStudentDisplayValue describeClassSelectorStudentDisplayValue(
    const ClassSelectorFieldConfig& config, const Json& raw, const QString& blankAnswerText, bool touched) {
    if (!hasClassSelectorStudentAnswer(config, raw, touched)) return {QStringLiteral("\u2014")};
    const QString text = formatClassSelectorStudentValue(config, raw);
    // Blank text gets this far for a touched cell or a star choice without a matching option: with
    // `blankAnswerText` "n/a", a touched text answer that normalizes to "" shows "n/a".
    return {isBlank(text) ? blankAnswerText : text};
}

}  // namespace sk
