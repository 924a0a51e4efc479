#pragma once

#include <QString>
#include <QStringList>

namespace sk {

// The values typed or pasted for a whole column, one per student. With several lines each line
// is one value, also an empty one (a single final line break is ignored); on one line the values
// are separated by runs of ",", ";", "|" and tabs, and empty pieces vanish.
QStringList parseTransitBulkEditInput(const QString& text);

// The values cut to `count`, or padded with empty texts up to it; empty for a count below 1.
QStringList fitBulkEditValues(const QStringList& values, qsizetype count);

}  // namespace sk
