#pragma once

#include <QString>

#include <optional>

namespace sk {

// The short code a form, a class or a group shows beside its name ("5B", "TEC"): at most three
// of "A"-"Z", "0"-"9" and "-". The services of all three follow these rules.

inline constexpr qsizetype kMaxShortCodeLength = 3;

// What a code falls back to when its name gives nothing.
inline const QString kFormCodeFallback = QStringLiteral("FRM");
inline const QString kClassCodeFallback = QStringLiteral("CLS");
inline const QString kGroupCodeFallback = QStringLiteral("GRP");

enum class ShortCodeProblem { tooLong, invalid };

// A code as the teacher typed it, trimmed and upper-cased (the same in every locale); none when
// it is absent or nothing is left.
std::optional<QString> normalizeShortCode(const std::optional<QString>& code);

// A code as a code field lets it be typed: only "A"-"Z", "a"-"z", "0"-"9" and "-" pass, upper-cased,
// at most three of them ("1a!" gives "1A", "ab!c" gives "ABC").
QString typedShortCode(const QString& typed);

// What is wrong with a normalised code: more than three UTF-16 code units first, then any
// character other than "A"-"Z", "0"-"9" and "-"; none when it is a good code.
std::optional<ShortCodeProblem> shortCodeProblem(const QString& normalizedCode);

// The code made from a name: one character from each of its first three words (split at runs of
// white space), the first of the word that is "A"-"Z", "0"-"9" or "-" once the word is upper-cased
// and its accents and compatibility forms are taken apart; a word without such a character gives
// none. The fallback when no word gives one. "Tahun Enam Cerdik Pintar" gives "TEC", "(Draft)
// Quiz" "DQ", "École 5" "E5", "数学" the fallback; whatever it gives passes shortCodeProblem, so a
// generated code can always be stored and edited again.
QString generateShortCode(const QString& name, const QString& fallback);

}  // namespace sk
