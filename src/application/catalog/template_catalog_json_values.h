#pragma once

#include "application/catalog/template_catalog_entry.h"
#include "application/catalog/template_catalog_format_error.h"
#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/common/result.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>

// The value rules every reader of catalog JSON shares. A member present as JSON null counts as
// absent everywhere. The readers throw TemplateCatalogReadFailure; the public readers of the
// catalog catch it at their boundary (readTemplateCatalogJson) and answer a failed Result, so
// nothing thrown leaves the catalog code.
namespace sk {
class Clock;
}

namespace sk::catalog_json {

struct TemplateCatalogReadFailure {
    TemplateCatalogFormatError error;
};

// Throws the format error with the message.
[[noreturn]] void failFormat(const QString& message);

// The member under the key; null when absent or when the document is no object.
const Json& member(const Json& document, const char* key);

// The value's text form, trimmed; none for null or blank. Numbers and other values count through
// their text form.
std::optional<QString> optionalText(const Json& value);
std::optional<QString> optionalText(const Json& document, const char* key);
// As optionalText of the value (or of the document's member); none fails: "Expected a non-empty string for <key>.".
QString requiredTextValue(const Json& value, const char* key);
// The same rules for text already taken out of its JSON: trimmed, blank none (or the failure).
std::optional<QString> optionalTrimmed(const std::optional<QString>& text);
QString requiredTrimmed(const QString& text, const char* key);
// The texts trimmed, empty ones left out, as textList reads them back.
QStringList trimmedTexts(const QStringList& texts);
QString requiredText(const Json& document, const char* key);
// The required text (of the value, or of the member) read as ISO-8601 (no offset: local time), in UTC; text that does not parse
// fails: "Expected a valid ISO-8601 date for <key>.".
Timestamp requiredDateValue(const Json& value, const char* key);
Timestamp requiredDate(const Json& document, const char* key);
// A JSON array's elements in their text form, trimmed, empty ones left out; anything else none.
QStringList textList(const Json& document, const char* key);
// The optional text upper-cased; nothing else removed.
std::optional<QString> compactCode(const Json& document, const char* key);
// A JSON number truncated toward zero; none when absent. Any other kind fails as a type error.
std::optional<std::int64_t> number(const Json& document, const char* key);
std::optional<std::int64_t> numberValue(const Json& value, const char* key);
// A JSON boolean; none when absent. Any other kind fails as a type error.
std::optional<bool> flag(const Json& document, const char* key);
std::optional<bool> flagValue(const Json& value, const char* key);

// The throwing forms of templateCatalogSourceFieldFromJson and templateCatalogEntryFromJson, for
// the readers that nest them.
TemplateCatalogSourceField readSourceField(const Json& json);
TemplateCatalogEntry readEntry(const Json& json, const Clock& clock);

// What `read()` gives, or the failure it threw.
template <class Read>
auto readTemplateCatalogJson(Read&& read) -> Result<decltype(read()), TemplateCatalogFormatError> {
    try {
        return Success(read());
    } catch (const TemplateCatalogReadFailure& failure) {
        return Failure(failure.error);
    }
}

}  // namespace sk::catalog_json
