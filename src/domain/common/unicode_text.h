#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace sk {

// White space is every code point with the Unicode White_Space property, and U+FEFF (the byte
// order mark), which pasted texts often carry. QString::trimmed knows neither U+FEFF nor all of
// the Unicode spaces, so the domain always trims through these.
bool isUnicodeWhiteSpace(char32_t codePoint);

// The text without leading and trailing white space.
QString trimUnicode(QStringView text);
// The same, as a view into `text`.
QStringView trimUnicodeView(QStringView text);
// A text trimmed; none stays none.
std::optional<QString> trimUnicodeOptional(const std::optional<QString>& text);

// True when the text is empty after trimming.
bool isBlank(QStringView text);

// User-perceived characters (extended grapheme clusters): "e" with a combining accent, or a
// family emoji, counts as one.
qsizetype graphemeCount(const QString& text);

// The text cut into its user-perceived characters, in order.
QStringList graphemeClusters(const QString& text);

}  // namespace sk
