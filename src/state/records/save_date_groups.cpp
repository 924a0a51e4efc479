/*
 * Splits records into groups by the local day they were saved, labelled in the given locale.
 * Groups stand in the order their first record appears and records keep their list order, so the
 * sorting is left to the caller; an empty list gives no groups.
 */
#include "state/records/save_date_groups.h"

#include "domain/text/date_pattern_format.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

namespace sk {

std::vector<SaveDateGroup> groupBySaveDate(const SavedRecordList& records, const QString& locale) {
    const QString pattern = datePatternForSkeleton(QStringLiteral("yMMMd"), locale).value_or(QStringLiteral("MMM d, y"));
    std::vector<SaveDateGroup> groups;
    QHash<QString, std::size_t> groupOf;
    // A label depends only on the local day, and a list holds many records of one day.
    QHash<QDate, QString> labelOf;
    for (const SharedSavedRecord& record : records) {
        const QDate day = QDateTime::fromMSecsSinceEpoch(record->savedAt.millisecondsSinceEpoch()).toLocalTime().date();
        auto label = labelOf.constFind(day);
        if (label == labelOf.constEnd())
            label = labelOf.insert(day, formatWithLocaleFallback(record->savedAt.toLocal(), pattern, locale));
        auto group = groupOf.constFind(*label);
        if (group == groupOf.constEnd()) {
            // The map holds an index, since push_back may move the groups. It is taken before the
            // push: the first group gets 0, the second 1.
            group = groupOf.insert(*label, groups.size());
            groups.push_back({*label, {}});
        }
        groups[*group].records.push_back(record);
    }
    return groups;
}

}  // namespace sk
