/*
 * Holds the small readers that the catalog's JSON code is built from. A lookup that never fails
 * feeds value readers, which trim texts and treat null as absent; the required ones then throw a
 * format failure naming the key, while a number or flag of the wrong kind throws a type failure. A
 * parallel set applies the same trimming to texts that are already QStrings, so both sets must
 * keep the same idea of a blank text.
 */
#include "application/catalog/template_catalog_json_values.h"

#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

namespace sk::catalog_json {
namespace {

QString catalogKeyText(const char* key) { return QString::fromUtf8(key); }

[[noreturn]] void failCatalogType(const QString& message) {
    throw TemplateCatalogReadFailure{TemplateCatalogFormatError::type(message)};
}

[[noreturn]] void failMissingText(const char* key) {
    failFormat(QStringLiteral("Expected a non-empty string for %1.").arg(catalogKeyText(key)));
}

// The text trimmed; a text with nothing to trim is shared, not copied.
QString trimmedShared(const QString& text) {
    // Trimming can only shorten a text, so equal sizes prove that nothing was removed.
    const QStringView trimmed = trimUnicodeView(text);
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

}  // namespace

void failFormat(const QString& message) { throw TemplateCatalogReadFailure{TemplateCatalogFormatError::format(message)}; }

const Json& member(const Json& document, const char* key) {
    static const Json absent;
    if (!document.is_object()) return absent;
    const auto found = document.find(key);
    return found == document.end() ? absent : *found;
}

std::optional<QString> optionalText(const Json& value) { return trimmedString(value); }

std::optional<QString> optionalText(const Json& document, const char* key) { return optionalText(member(document, key)); }

QString requiredTextValue(const Json& value, const char* key) {
    std::optional<QString> text = optionalText(value);
    if (!text) failMissingText(key);
    return *std::move(text);
}

std::optional<QString> optionalTrimmed(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    QString trimmed = trimmedShared(*text);
    // A text of nothing but spaces becomes unset, not an empty string, so no caller has to test
    // for both.
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

QString requiredTrimmed(const QString& text, const char* key) {
    QString trimmed = trimmedShared(text);
    if (trimmed.isEmpty()) failMissingText(key);
    return trimmed;
}

QStringList trimmedTexts(const QStringList& texts) {
    QStringList kept;
    kept.reserve(texts.size());
    for (const QString& text : texts) {
        QString trimmed = trimmedShared(text);
        // Blank texts are dropped, while order and duplicates are kept.
        if (!trimmed.isEmpty()) kept << std::move(trimmed);
    }
    return kept;
}

QString requiredText(const Json& document, const char* key) { return requiredTextValue(member(document, key), key); }

Timestamp requiredDateValue(const Json& value, const char* key) {
    // A missing or blank value already throws the non-empty string failure in requiredTextValue;
    // the date failure below is left for text that is there but does not parse.
    const std::optional<Timestamp> time = Timestamp::parseIso8601(requiredTextValue(value, key));
    if (!time) failFormat(QStringLiteral("Expected a valid ISO-8601 date for %1.").arg(catalogKeyText(key)));
    return time->toUtc();
}

Timestamp requiredDate(const Json& document, const char* key) { return requiredDateValue(member(document, key), key); }

QStringList textList(const Json& document, const char* key) {
    const Json& list = member(document, key);
    QStringList texts;
    // Unlike the required readers this one does not fail on a wrong kind: a member that is no
    // array simply gives an empty list.
    if (!list.is_array()) return texts;
    for (const Json& item : list) {
        QString text = trimUnicode(textForm(item));
        if (!text.isEmpty()) texts << std::move(text);
    }
    return texts;
}

std::optional<QString> compactCode(const Json& document, const char* key) {
    std::optional<QString> text = optionalText(document, key);
    if (text) *text = text->toUpper();
    return text;
}

std::optional<std::int64_t> number(const Json& document, const char* key) { return numberValue(member(document, key), key); }

std::optional<std::int64_t> numberValue(const Json& value, const char* key) {
    // Tested before the kind, because an absent member arrives as null and must give no value
    // instead of a type failure.
    if (value.is_null()) return std::nullopt;
    if (!value.is_number()) failCatalogType(QStringLiteral("Expected a number for %1.").arg(catalogKeyText(key)));
    return asInt(value);
}

std::optional<bool> flag(const Json& document, const char* key) { return flagValue(member(document, key), key); }

std::optional<bool> flagValue(const Json& value, const char* key) {
    if (value.is_null()) return std::nullopt;
    // No conversion is tried: the number 1 or the string "true" is a failure, not a true flag.
    if (!value.is_boolean()) failCatalogType(QStringLiteral("Expected a boolean for %1.").arg(catalogKeyText(key)));
    return value.get<bool>();
}

}  // namespace sk::catalog_json
