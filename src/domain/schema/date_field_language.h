#pragma once

#include "domain/common/json.h"

#include <QString>

#include <optional>

namespace sk {

// The language a date or date-and-time field is formatted in: its "dateLanguage" option is
// "app" (follow the program's language; the default, never stored), "en" or "ms".

// The value's text form, trimmed and lower-cased: "app" as it is, texts beginning with "en"
// as "en" and with "ms" as "ms" ("en-GB", "english", "ms_MY"); none for anything else.
std::optional<QString> normalizeDateFieldLanguageOption(const Json& value);

// "ms" when the program's locale begins with "ms" (any case, after trimming), else "en".
QString normalizeDateFieldAppLocale(const std::optional<QString>& appLocale);

// The locale, "en" or "ms", that a field with these options formats its dates in.
QString resolveDateFieldFormatLocale(const Json& options,
                                     const std::optional<QString>& appLocale = std::nullopt);

// Malay day periods ("pg", "P.T.G.", "pagi", "petang" in any case) replaced by "AM" and "PM"
// when the locale is exactly "ms"; any other locale leaves the text as it is.
QString normalizeMeridiemForLocale(const QString& formatted, const QString& locale);

}  // namespace sk
