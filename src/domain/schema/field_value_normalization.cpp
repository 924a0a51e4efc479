/*
 * Brings a filled value into the one shape its field type is stored in, and works out the value an
 * untouched field starts with. An empty optional means there is nothing to store, either because
 * the input was null or because it could not be read for that type. The initial value is the
 * field's default passed through the same normalisation, and when that yields nothing, an implicit
 * value taken from the options. Choice fields depend on resolvedChoiceValues in both paths, so a
 * default and a filled value are measured against the same list.
 */
#include "domain/schema/field_value_normalization.h"

#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/schema/choice_sources.h"
#include "domain/schema/field_date_time_text.h"
#include "domain/schema/field_option_values.h"
#include "domain/schema/fields_list/fields_list_config.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sk {
namespace {

// Stands in the stored value where a class reference would be. It passes through normalisation
// unchanged because class references are not checked against a list.
const QString kNoClass = QStringLiteral("__no_class__");

Json stringList(const QStringList& items) {
    Json list = Json::array();
    for (const QString& item : items) list.push_back(toJson(item));
    return list;
}

std::optional<Json> normalizeNumber(const FormField& field, const Json& value) {
    std::optional<Json> number = asNum(value);
    // Integers leave before any conversion to double, which would lose digits above 2^53.
    if (!number || number->is_number_integer()) return number;
    if (!isTrueBoolean(field.option("noDecimals")) && !isTrueBoolean(field.option("wholeNumbersOnly"))) return number;
    // Truncation goes toward zero, so 3.9 becomes 3 and -3.9 becomes -3.
    const double truncated = std::trunc(number->get<double>());
    // As a double this literal rounds up to 2^63, one more than the largest 64-bit integer. The
    // comparison therefore has to be >=, because casting 2^63 itself would be undefined; such
    // values are stored as the nearest limit instead.
    constexpr double kLimit = 9223372036854775807.0;
    if (truncated >= kLimit) return Json(std::numeric_limits<std::int64_t>::max());
    if (truncated <= -kLimit) return Json(std::numeric_limits<std::int64_t>::min());
    return Json(static_cast<std::int64_t>(truncated));
}

std::optional<Json> normalizeSlider(const FormField& field, const Json& value) {
    const std::optional<double> read = asDouble(value);
    if (!read) return std::nullopt;
    const double min = sliderMin(field);
    const double max = sliderMax(field);
    // A stored slider whose minimum is above its maximum keeps to its minimum.
    const auto clamp = [&](double v) { return std::max(min, std::min(v, max)); };
    double result = clamp(*read);
    const std::optional<double> step = sliderStep(field);
    // Steps are counted from the minimum, not from zero. With min 0, max 10 and step 4, a value of
    // 9 gives round(2.25) = 2 and is stored as 8. A value of 10 gives round(2.5) = 3, hence 12,
    // and the second clamp brings it back to 10, so the maximum can be reached although it is off
    // the grid.
    if (step && *step > 0 && min < max) result = clamp(min + std::round((result - min) / *step) * *step);
    return Json(result);
}

std::optional<Json> normalizeTime(const Json& value) {
    const std::optional<QString> text = trimmedString(value);
    if (!text || !value.is_string()) return std::nullopt;
    const qsizetype colon = text->indexOf(u':');
    // One or two characters must come before the first colon and exactly two after it. "7:05"
    // passes and is stored as "07:05", while "7:5" and "07:05:30" are refused.
    if (colon < 1 || colon > 2 || text->size() - colon - 1 != 2) return std::nullopt;
    const auto isAsciiDigits = [](QStringView part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    const QStringView hoursText = QStringView(*text).left(colon);
    const QStringView minutesText = QStringView(*text).mid(colon + 1);
    // This has to come before toInt, which accepts a sign: "-1:30" would otherwise read as hour -1
    // and pass the upper limit test below.
    if (!isAsciiDigits(hoursText) || !isAsciiDigits(minutesText)) return std::nullopt;
    const int hours = hoursText.toInt();
    const int minutes = minutesText.toInt();
    if (hours > 23 || minutes > 59) return std::nullopt;
    return toJson(QStringLiteral("%1:%2").arg(hours, 2, 10, QChar(u'0')).arg(minutes, 2, 10, QChar(u'0')));
}

std::optional<FieldDateTime> readDateTime(const Json& value, const QTimeZone& localZone) {
    if (!value.is_string()) return std::nullopt;
    const std::optional<QString> text = trimmedString(value);
    if (!text) return std::nullopt;
    return readFieldDateTimeText(*text, localZone);
}

std::optional<Json> normalizeFieldsList(const FormField& field, const Json& value) {
    const auto config = extractFieldsListFieldConfig(field.options);
    // Without readable rows there is nothing to bring the value in step with; it is kept as is.
    if (!config.isSuccess()) return value;
    return synchronizeFieldsListValuePayload(config.getOrThrow(), extractFieldsListValuePayload(value))
        .toMap();
}

// Reached only when the field has no default or its default does not normalise. Types without a
// case here start empty.
std::optional<Json> implicitInitialValue(const FormField& field, const Json& resolvedChoices,
                                         const QTimeZone& localZone) {
    switch (field.type) {
        case FormFieldType::textInput: {
            const Json placeholder = field.option("placeholder");
            // The placeholder doubles as the starting text and is taken as written, without
            // trimming.
            if (placeholder.is_string() && !placeholder.get<std::string>().empty()) return placeholder;
            return std::nullopt;
        }
        case FormFieldType::dropdown: {
            if (!isTrueBoolean(field.option("firstOptionDefault"))) return std::nullopt;
            const QStringList choices = resolvedChoiceValues(field, resolvedChoices);
            if (choices.isEmpty()) return std::nullopt;
            // A multi-choice field gets a list of one item, the same shape normalisation produces
            // for it.
            return fieldAllowsMultiChoice(field) ? stringList({choices.first()}) : toJson(choices.first());
        }
        case FormFieldType::slider:
            // Going through normalisation keeps the starting position within the range and on a
            // step. An absent "initialValue" arrives as null and so gives no value.
            return normalizeFieldValueForPersistence(field, field.option("initialValue"), resolvedChoices,
                                                     localZone);
        case FormFieldType::fieldsList: {
            const auto isList = isFieldsListOptions(field.options);
            if (!isList.isSuccess() || !isList.getOrThrow()) return std::nullopt;
            const auto config = extractFieldsListFieldConfig(field.options);
            if (!config.isSuccess()) return std::nullopt;
            return config.getOrThrow().defaultValue().toMap();
        }
        case FormFieldType::classesDropdown:
            if (!isTrueBoolean(field.option("firstOptionDefault"))) return std::nullopt;
            return fieldAllowsMultiChoice(field) ? stringList({kNoClass}) : toJson(kNoClass);
        default:
            return std::nullopt;
    }
}

}  // namespace

bool fieldAllowsMultiChoice(const FormField& field) {
    return (field.type == FormFieldType::dropdown || field.type == FormFieldType::classesDropdown) &&
           isTrueBoolean(field.option("multiChoice"));
}

bool isClassesDropdownLinkedToClassSelector(const FormField& field) {
    return field.type == FormFieldType::classesDropdown && isTrueBoolean(field.option("linkToClassSelector"));
}

QStringList resolvedChoiceValues(const FormField& field, const Json& resolvedChoices) {
    if (isGroupBackedDropdown(field)) {
        // Only null means that the live items are unknown. An empty list is an answer in itself:
        // the field then has no choices, and neither the snapshot nor "choices" is consulted.
        if (!resolvedChoices.is_null()) return normalizedChoices(resolvedChoices);
        const QStringList snapshot = snapshotChoiceValuesForField(field);
        if (!snapshot.isEmpty()) return snapshot;
    }
    return normalizedChoices(field.option("choices"));
}

std::optional<Json> normalizeFieldValueForPersistence(const FormField& field, const Json& value,
                                                      const Json& resolvedChoices,
                                                      const QTimeZone& localZone) {
    if (value.is_null()) return std::nullopt;
    switch (field.type) {
        case FormFieldType::textInput:
            return toJson(textForm(value));
        case FormFieldType::number:
            return normalizeNumber(field, value);
        case FormFieldType::toggle:
        case FormFieldType::checkbox: {
            const std::optional<bool> flag = asBool(value);
            if (!flag) return std::nullopt;
            return Json(*flag);
        }
        case FormFieldType::radioGroup:
        case FormFieldType::dropdown:
        case FormFieldType::checkboxGroup: {
            const QStringList choices = resolvedChoiceValues(field, resolvedChoices);
            if (field.type == FormFieldType::checkboxGroup || fieldAllowsMultiChoice(field)) {
                QStringList kept = asStringList(value);
                // Unknown items are dropped rather than failing the whole value. With choices A
                // and B, ["A", "X"] becomes ["A"], and ["X"] becomes an empty list, which still
                // counts as a value. A single choice outside the list gives no value instead.
                kept.removeIf([&](const QString& item) { return !choices.contains(item); });
                return stringList(kept);
            }
            const std::optional<QString> choice = trimmedString(value);
            if (!choice || !choices.contains(*choice)) return std::nullopt;
            return toJson(*choice);
        }
        case FormFieldType::date: {
            const auto read = readDateTime(value, localZone);
            if (!read) return std::nullopt;
            // The date is read from the value's own wall clock, which is UTC when the text had an
            // offset. "2024-03-10T01:00+05:00" is 20:00 UTC on the day before and is stored as
            // 2024-03-09.
            return toJson(fieldDateText(*read));
        }
        case FormFieldType::time:
            return normalizeTime(value);
        case FormFieldType::dateTime: {
            const auto read = readDateTime(value, localZone);
            if (!read) return std::nullopt;
            return toJson(fieldDateTimeText(*read));
        }
        case FormFieldType::rating: {
            const std::optional<std::int64_t> stars = asInt(value);
            if (!stars) return std::nullopt;
            // Zero is allowed as a rating even though ratingMax is at least 2. With a maximum of
            // 5, 7 becomes 5 and -1 becomes 0.
            return Json(std::clamp<std::int64_t>(*stars, 0, ratingMax(field)));
        }
        case FormFieldType::slider:
            return normalizeSlider(field, value);
        case FormFieldType::image:
        case FormFieldType::file:
        case FormFieldType::fileAndImages:
            return stringList(asStringList(value));
        case FormFieldType::classesDropdown: {
            if (fieldAllowsMultiChoice(field)) return stringList(asStringList(value));
            const std::optional<QString> reference = trimmedString(value);
            if (!reference) return std::nullopt;
            return toJson(*reference);
        }
        case FormFieldType::fieldsList:
            return normalizeFieldsList(field, value);
        default:
            // Types with no rule of their own, such as the class selector and the statistics
            // field, keep the value as it came.
            return value;
    }
}

std::optional<Json> configuredInitialValueForField(const FormField& field, const Json& resolvedChoices,
                                                   const QTimeZone& localZone) {
    if (field.defaultValue) {
        // A default that cannot be normalised, such as a choice no longer in the list, is passed
        // over in favour of the implicit value. A multi-choice default filtered down to an empty
        // list still counts as present, so "firstOptionDefault" is not consulted for it.
        if (auto normalized =
                normalizeFieldValueForPersistence(field, *field.defaultValue, resolvedChoices, localZone))
            return normalized;
    }
    return implicitInitialValue(field, resolvedChoices, localZone);
}

}  // namespace sk
