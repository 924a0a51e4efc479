/*
 * Picks the language, "en" or "ms", that a field's dates are formatted in, and rewrites Malay day
 * periods in text that is already formatted. A field's own choice wins; "app" or an unusable value
 * falls back to the program's locale, and that falls back to "en". Nothing is kept between calls
 * except two compiled patterns.
 */
#include "domain/schema/date_field_language.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/unicode_text.h"

#include <QRegularExpression>

namespace sk {

std::optional<QString> normalizeDateFieldLanguageOption(const Json& value) {
    const auto text = trimmedString(value);
    if (!text) return std::nullopt;
    const QString lower = text->toLower();
    if (lower == QLatin1String("app")) return lower;
    if (lower.startsWith(QLatin1String("en"))) return QStringLiteral("en");
    if (lower.startsWith(QLatin1String("ms"))) return QStringLiteral("ms");
    return std::nullopt;
}

QString normalizeDateFieldAppLocale(const std::optional<QString>& appLocale) {
    const QString lower = trimUnicode(appLocale.value_or(QString())).toLower();
    return lower.startsWith(QLatin1String("ms")) ? QStringLiteral("ms") : QStringLiteral("en");
}

QString resolveDateFieldFormatLocale(const Json& options, const std::optional<QString>& appLocale) {
    const Json language = jsonMember(options, "dateLanguage");
    // An absent or unknown language counts as "app": "fr" reads as none, becomes "app", and with
    // the program locale "ms_MY" the result is "ms".
    const QString chosen = normalizeDateFieldLanguageOption(language).value_or(QStringLiteral("app"));
    return chosen == QLatin1String("app") ? normalizeDateFieldAppLocale(appLocale) : chosen;
}

QString normalizeMeridiemForLocale(const QString& formatted, const QString& locale) {
    if (locale != QLatin1String("ms")) return formatted;
    // The dots are optional, the last one included, so "2:30 P.T.G." becomes "2:30 PM" with no dot
    // left over.
    static const QRegularExpression afternoon(QStringLiteral(R"(p\.?t\.?g\.?|petang)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression morning(QStringLiteral(R"(p\.?g\.?|pagi)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString text = formatted;
    text.replace(afternoon, QStringLiteral("PM"));
    text.replace(morning, QStringLiteral("AM"));
    return text;
}

}  // namespace sk
