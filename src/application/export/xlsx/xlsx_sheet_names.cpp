/*
 * Makes valid sheet names from free titles and keeps them distinct within one workbook. take()
 * cleans the title, tries it as it is, then tries numbered variants, and records the folded form
 * of the name it hands out; isTaken() folds its argument the same way before looking it up.
 * Lengths are counted in code points, so a character stored as a surrogate pair counts once.
 */
#include "application/export/xlsx/xlsx_sheet_names.h"

#include "domain/common/unicode_text.h"

#include <unicode/stringoptions.h>
#include <unicode/ustring.h>

namespace sk {
namespace {

bool isForbiddenInSheetName(QChar c) {
    switch (c.unicode()) {
        case u'\\':
        case u'/':
        case u'*':
        case u'?':
        case u':':
        case u'[':
        case u']':
            return true;
        default:
            return false;
    }
}

// Cut after `count` characters, never inside a surrogate pair.
QString firstCharacters(const QString& text, int count) {
    // `end` moves by UTF-16 units while `taken` counts characters: a pair moves it by 2, so one
    // emoji and one letter are two characters but three units.
    qsizetype end = 0;
    for (int taken = 0; taken < count && end < text.size(); ++taken)
        end += text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    return text.left(end);
}

int characterCount(const QString& text) { return static_cast<int>(text.toUcs4().size()); }

QString withoutApostrophesAtTheEnds(QString text) {
    while (text.startsWith(QLatin1Char('\''))) text.remove(0, 1);
    while (text.endsWith(QLatin1Char('\''))) text.chop(1);
    return text;
}

// Full case folding ("Straße" and "STRASSE" fold alike), as ICU defines it.
QString folded(const QString& text) {
    const auto* source = reinterpret_cast<const UChar*>(text.utf16());
    const auto length = static_cast<int32_t>(text.size());
    // Full folding can turn one unit into as many as three, and one more leaves room for the
    // terminator. "Straße" has 6 units, gets a buffer of 19 and fills 7 of them.
    QString out(text.size() * 3 + 1, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t written = u_strFoldCase(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                                          source, length, U_FOLD_CASE_DEFAULT, &status);
    // If ICU reports an error, Qt's own folding stands in, so there is still a form to compare.
    if (U_FAILURE(status)) return text.toCaseFolded();
    out.truncate(written);
    return out;
}

}  // namespace

QString sanitizeXlsxSheetName(const QString& title) {
    QString cleaned;
    bool inWhiteSpace = false;
    for (const char32_t codePoint : title.toUcs4()) {
        if (isUnicodeWhiteSpace(codePoint)) {
            inWhiteSpace = true;
            continue;
        }
        if (codePoint < 0x10000 && isForbiddenInSheetName(QChar(static_cast<char16_t>(codePoint)))) continue;
        // The space is added only once another kept character follows, so none is left at either
        // end, and a removed character between two spaces does not double them: " Math / 7a "
        // becomes "Math 7a".
        if (inWhiteSpace && !cleaned.isEmpty()) cleaned += QLatin1Char(' ');
        inWhiteSpace = false;
        cleaned += QString::fromUcs4(&codePoint, 1);
    }
    cleaned = trimUnicode(withoutApostrophesAtTheEnds(cleaned));
    if (cleaned.isEmpty()) return QStringLiteral("Sheet");
    // Cutting can leave an apostrophe or a space at the new end.
    const QString cut = trimUnicode(withoutApostrophesAtTheEnds(firstCharacters(cleaned, kMaxXlsxSheetNameLength)));
    return cut.isEmpty() ? QStringLiteral("Sheet") : cut;
}

bool XlsxSheetNames::isTaken(const QString& name) const { return folded_.contains(folded(name)); }

QString XlsxSheetNames::take(const QString& title) {
    const QString base = sanitizeXlsxSheetName(title);
    QString chosen;
    if (!isTaken(base)) chosen = base;
    // sanitizeXlsxSheetName never answers an empty name, so an empty `chosen` means that none has
    // been found yet.
    for (int n = 2; chosen.isEmpty() && n <= 999; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        // The longer the number, the shorter the stem: " (2)" leaves 27 characters and " (10)"
        // leaves 26. The cut stem is trimmed so that no second space comes before the suffix.
        const int room = kMaxXlsxSheetNameLength - static_cast<int>(suffix.size());
        const QString stem = characterCount(base) > room ? trimUnicode(firstCharacters(base, room)) : base;
        if (!isTaken(stem + suffix)) chosen = stem + suffix;
    }
    if (chosen.isEmpty()) chosen = QStringLiteral("Sheet %1").arg(folded_.size() + 1);
    folded_.insert(folded(chosen));
    return chosen;
}

}  // namespace sk
