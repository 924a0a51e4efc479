#pragma once

#include "core/time/timestamp.h"
#include "domain/entities/transit/transit_sheet.h"

#include <QSet>
#include <QString>

#include <optional>

namespace sk {

// Changes to a sheet that several operations of the transit table service share. Each works on
// the sheet it is given and answers whether anything changed; none stamps the sheet's time.

// The student's row, or a new empty one stamped `now`.
TransitStudentRow rowOrNew(const TransitSheet& sheet, const QString& studentId, const Timestamp& now);

// Takes the values and notes of the subtopic columns out of every row (their rows' times stay),
// and the shared values kept under those columns and under the page, when one is given.
bool removeColumnData(TransitSheet& sheet, const QSet<QString>& subtopicIds,
                      const std::optional<QString>& pageId = std::nullopt);

// Every row's `tpValue` becomes its TP value of the page, where it has one.
bool mirrorFirstPageTp(TransitSheet& sheet, const QString& firstPageId);

// Renames a topic page wherever the sheet names it: TP values, TP notes and the page's shared
// values.
void renameTopicPageInSheet(TransitSheet& sheet, const QString& from, const QString& to);

// Puts the value under the key unless the shared values hold the key already.
bool putSharedIfAbsent(TransitSheet& sheet, const QString& key, const QString& value);

}  // namespace sk
