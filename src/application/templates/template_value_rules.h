#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace sk {

// The normalising rules that creating and updating a template share.

// The text trimmed; none when it is absent or nothing is left.
std::optional<QString> normalizeOptionalText(const std::optional<QString>& text);

// The trimmed author name; "Anonymous" when it is absent or blank.
QString createdAuthorName(const std::optional<QString>& name);

// Whether a given header or footer image is larger than 2,097,152 bytes.
bool exceedsTemplateImageLimit(const std::optional<QByteArray>& image);

// A given one-line export height limited to 35.0..55.0 pt; none stays none.
std::optional<double> limitedOneLineExportHeight(const std::optional<double>& heightPt);

}  // namespace sk
