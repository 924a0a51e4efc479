/*
 * Picks the newest saved records for a short list and writes each one's second line. The selection
 * works on pointers into the incoming list, so only the records that are kept get copied into the
 * result.
 */
#include "state/panels/recent_records.h"

#include "domain/text/date_pattern_format.h"

#include <algorithm>
#include <vector>

namespace sk {

SavedRecordList newestRecords(const SavedRecordList& records, std::size_t limit) {
    // Pointers are sorted instead of elements, both to leave the input untouched and because an
    // element's address also tells its place in the list.
    std::vector<const SharedSavedRecord*> order;
    order.reserve(records.size());
    for (const SharedSavedRecord& record : records) order.push_back(&record);
    const std::size_t kept = std::min(limit, order.size());
    // partial_sort is not stable, so equal save times need the address comparison, which stands
    // for list order while the list stores its elements contiguously. With limit 30 and 12
    // records, kept is 12 and the whole list is sorted.
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept), order.end(),
                      [](const SharedSavedRecord* a, const SharedSavedRecord* b) {
                          if ((*a)->savedAt != (*b)->savedAt) return (*a)->savedAt > (*b)->savedAt;
                          return a < b;  // the earlier in the list first
                      });
    SavedRecordList newest;
    newest.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i) newest.push_back(*order[i]);
    return newest;
}

QString recentRecordSubtitle(const SavedRecord& record) {
    const QString time = formatLocalMediumDateTime(record.savedAt);
    if (record.classSnapshot && !record.classSnapshot->name.isEmpty())
        return record.classSnapshot->name + QStringLiteral(" - ") + time;
    return time;
}

}  // namespace sk
