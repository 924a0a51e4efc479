#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace sk {

// The text broken into the lines it takes at `width` pixels in `font`, at most `maxLines` of them
// (no limit for 0 or less): the last line allowed holds the rest of the text on one line, cut with
// an ellipsis. Lines are trimmed; an empty text gives one empty line.
QStringList elidedLines(const QString& text, const QFont& font, int width, int maxLines);

}  // namespace sk
