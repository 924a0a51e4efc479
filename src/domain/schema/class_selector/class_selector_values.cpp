/*
 * Brings raw JSON into the answer form of a slot type, by one path for stored defaults and another
 * for answers being entered. Both paths switch on the type and share the helpers of the unnamed
 * namespace, which read choices, limits and options from the settings on every call. Nothing is
 * remembered between calls, so an answer must be passed with the settings of its own slot. The
 * answer path tries the input first and then puts the fallback through a check as well, so a
 * default that no longer fits the settings is not handed out.
 */
#include "domain/schema/class_selector/class_selector_values.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/class_selector/star_choices.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace sk {
namespace {

// The settings' "choices" as texts; the given list when the key is absent.
QStringList choicesOf(const Json& settings, const QStringList& whenAbsent) {
    const Json choices = jsonMember(settings, "choices");
    // A null list takes the caller's texts, but a value of another kind than an array leaves the
    // list empty, so that no choice matches.
    if (choices.is_null()) return whenAbsent;
    QStringList texts;
    if (choices.is_array()) {
        for (const Json& choice : choices) texts.append(textForm(choice));
    }
    return texts;
}

// A dropdown without "choices" still accepts "Option 1" and "Option 2", whereas multiCheckbox
// passes an empty list and then accepts nothing.
QStringList dropdownChoices(const Json& settings) {
    return choicesOf(settings, {QStringLiteral("Option 1"), QStringLiteral("Option 2")});
}

// Only a JSON string can match, since the callers return the value itself as the answer;
// chosenItems compares the text form of each item instead.
bool isChoice(const Json& value, const QStringList& choices) {
    return value.is_string() && choices.contains(textForm(value));
}

// The items of a list that are among the choices, without repeats, in the list's order.
Json chosenItems(const Json& list, const QStringList& choices) {
    QStringList chosen;
    for (const Json& item : list) {
        const QString text = textForm(item);
        // With choices A and B, the list B, A, B, C gives B, A: the second B is a repeat and C is
        // not a choice.
        if (choices.contains(text) && !chosen.contains(text)) chosen.append(text);
    }
    Json result = Json::array();
    for (const QString& text : std::as_const(chosen)) result.push_back(toJson(text));
    return result;
}

bool allowsDecimal(const Json& settings) {
    const Json allow = jsonMember(settings, "allowDecimal");
    // Decimals are refused only by the boolean false; a missing flag or one of another kind allows
    // them.
    return !allow.is_boolean() || allow.get<bool>();
}

// A number, or a text that reads as one; null otherwise. Cut toward zero unless decimals are
// allowed.
Json numericAnswer(const Json& value, const Json& settings) {
    const auto number = asNum(value);
    if (!number) return Json();
    if (allowsDecimal(settings)) return *number;
    return *asInt(*number);
}

std::optional<double> sliderNumber(const Json& value) {
    const auto number = asNum(value);
    return number ? std::optional<double>(number->get<double>()) : std::nullopt;
}

Json sliderAnswer(double value, const Json& settings) {
    const double min = asDouble(jsonMember(settings, "min")).value_or(1.0);
    // Raising max to at least min keeps std::clamp defined, as it requires ordered bounds. A min
    // of 4 with a max of 2 gives 4 for both, so every answer becomes 4.
    const double max = std::max(min, asDouble(jsonMember(settings, "max")).value_or(5.0));
    return std::clamp(value, min, max);
}

// The lookup also matches an option's value or symbol, so "EX" against the three default options
// is stored as "star-choice-1".
Json starChoiceId(const Json& value, const Json& settings) {
    const auto option = resolveClassSelectorStarChoiceOption(settings, value);
    return option ? toJson(option->id) : Json();
}

// The two labels are settled together because the "Yes" and "No" wording applies only when both
// are blank: "Here" beside a blank stays "Here" and the empty text.
std::pair<QString, QString> attendanceLabels(const Json& settings) {
    const QString checked = trimmedString(jsonMember(settings, "checkedLabel")).value_or(QString());
    const QString unchecked = trimmedString(jsonMember(settings, "uncheckedLabel")).value_or(QString());
    if (checked.isEmpty() && unchecked.isEmpty()) return {QStringLiteral("Yes"), QStringLiteral("No")};
    return {checked, unchecked};
}

}  // namespace

Json normalizeClassSelectorDefaultValue(ClassSelectorFieldType type, const Json& value,
                                        const Json& settings) {
    switch (type) {
        case ClassSelectorFieldType::attendance:
            if (value.is_boolean()) return value;
            // The text "TRUE" in any letter case counts as checked; null, numbers and other texts
            // give false, so attendance never yields a null default.
            return value.is_string() && textForm(value).toLower() == QLatin1String("true");
        case ClassSelectorFieldType::dropdown:
            return isChoice(value, dropdownChoices(settings)) ? value : Json();
        case ClassSelectorFieldType::starChoices:
            return starChoiceId(value, settings);
        case ClassSelectorFieldType::numeric:
            return numericAnswer(value, settings);
        case ClassSelectorFieldType::slider: {
            const auto number = sliderNumber(value);
            // A number outside the range is moved to the nearest bound instead of being refused:
            // with 1 to 5, a default of 7 becomes 5.
            return number ? sliderAnswer(*number, settings) : Json();
        }
        case ClassSelectorFieldType::text:
            // Only the empty text is dropped. A text of spaces is kept as it stands, and a value
            // of another kind is stored in its text form.
            if (value.is_null() || textForm(value).isEmpty()) return Json();
            return toJson(textForm(value));
        case ClassSelectorFieldType::multiCheckbox:
            return value.is_array() ? chosenItems(value, choicesOf(settings, {})) : Json::array();
    }
    return Json();
}

Json normalizeClassSelectorInputValue(ClassSelectorFieldType type, const Json& input,
                                      const Json& fallbackValue, const Json& settings) {
    // Replacing a null fallback up front means the branches below need no null case of their own.
    const Json fallback = fallbackValue.is_null() ? emptyClassSelectorValueFor(type) : fallbackValue;
    switch (type) {
        case ClassSelectorFieldType::attendance:
            // Unlike a stored default, the text "true" is not read here; it gives way to the
            // fallback.
            if (input.is_boolean()) return input;
            return fallback.is_boolean() ? fallback : Json(false);
        case ClassSelectorFieldType::dropdown: {
            const QStringList choices = dropdownChoices(settings);
            if (isChoice(input, choices)) return input;
            return isChoice(fallback, choices) ? fallback : Json();
        }
        case ClassSelectorFieldType::starChoices: {
            const Json id = starChoiceId(input, settings);
            return id.is_null() ? starChoiceId(fallback, settings) : id;
        }
        case ClassSelectorFieldType::numeric: {
            const Json number = numericAnswer(input, settings);
            if (!number.is_null()) return number;
            // The fallback has to be a JSON number already, although an input may be a text that
            // reads as one. It is still cut when decimals are not allowed.
            return fallback.is_number() ? numericAnswer(fallback, settings) : Json();
        }
        case ClassSelectorFieldType::slider: {
            auto number = sliderNumber(input);
            if (!number) number = sliderNumber(fallback);
            return number ? sliderAnswer(*number, settings) : Json();
        }
        case ClassSelectorFieldType::text:
            // An empty text is an answer in its own right, so clearing the field does not bring
            // the default back.
            if (input.is_string()) return input;
            return fallback.is_string() ? fallback : Json("");
        case ClassSelectorFieldType::multiCheckbox: {
            const QStringList choices = choicesOf(settings, {});
            // Any array settles the answer, even when none of its items is a choice; the fallback
            // serves only when the input is not an array.
            if (input.is_array()) return chosenItems(input, choices);
            return fallback.is_array() ? chosenItems(fallback, choices) : Json::array();
        }
    }
    return Json();
}

Json emptyClassSelectorValueFor(ClassSelectorFieldType type) {
    switch (type) {
        case ClassSelectorFieldType::attendance:
            return false;
        case ClassSelectorFieldType::text:
            return "";
        case ClassSelectorFieldType::multiCheckbox:
            return Json::array();
        case ClassSelectorFieldType::dropdown:
        case ClassSelectorFieldType::starChoices:
        case ClassSelectorFieldType::numeric:
        case ClassSelectorFieldType::slider:
            break;
    }
    return Json();
}

bool hasMeaningfulClassSelectorDefaultValue(ClassSelectorFieldType type, const Json& value) {
    switch (type) {
        case ClassSelectorFieldType::attendance:
            // Unchecked counts as a default too, so false is as meaningful as true.
            return value.is_boolean();
        case ClassSelectorFieldType::dropdown:
        case ClassSelectorFieldType::starChoices:
            return value.is_string() && !isBlank(textForm(value));
        case ClassSelectorFieldType::numeric:
        case ClassSelectorFieldType::slider:
            return value.is_number();
        case ClassSelectorFieldType::text:
            // Spaces alone count here, while dropdown and starChoices refuse a blank text.
            return value.is_string() && !value.get_ref<const std::string&>().empty();
        case ClassSelectorFieldType::multiCheckbox:
            return value.is_array() && !value.empty();
    }
    return false;
}

QString resolveClassSelectorCheckedLabel(const Json& settings) { return attendanceLabels(settings).first; }

QString resolveClassSelectorUncheckedLabel(const Json& settings) { return attendanceLabels(settings).second; }

QString buildClassSelectorNoteAttachmentFieldId(const QString& fieldId, const QString& studentId) {
    // Made for every student of a class at once, so put together in one allocation.
    constexpr QStringView prefix = u"class-selector-note-image:";
    QString id;
    // The 1 is the colon between the ids. For "f1" and "s2" this reserves 26 + 2 + 1 + 2 = 31
    // characters, the exact length of the result.
    id.reserve(prefix.size() + fieldId.size() + 1 + studentId.size());
    id.append(prefix).append(fieldId).append(QLatin1Char(':')).append(studentId);
    return id;
}

}  // namespace sk
