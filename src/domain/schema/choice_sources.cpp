/*
 * Answers where a form field takes its choices or suggestions from, by reading the field's
 * options. Option texts are first reduced to a small set of known source names; the group tests
 * build on those names, and the id readers build on the group tests. An id is therefore given only
 * for a field that passes its group test. Nothing is cached: each call reads the options afresh.
 */
#include "domain/schema/choice_sources.h"

#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

namespace sk {
namespace {

// The option's text form; none when absent.
std::optional<QString> optionText(const FormField& field, const char* key) {
    const Json value = field.option(key);
    if (value.is_null()) return std::nullopt;
    return textForm(value);
}

}  // namespace

// This one has no failure result. The match is exact after trimming, so " group " gives "group",
// while "Group" and "classes" both give "manual".
QString normalizeChoiceSourceType(const std::optional<QString>& text) {
    if (text && trimUnicode(*text) == QLatin1String("group")) return QStringLiteral("group");
    return QStringLiteral("manual");
}

QString choiceSourceTypeForField(const FormField& field) {
    return normalizeChoiceSourceType(optionText(field, "optionSourceType"));
}

bool isGroupBackedDropdown(const FormField& field) {
    // The type test is needed because choiceSourceTypeForField ignores the type: leftover
    // "optionSourceType" text on another kind of field must not make it a dropdown link.
    return field.type == FormFieldType::dropdown && choiceSourceTypeForField(field) == QLatin1String("group");
}

std::optional<QString> groupSourceIdForField(const FormField& field) {
    if (!isGroupBackedDropdown(field)) return std::nullopt;
    // None has two meanings to a caller: not group-backed, or group-backed without a usable id.
    // Only isGroupBackedDropdown tells them apart.
    return trimmedString(field.option("optionSourceId"));
}

QStringList snapshotChoiceValuesForField(const FormField& field) {
    QStringList values;
    const Json snapshot = field.option("optionSourceItemsSnapshot");
    if (!snapshot.is_array()) return values;
    for (const Json& item : snapshot) {
        if (item.is_null()) continue;
        // Trimming comes before the repeat test, so ["A ", null, "A", "B"] gives "A", "B".
        const QString text = trimUnicode(textForm(item));
        if (!text.isEmpty() && !values.contains(text)) values.append(text);
    }
    return values;
}

std::optional<QString> normalizeTextInputSuggestionSourceType(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QString trimmed = trimUnicode(*text);
    if (trimmed == QLatin1String("classes") || trimmed == QLatin1String("group")) return trimmed;
    return std::nullopt;
}

bool textInputAllowsUseGroup(const FormField& field) {
    const Json allow = field.option("allowUseGroup");
    // The boolean check has to precede get<bool>(), which throws on a value of another type.
    return field.type == FormFieldType::textInput && allow.is_boolean() && allow.get<bool>();
}

std::optional<QString> textInputSuggestionSourceTypeForField(const FormField& field) {
    if (!textInputAllowsUseGroup(field)) return std::nullopt;
    return normalizeTextInputSuggestionSourceType(optionText(field, "textSuggestionSourceType"));
}

bool isGroupBackedTextInput(const FormField& field) {
    // An absent source compares unequal to "group", so none needs no test of its own.
    return field.type == FormFieldType::textInput &&
           textInputSuggestionSourceTypeForField(field) == QStringLiteral("group");
}

std::optional<QString> textInputSuggestionSourceIdForField(const FormField& field) {
    if (!isGroupBackedTextInput(field)) return std::nullopt;
    return trimmedString(field.option("textSuggestionSourceId"));
}

bool isGroupLinkedField(const FormField& field) {
    return isGroupBackedDropdown(field) || isGroupBackedTextInput(field);
}

std::optional<QString> linkedGroupSourceIdForField(const FormField& field) {
    // A field has a single type, so at most one of the two branches can apply.
    if (isGroupBackedDropdown(field)) return groupSourceIdForField(field);
    if (isGroupBackedTextInput(field)) return textInputSuggestionSourceIdForField(field);
    return std::nullopt;
}

}  // namespace sk
