#pragma once

#include <QString>

namespace sk {

// The at most three characters a code avatar shows for a code or a name:
// - blank text: "?";
// - a digit starting a word followed by dash groups ("5-A", "Tahun 4-Bestari"): the first such
//   run, cut to 3 characters ("4-B"), as typed;
// - one word: its letters and digits, at most 3, upper-cased ("Mathematics" gives "MAT"); a word
//   of symbols only gives its first character ("###" gives "#");
// - several words: the first letter or digit of each of the first three, upper-cased ("Kelas 4
//   Amanah" gives "K4A"); when none has one, the first character of the first word.
QString deriveCompactCodeAvatarText(const QString& text);

// The avatar's font size for `characterCount` characters (an empty text counts as 1) in a box
// `size` across: 0.38 of it within 9..18 for one, 0.30 within 8..15 for two, 0.24 within 7..12
// for three.
double compactCodeAvatarFontSize(qsizetype characterCount, double size);

}  // namespace sk
