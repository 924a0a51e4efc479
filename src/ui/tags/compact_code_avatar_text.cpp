/*
 * Reduces a code or name to the few characters of an avatar and picks a font size for their
 * number. The derivation tries a digit-and-dash code first, then a single word, then initials, and
 * falls back to a whole grapheme when no ASCII letter or digit is found.
 */
#include "ui/tags/compact_code_avatar_text.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace sk {
namespace {

constexpr qsizetype kMaxCharacters = 3;

QString firstGrapheme(const QString& text) {
    // A grapheme can take several UTF-16 units, so cutting after one unit could split an emoji or
    // drop a combining mark.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? text.left(end) : text.left(1);
}

QString lettersAndDigits(const QString& word) {
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9]"));
    QString kept = word;
    kept.remove(other);
    return kept;
}

}  // namespace

QString deriveCompactCodeAvatarText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("?");

    // Just one digit may stand before the dash: "14-A" does not match and becomes "14A" as a
    // single word.
    static const QRegularExpression digitDashCode(QStringLiteral("\\b\\d(?:[-\u2013\u2014][A-Za-z0-9]+)+\\b"));
    const QRegularExpressionMatch code = digitDashCode.match(trimmed);
    if (code.hasMatch()) return code.captured(0).left(kMaxCharacters);

    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    const QStringList words = trimmed.split(whiteSpace, Qt::SkipEmptyParts);
    if (words.size() == 1) {
        const QString kept = lettersAndDigits(words.front());
        if (kept.isEmpty()) return firstGrapheme(words.front());
        return kept.left(kMaxCharacters).toUpper();
    }
    QString initials;
    // A word of symbols uses up one of the three places: "A & B C" gives "AB".
    for (qsizetype i = 0; i < std::min(kMaxCharacters, words.size()); ++i) {
        const QString kept = lettersAndDigits(words[i]);
        if (!kept.isEmpty()) initials.append(kept.front());
    }
    if (initials.isEmpty()) return firstGrapheme(words.front()).toUpper();
    return initials.toUpper();
}

double compactCodeAvatarFontSize(qsizetype characterCount, double size) {
    // Counts outside 1..3 are clamped first. At size 36 three characters give 8.64; at size 60 the
    // result 14.4 is held at 12.
    switch (std::clamp<qsizetype>(characterCount, 1, kMaxCharacters)) {
    case 1: return std::clamp(0.38 * size, 9.0, 18.0);
    case 2: return std::clamp(0.30 * size, 8.0, 15.0);
    default: return std::clamp(0.24 * size, 7.0, 12.0);
    }
}

}  // namespace sk
