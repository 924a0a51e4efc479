/*
 * Short codes are cleaned, checked and built from names here with one character rule, upper-case
 * ASCII letters, digits and the hyphen. Stored input goes through normalizeShortCode and then
 * shortCodeProblem, which expects upper case and reports "5b" as invalid. Live typing goes through
 * typedShortCode, which drops what does not fit instead of reporting it.
 */
#include "domain/schema/short_code.h"

#include "domain/common/unicode_text.h"

#include <algorithm>
#include <utility>

namespace sk {
namespace {

bool isCodeCharacter(QChar character) {
    const char16_t unit = character.unicode();
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') || unit == u'-';
}

// Words of the name in order; white space is never a surrogate, so code units do.
QStringList wordsOf(const QString& name) {
    QStringList words;
    QString word;
    for (const QChar character : name) {
        if (isUnicodeWhiteSpace(character.unicode())) {
            // The exchange hands over the finished word and empties the buffer, so a run of blanks
            // adds no empty word.
            if (!word.isEmpty()) words.append(std::exchange(word, QString()));
        } else {
            word.append(character);
        }
    }
    if (!word.isEmpty()) words.append(word);
    return words;
}

}  // namespace

std::optional<QString> normalizeShortCode(const std::optional<QString>& code) {
    if (!code) return std::nullopt;
    QString normalized = trimUnicode(*code).toUpper();
    if (normalized.isEmpty()) return std::nullopt;
    return normalized;
}

QString typedShortCode(const QString& typed) {
    QString code;
    for (const QChar c : typed) {
        const bool allowed = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                             (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                             (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
        if (allowed && code.size() < kMaxShortCodeLength) code.append(c.toUpper());
    }
    return code;
}

std::optional<ShortCodeProblem> shortCodeProblem(const QString& normalizedCode) {
    if (normalizedCode.size() > kMaxShortCodeLength) return ShortCodeProblem::tooLong;
    // An empty text passes this test; normalizeShortCode has already turned blank input into no
    // code.
    if (!std::all_of(normalizedCode.begin(), normalizedCode.end(), isCodeCharacter))
        return ShortCodeProblem::invalid;
    return std::nullopt;
}

QString generateShortCode(const QString& name, const QString& fallback) {
    QString code;
    for (const QString& word : wordsOf(name).mid(0, kMaxShortCodeLength)) {
        // Decomposition comes first: "é" becomes "e" plus a combining accent, then "E" plus the
        // accent, so the search finds a plain "E". Upper-casing alone would leave "É", which is no
        // code character.
        const QString letters = word.normalized(QString::NormalizationForm_KD).toUpper();
        const auto first = std::find_if(letters.begin(), letters.end(), isCodeCharacter);
        if (first != letters.end()) code.append(*first);
    }
    return code.isEmpty() ? fallback : code;
}

}  // namespace sk
