#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/entities/transit/transit_sheet.h"

#include <QSet>
#include <QString>

namespace sk {

// The two normalised star-choice documents of a table: its subtopic cells' and its TP cells'.
struct TransitStarChoices {
    Json subtopic;
    Json tp;
};

// The option ids of `previous` that `next` does not have.
QSet<QString> removedStarChoiceOptionIds(const Json& next, const Json& previous);

// Whether a stored value of the sheet means, under the `previous` choices of its kind, an option
// of the removed ones of that kind. Subtopic values are the rows' cell values and the shared
// texts under keys ending ":meta:__meta_initial_value__"; TP values the rows' `tpValue` and TP
// values by page and the shared texts under keys ending ":meta:__meta_initial_tp_value__". A value
// that means no option never counts.
bool sheetUsesRemovedStarChoiceOptions(const TransitSheet& sheet, const TransitStarChoices& previous,
                                       const QSet<QString>& removedSubtopicIds, const QSet<QString>& removedTpIds);

// Rewrites each stored value whose option (under `previous`) keeps its id in `next` to that
// option's symbol in `next`; other values stay. A row with a changed value gets `rowUpdatedAt` =
// `now`, and the sheet `sheetUpdatedAt` = `now` when anything changed, which the answer says.
bool migrateSheetStoredStarChoiceValues(TransitSheet& sheet, const TransitStarChoices& next,
                                        const TransitStarChoices& previous, const Timestamp& now);

}  // namespace sk
