/*
 * Supplies the default settings of each class selector type and brings given settings into a
 * normal form. Normalising starts from the type's defaults, lays the given keys over them, lets
 * one helper per kind of type repair its own keys in place, and finally settles "defaultValue"
 * against the repaired result. Keys that no helper knows pass through untouched. The helpers rely
 * on the defaults having been merged first.
 */
#include "domain/schema/class_selector/class_selector_settings.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/class_selector/class_selector_values.h"
#include "domain/schema/class_selector/star_choices.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace sk {
namespace {

Json defaultChoices() { return Json::array({"Option 1", "Option 2"}); }

bool isExactlyTrue(const Json& value) { return value.is_boolean() && value.get<bool>(); }

// Needs `given` as well as `result`: the merged result already holds "Yes" and "No", so it can't
// show which labels were really supplied. With only "checkedLabel" set to "Present", the default
// "No" is erased and a single label remains. Both defaults return only when both labels are blank.
void normalizeAttendanceLabels(Json& result, const Json& given) {
    const QString checked = trimmedString(jsonMember(given, "checkedLabel")).value_or(QString());
    const QString unchecked = trimmedString(jsonMember(given, "uncheckedLabel")).value_or(QString());
    if (checked.isEmpty() && unchecked.isEmpty()) {
        result["checkedLabel"] = "Yes";
        result["uncheckedLabel"] = "No";
        return;
    }
    // Set in place rather than re-added, so the labels keep their written order.
    const auto setOrErase = [&result](const char* key, const QString& label) {
        if (label.isEmpty()) {
            result.erase(key);
        } else {
            result[key] = toJson(label);
        }
    };
    setOrErase("checkedLabel", checked);
    setOrErase("uncheckedLabel", unchecked);
}

// Choices keep their spaces: a teacher may mean them. Carriage returns from pasted lists go.
void normalizeChoices(Json& result) {
    const Json choices = jsonMember(result, "choices");
    QStringList texts;
    if (choices.is_array()) {
        for (const Json& choice : choices) {
            // Carriage returns go before the empty and repeat tests, so ["A\r", "A", " A", "\r"]
            // gives "A" and " A": the first two become equal, the leading space keeps the third
            // apart, and the last becomes empty.
            const QString text = textForm(choice).remove(QLatin1Char('\r'));
            if (!text.isEmpty() && !texts.contains(text)) texts.append(text);
        }
    }
    Json list = Json::array();
    for (const QString& text : std::as_const(texts)) list.push_back(toJson(text));
    // A list that is missing, of the wrong shape or left empty by the filter gets the default
    // choices, so the type never ends up with nothing to pick.
    result["choices"] = list.empty() ? defaultChoices() : list;
}

void normalizeStarChoices(Json& result) {
    Json options = Json::array();
    for (const auto& option : normalizeClassSelectorStarChoiceOptions(jsonMember(result, "options")))
        options.push_back(option.toMap());
    result["options"] = std::move(options);
    const auto color = normalizeClassSelectorColorValue(jsonMember(result, "emptyOutlineColorValue"));
    // No colour is stored as an explicit null, the same form the defaults use, and not by dropping
    // the key.
    result["emptyOutlineColorValue"] = color ? Json(*color) : Json();
}

void normalizeNumeric(Json& result) {
    const Json allowDecimal = jsonMember(result, "allowDecimal");
    // True unless the stored value is the boolean false; text or a number in its place also gives
    // true.
    result["allowDecimal"] = !allowDecimal.is_boolean() || allowDecimal.get<bool>();
    for (const char* key : {"prefix", "suffix"}) {
        const Json text = jsonMember(result, key);
        result[key] = text.is_null() ? Json("") : toJson(textForm(text));
    }
}

void normalizeSliderSettings(Json& result) {
    const double min = asDouble(jsonMember(result, "min")).value_or(1.0);
    // The maximum is raised to the minimum, never the reverse. A minimum of 10 with no maximum
    // gives max(10, 5), so both ends are 10.
    const double max = std::max(min, asDouble(jsonMember(result, "max")).value_or(5.0));
    const std::int64_t divisions = asInt(jsonMember(result, "divisions")).value_or(4);
    result["min"] = min;
    result["max"] = max;
    // Zero and negative counts become 1, while an absent count has already become 4. The upper cap
    // keeps the number within the range of an int.
    result["divisions"] =
        divisions > 0 ? std::min<std::int64_t>(divisions, std::numeric_limits<int>::max()) : 1;
}

void normalizeText(Json& result) {
    for (const char* key : {"minLength", "maxLength"}) {
        // A limit counts from 1 up; zero, a negative or an unreadable value drops the key, and a
        // missing key means no limit is set. A value that is kept stays as it was stored.
        if (asInt(jsonMember(result, key)).value_or(0) < 1) result.erase(key);
    }
    for (const char* key : {"hintText", "placeholder", "textboxName", "regexPattern"}) {
        const Json text = jsonMember(result, key);
        // Only blank strings are dropped. Other texts keep their surrounding spaces, which can
        // matter in a pattern.
        if (text.is_string() && isBlank(textForm(text))) result.erase(key);
    }
    for (const char* key : {"alphabetsOnly", "numbersOnly", "regexFilterEnabled", "multiline"}) {
        // False is stored as absence, so these keys are present only with the boolean true.
        if (!isExactlyTrue(jsonMember(result, key))) result.erase(key);
    }
}

}  // namespace

// The shared objects are returned by value, so a caller may change what it gets without altering
// the defaults for the next one.
Json classSelectorDefaultSettingsFor(ClassSelectorFieldType type) {
    // Built once for each type: every normalisation of a selector's settings starts from them.
    switch (type) {
        case ClassSelectorFieldType::attendance: {
            static const Json defaults{{"checkedLabel", "Yes"}, {"uncheckedLabel", "No"}, {"defaultValue", false}};
            return defaults;
        }
        case ClassSelectorFieldType::dropdown: {
            static const Json defaults{{"choices", defaultChoices()}, {"defaultValue", nullptr}};
            return defaults;
        }
        case ClassSelectorFieldType::starChoices: {
            static const Json defaults = [] {
                Json options = Json::array();
                for (const auto& option : defaultClassSelectorStarChoiceOptions())
                    options.push_back(option.toMap());
                return Json{{"options", options}, {"defaultValue", nullptr}, {"emptyOutlineColorValue", nullptr}};
            }();
            return defaults;
        }
        case ClassSelectorFieldType::numeric: {
            static const Json defaults{
                {"allowDecimal", true}, {"prefix", ""}, {"suffix", ""}, {"defaultValue", nullptr}};
            return defaults;
        }
        case ClassSelectorFieldType::slider: {
            static const Json defaults{{"min", 1.0}, {"max", 5.0}, {"divisions", 4}, {"defaultValue", nullptr}};
            return defaults;
        }
        case ClassSelectorFieldType::text: {
            static const Json defaults{{"defaultValue", nullptr}};
            return defaults;
        }
        case ClassSelectorFieldType::multiCheckbox: {
            static const Json defaults{{"choices", defaultChoices()}, {"defaultValue", Json::array()}};
            return defaults;
        }
    }
    return Json::object();
}

Json normalizeClassSelectorSettings(ClassSelectorFieldType type, const Json& settings) {
    static const Json kNoSettings = Json::object();
    // Binding to the static empty object lets settings of the wrong shape run through the same
    // merge, and gives the reference a target that outlives the call.
    const Json& given = settings.is_object() ? settings : kNoSettings;
    Json result = classSelectorDefaultSettingsFor(type);
    // Given values replace defaults key by key, a null included, and foreign keys are kept: a
    // dropdown turned into a slider still carries its "choices" beside "min", "max" and
    // "divisions".
    for (const auto& [key, value] : given.items()) result[key] = value;
    switch (type) {
        case ClassSelectorFieldType::attendance:
            normalizeAttendanceLabels(result, given);
            break;
        case ClassSelectorFieldType::dropdown:
        case ClassSelectorFieldType::multiCheckbox:
            normalizeChoices(result);
            break;
        case ClassSelectorFieldType::starChoices:
            normalizeStarChoices(result);
            break;
        case ClassSelectorFieldType::numeric:
            normalizeNumeric(result);
            break;
        case ClassSelectorFieldType::slider:
            normalizeSliderSettings(result);
            break;
        case ClassSelectorFieldType::text:
            normalizeText(result);
            break;
    }
    // Comes last because the default is checked against `result`, which must already hold the
    // repaired choices, range or options. Run earlier, it would be judged by values that the
    // helpers may still change.
    result["defaultValue"] = normalizeClassSelectorDefaultValue(type, jsonMember(result, "defaultValue"), result);
    return result;
}

int normalizeClassSelectorNoteImageCount(const Json& value) {
    // Clamped in 64 bits before the cast, so a huge stored number becomes 4 and can't be cut down
    // to some other int. Zero and an unreadable value both give 1.
    return static_cast<int>(std::clamp<std::int64_t>(asInt(value).value_or(1), 1, 4));
}

}  // namespace sk
